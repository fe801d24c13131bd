/*
 * Runs the file dialog as a question on the command line and judges the answers for both of its
 * forms. DoModal resets the path and the folder, then either hands over to runWindow or loops
 * through prompt, nextAnswer and consider until a path is accepted, the person cancels or the
 * input ends. Only consider sets an accepted path, and the window form calls it too. It may also
 * move m_folder, against which later relative names are resolved. The name getters cut their parts
 * out of m_path, so they are empty until a file was accepted.
 */
#include "os/CFileDialog.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

#include "ed/Editor.h"
#include "rx/textconv.h"
#include "user/Person.h"
#include "win/msgbox.h"

namespace fs = std::filesystem;

namespace {

std::string lowerTrimmed(std::string_view text)
{
  std::size_t start = text.find_first_not_of(" \t");
  std::size_t end = text.find_last_not_of(" \t");
  std::string out = start == std::string_view::npos ? std::string() : std::string(text.substr(start, end - start + 1));
  // The unsigned char parameter keeps bytes above 127, as in UTF-8 text, from reaching tolower as
  // negative values, which is undefined behaviour.
  std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return out;
}

std::wstring shown(const fs::path& path) { return fromUtf8(path.string()); }

struct Answer {
  std::string text;
  bool isAction = false;  // "file ..." rather than a typed line
};

// Takes the person's next step while `waitingFor` waits. Steps that are not answers (other
// actions, test calls) are carried out on the way. Null: the person has nothing more.
std::optional<Answer> nextAnswer(const std::string& waitingFor)
{
  Person& person = currentPerson();
  for (;;) {
    std::optional<PersonStep> step = person.take(waitingFor);
    if (!step) {
      // The end of the input is reported only when no failure stands yet, so an earlier one is not
      // buried under its consequences.
      if (person.failures().empty()) {
        std::string message = "the input ended while the file dialog \"" + waitingFor + "\" waited";
        person.reportFailure(message);
        Editor::instance().print(L"\n*** " + fromUtf8(message));
      }
      return std::nullopt;
    }
    // A typed line is returned as it stands: typing "file a.dxf" names a file of that whole name,
    // while the action "file a.dxf" gives "a.dxf".
    if (step->kind == PersonStep::Kind::Text)
      return Answer{step->text, false};
    if (step->kind == PersonStep::Kind::Action) {
      if (std::optional<std::string> answer = fileDialogAnswer(step->text))
        return Answer{*answer, true};
    }
    Editor::instance().performStep(*step);
  }
}

void echoAnswer(bool windowed, const std::wstring& text)
{
  // The window form prints the outcome itself when it closes, so echoing here would show it twice.
  if (!windowed && currentPerson().echoesInput())
    Editor::instance().print(text);
}

}  // namespace

std::optional<std::string> fileDialogAnswer(std::string_view action)
{
  std::size_t start = action.find_first_not_of(" \t");
  if (start == std::string_view::npos)
    return std::nullopt;
  action.remove_prefix(start);
  // The word needs a blank or tab right after it, so "files x" is not an answer. " File  My
  // Plan.dxf " passes, loses the word and one blank, and ends as "My Plan.dxf": case and inner
  // blanks of the path are kept.
  if (action.size() < 5 || lowerTrimmed(action.substr(0, 4)) != "file" || (action[4] != ' ' && action[4] != '\t'))
    return std::nullopt;
  action.remove_prefix(5);
  std::size_t first = action.find_first_not_of(" \t");
  std::size_t last = action.find_last_not_of(" \t");
  if (first == std::string_view::npos)
    return std::nullopt;
  return std::string(action.substr(first, last - first + 1));
}

CFileDialog::CFileDialog(BOOL openFileDialog, LPCWSTR defaultExtension, LPCWSTR fileName, DWORD flags,
                         LPCWSTR filter, CWnd* parent)
    : m_open(openFileDialog != FALSE),
      m_parent(parent),
      m_defaultExtension(defaultExtension != nullptr ? defaultExtension : L""),
      m_initialName(fileName != nullptr ? fileName : L"")
{
  if (filter != nullptr) {
    m_filterText = filter;
    std::replace(m_filterText.begin(), m_filterText.end(), L'|', L'\0');
  }
  // m_ofn points into this object's own strings, so m_filterText and m_defaultExtension must stay
  // unchanged while the pointers are in use.
  m_ofn.lpstrFilter = m_filterText.empty() ? nullptr : m_filterText.c_str();
  m_ofn.Flags = flags;
  m_ofn.lpstrDefExt = m_defaultExtension.empty() ? nullptr : m_defaultExtension.c_str();
}

std::vector<std::pair<std::wstring, std::wstring>> CFileDialog::filters() const
{
  // Reads m_ofn rather than m_filterText, because callers may set another filter before DoModal.
  // For "Drawings", null, "*.dxf", null, null the first step skips 8 + 1 characters, the second 5
  // + 1, and lands on the null that ends the list. A description without a pattern is dropped.
  std::vector<std::pair<std::wstring, std::wstring>> pairs;
  const wchar_t* text = m_ofn.lpstrFilter;
  while (text != nullptr && *text != L'\0') {
    std::wstring description = text;
    text += description.size() + 1;
    if (*text == L'\0')
      break;
    std::wstring pattern = text;
    text += pattern.size() + 1;
    pairs.emplace_back(std::move(description), std::move(pattern));
  }
  return pairs;
}

