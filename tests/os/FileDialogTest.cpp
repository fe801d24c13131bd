// The file dialog answered by a scripted person.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "ed/Editor.h"
#include "os/CFileDialog.h"
#include "rx/textconv.h"
#include "support/Files.h"
#include "user/Person.h"

namespace fs = std::filesystem;

namespace {

// Each test gets a temporary folder, a ScriptedPerson whose queued answers the dialog consumes,
// and everything the editor prints collected in m_output. A test queues its answers first and
// calls DoModal afterwards, since the call does not return until the dialog is answered or the
// script runs out.
class FileDialogTest : public ::testing::Test {
 protected:
  void SetUp() override
  {
    fs::create_directories(m_dir / "sub");
    std::ofstream(m_dir / "existing.db") << "x";
    // The raw pointer is taken before the move, because setCurrentPerson takes over the
    // unique_ptr; m_person only borrows the object and is invalid once another person is set.
    auto person = std::make_unique<ScriptedPerson>();
    m_person = person.get();
    setCurrentPerson(std::move(person));
    Editor::instance().setOutput([this](const std::string& text) { m_output += text; });
  }
  void TearDown() override
  {
    // The editor is a singleton that outlives the fixture, and its output function captured this,
    // so it has to be taken out before m_output is destroyed.
    Editor::instance().setOutput(nullptr);
    setCurrentPerson(nullptr);
  }

  // The template database dialog: open, default extension, initial name, filter, title.
  std::unique_ptr<CFileDialog> databaseDialog(BOOL open = TRUE, DWORD flags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT)
  {
    auto dialog = std::make_unique<CFileDialog>(open, L"db", L"TemplateDb", flags,
                                                L"Template Database Files(*.db)|*.db|All Files(*.*)|*.*||");
    // The OFN structure holds bare pointers. The title is a literal and m_folder is a member of
    // the fixture, so both outlive the returned dialog.
    dialog->m_ofn.lpstrTitle = L"Create/Open Table Template Database";
    dialog->m_ofn.lpstrInitialDir = m_folder.c_str();
    return dialog;
  }

  std::wstring in(const std::string& name) const { return fromUtf8((m_dir / name).string()); }