std::wstring CFileDialog::title() const
{
  if (m_ofn.lpstrTitle != nullptr && *m_ofn.lpstrTitle != L'\0')
    return m_ofn.lpstrTitle;
  return m_open ? L"Open" : L"Save As";
}

void CFileDialog::showMessage(const std::wstring& text) const
{
  if (m_windowed) {
    MessageBoxW(nullptr, text.c_str(), title().c_str(), MB_OK | MB_ICONEXCLAMATION);
    return;
  }
  Editor::instance().print(L"\n[" + title() + L"] " + text);
}

INT_PTR CFileDialog::DoModal()
{
  // Cleared first, so that a cancelled run does not leave the path of an earlier one.
  m_path.clear();
  m_folder = m_ofn.lpstrInitialDir != nullptr ? m_ofn.lpstrInitialDir : L"";
  m_windowed = currentPerson().seesWindows();
  if (m_windowed)
    return runWindow();
  std::string waitingFor = toUtf8(title());
  for (;;) {
    Editor::instance().print(L"\n[" + title() + L"] File name: ");
    std::optional<Answer> answer = nextAnswer(waitingFor);
    if (!answer)
      return IDCANCEL;
    // Only the action cancels; a typed "cancel" is taken as a file name.
    if (answer->isAction && answer->text == "cancel") {
      echoAnswer(m_windowed, L"*Cancel*");
      return IDCANCEL;
    }
    if (consider(fromUtf8(answer->text)) == Outcome::Accepted)
      return IDOK;
  }
}

CFileDialog::Outcome CFileDialog::consider(std::wstring typed)
{
  if (typed.empty())
    typed = m_initialName;  // Enter takes what the name box shows
  echoAnswer(m_windowed, typed);
  if (typed.empty())
    return Outcome::Waiting;

  // With an error_code the filesystem calls report trouble as false or an empty path instead of
  // throwing; the tests below then treat the path as missing.
  std::error_code ec;
  fs::path path(toUtf8(typed));
  if (path.is_relative()) {
    fs::path folder = m_folder.empty() ? fs::current_path(ec) : fs::path(toUtf8(m_folder));
    path = folder / path;
  }
  // Normalizing works on the text alone: "/a/b/../c.dxf" becomes "/a/c.dxf".
  path = fs::absolute(path, ec).lexically_normal();
  // Tested before the default extension is added, or the folder "plans" would be looked for as
  // "plans.dxf".
  if (fs::is_directory(path, ec)) {
    m_folder = shown(path);
    return Outcome::Waiting;
  }
  const wchar_t* extension = m_ofn.lpstrDefExt;
  // Comes before the existence tests, so they judge the final name: "plan" is checked as
  // "plan.dxf", while "plan.old" already has an extension and stays.
  if (!path.has_extension() && extension != nullptr && *extension != L'\0')
    path += std::string(".").append(toUtf8(extension));

  if (!fs::is_directory(path.parent_path(), ec)) {
    showMessage(shown(path.parent_path()) + L"\nPath does not exist.\nCheck the path and try again.");
    return Outcome::Waiting;
  }
  bool exists = fs::exists(path, ec);
  if (!exists && (m_ofn.Flags & OFN_FILEMUSTEXIST) != 0) {
    showMessage(shown(path.filename()) + L"\nFile not found.\nCheck the file name and try again.");
    return Outcome::Waiting;
  }
  // Replacing only concerns saving; an open dialog ignores the flag.
  if (exists && !m_open && (m_ofn.Flags & OFN_OVERWRITEPROMPT) != 0 && !confirmReplace(shown(path.filename())))
    return Outcome::Waiting;
  m_path = shown(path);
  return Outcome::Accepted;
}

bool CFileDialog::confirmReplace(const std::wstring& name)
{
  if (m_windowed) {
    std::wstring text = name + L" already exists.\nDo you want to replace it?";
    return MessageBoxW(nullptr, text.c_str(), (L"Confirm " + title()).c_str(), MB_YESNO | MB_ICONEXCLAMATION) == IDYES;
  }
  // An empty answer or the end of the input counts as No, and unknown text asks again. After a No,
  // consider returns Waiting, so the dialog stays open for another name.
  for (;;) {
    showMessage(name + L" already exists.\nDo you want to replace it? [Yes/No]: ");
    std::optional<Answer> answer = nextAnswer("Confirm " + toUtf8(title()));
    if (!answer)
      return false;
    std::string choice = lowerTrimmed(answer->text);
    echoAnswer(m_windowed, fromUtf8(choice));
    if (choice == "y" || choice == "yes")
      return true;
    if (choice.empty() || choice == "n" || choice == "no" || choice == "cancel")
      return false;
  }
}

std::wstring CFileDialog::GetFileName() const { return shown(fs::path(toUtf8(m_path)).filename()); }

std::wstring CFileDialog::GetFileExt() const
{
  std::string extension = fs::path(toUtf8(m_path)).extension().string();
  // An empty extension is passed on as it is, since substr(1) on an empty string throws.
  return fromUtf8(extension.empty() ? extension : extension.substr(1));
}

std::wstring CFileDialog::GetFileTitle() const { return shown(fs::path(toUtf8(m_path)).stem()); }