  TempFolder m_dir{"dialog"};
  // Its initialiser reads m_dir, so it must stay declared after it.
  std::wstring m_folder = fromUtf8(m_dir.path().string());
  ScriptedPerson* m_person = nullptr;
  std::string m_output;
};

// Every case runs a fresh dialog with the same person. An answer left over from one case would be
// taken by the next, which is why remaining() must be zero after each.
TEST_F(FileDialogTest, AnswersBecomeFullPaths)
{
  struct Case {
    const char* what;
    std::function<void(ScriptedPerson&)> answer;
    INT_PTR result;
    // Relative to m_dir; empty stands for a cancelled dialog, whose path name must be empty too.
    std::string path;
  } const cases[] = {
      {"typed name gets the default extension", [](ScriptedPerson& p) { p.type("Tables"); }, IDOK, "Tables.db"},
      {"an extension of its own stays", [](ScriptedPerson& p) { p.type("tables.dwg"); }, IDOK, "tables.dwg"},
      {"Enter takes the initial name", [](ScriptedPerson& p) { p.type(""); }, IDOK, "TemplateDb.db"},
      {"existing file, open dialog: no question", [](ScriptedPerson& p) { p.type("existing"); }, IDOK, "existing.db"},
      {"a folder moves the dialog", [](ScriptedPerson& p) { p.type("sub").type("inner"); }, IDOK, "sub/inner.db"},
      {"file action with a path", [this](ScriptedPerson& p) { p.act("file " + (m_dir / "sub" / "a b.db").string()); }, IDOK,
       "sub/a b.db"},
      {"a missing folder is refused", [](ScriptedPerson& p) { p.type("nowhere/x").act("file cancel"); }, IDCANCEL, ""},
      {"cancel", [](ScriptedPerson& p) { p.act("file cancel"); }, IDCANCEL, ""},
      {"a typed cancel is a name", [](ScriptedPerson& p) { p.type("cancel"); }, IDOK, "cancel.db"},
  };
  for (const Case& c : cases) {
    c.answer(*m_person);
    std::unique_ptr<CFileDialog> dialog = databaseDialog();
    EXPECT_EQ(dialog->DoModal(), c.result) << c.what;
    EXPECT_EQ(dialog->GetPathName(), c.path.empty() ? L"" : in(c.path)) << c.what;
    EXPECT_EQ(m_person->remaining(), 0u) << c.what;
  }
  // A refused folder and a cancel are ordinary outcomes and must not count as failures of the
  // script.
  EXPECT_TRUE(currentPerson().failures().empty());
  EXPECT_NE(m_output.find("[Create/Open Table Template Database] " + (m_dir / "nowhere").string() + "\nPath does not exist."),
            std::string::npos)
      << m_output;
}

// The first "existing" raises the question, "no" leads back to the name prompt, the second
// "existing" raises it again, and the action "file yes" accepts. The dialog thus uses up four
// answers in a single DoModal.
TEST_F(FileDialogTest, SavingOverAFileNeedsAYes)
{
  m_person->type("existing").type("no").type("existing").act("file yes");
  std::unique_ptr<CFileDialog> dialog = databaseDialog(FALSE);
  EXPECT_EQ(dialog->DoModal(), IDOK);
  EXPECT_EQ(dialog->GetPathName(), in("existing.db"));
  EXPECT_EQ(dialog->GetFileName(), L"existing.db");
  EXPECT_EQ(dialog->GetFileTitle(), L"existing");
  EXPECT_EQ(dialog->GetFileExt(), L"db");
  std::size_t first = m_output.find("existing.db already exists.\nDo you want to replace it?");
  ASSERT_NE(first, std::string::npos) << m_output;
  // Searching from first + 1 skips the first question, so only a second one can match.
  EXPECT_NE(m_output.find("existing.db already exists.", first + 1), std::string::npos) << "asked twice";

  // Without the flag nobody asks.
  m_person->type("existing");
  EXPECT_EQ(databaseDialog(FALSE, OFN_HIDEREADONLY)->DoModal(), IDOK);
}

TEST_F(FileDialogTest, FileThatMustExistIsLookedFor)
{
  // "missing" becomes missing.db, which is not there; the dialog reports it and stays open for the
  // next answer instead of returning.
  m_person->type("missing").type("existing");
  std::unique_ptr<CFileDialog> dialog = databaseDialog(TRUE, OFN_FILEMUSTEXIST);
  EXPECT_EQ(dialog->DoModal(), IDOK);
  EXPECT_EQ(dialog->GetPathName(), in("existing.db"));
  EXPECT_NE(m_output.find("missing.db\nFile not found.\nCheck the file name and try again."), std::string::npos);
}

TEST_F(FileDialogTest, OtherStepsRunWhileTheDialogWaits)
{
  bool looked = false;
  // The step queued with then() comes before the file answer, so looked can be true only if the
  // dialog lets such steps run while it waits.
  m_person->then([&] { looked = true; }, "look at the dialog").act("file " + (m_dir / "x.db").string());
  EXPECT_EQ(databaseDialog()->DoModal(), IDOK);
  EXPECT_TRUE(looked);
}

TEST_F(FileDialogTest, RunningOutOfAnswersCancelsAndNamesTheDialog)
{
  // No answer is queued: the dialog must return rather than hang, and the failure text carries the
  // title set in databaseDialog.
  EXPECT_EQ(databaseDialog()->DoModal(), IDCANCEL);
  ASSERT_EQ(currentPerson().failures().size(), 1u);
  EXPECT_EQ(currentPerson().failures()[0],
            "the input ended while the file dialog \"Create/Open Table Template Database\" waited");
}

TEST_F(FileDialogTest, FileActionsAreRecognised)
{
  struct {
    const char* action;
    // nullopt means that the action is not meant for a file dialog. The word must be exactly
    // "file" in either letter case, with something after it; blanks inside a path such as "a b.db"
    // are kept.
    std::optional<std::string> answer;
  } const cases[] = {
      {"file /tmp/a b.db", "/tmp/a b.db"},
      {"  FILE   cancel  ", "cancel"},
      {"file", std::nullopt},
      {"files x", std::nullopt},
      {"click OK", std::nullopt},
  };
  for (const auto& c : cases)
    EXPECT_EQ(fileDialogAnswer(c.action), c.answer) << c.action;

  CFileDialog dialog(TRUE, nullptr, nullptr, 0, L"Template Database Files(*.db)|*.db|All Files(*.*)|*.*||");
  using Filters = std::vector<std::pair<std::wstring, std::wstring>>;
  // The filter text alternates label and pattern, divided by "|" and closed by "||": four pieces
  // give two pairs, with no empty pair at the end.
  EXPECT_EQ(dialog.filters(), (Filters{{L"Template Database Files(*.db)", L"*.db"}, {L"All Files(*.*)", L"*.*"}}));
}

}  // namespace
