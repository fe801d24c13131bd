// Applying a table style: a table picked in the drawing gets the style chosen from the sorted
// list of the drawing's styles, and shows its margins and text height, also in the saved file;
// anything but a table picked and OK with a style changes nothing.

#include <gmock/gmock.h>

#include "TemplatesSession.h"
#include "db/AcDbObjectPointer.h"
#include "db/dict/AcDbDictionary.h"
#include "db/dict/AcDbTableStyle.h"
#include "db/entity/AcDbLine.h"
#include "db/symtab/AcDbBlockTableRecord.h"
#include "db/table/AcDbTable.h"
#include "rx/textconv.h"
#include "support/Drawing.h"
#include "support/WindowFixture.h"
#include "templates/CTableStyleDlg.h"
#include "win/Screen.h"

using ::testing::ElementsAre;
using ::testing::HasSubstr;

namespace {

// Steps given to person() take effect by the time settle or settled returns, so the tests read the
// drawing after one of these. What can be seen just while a dialog is open is read in a then
// callback.
class ApplyStyle : public TemplatesSession {
 protected:
  // A 3 x 4 table at 0,10 in the style Standard, the styles "alpha" and "Wide" (margins 0.5 and
  // 0.4, text 0.5 high), and a line beside the table.
  void SetUp() override
  {
    TemplatesSession::SetUp();
    table(3, 4, "0,10");
    // The answers after the name are the horizontal and the vertical margin. The text height is
    // not among them, which is why it is set on the style object further down.
    person().type("TABLESTYLE").type("Wide").type("0.5").type("0.4");
    person().type("TABLESTYLE").type("alpha").type("").type("");
    settle();
    m_table = tables().front();
    m_wide = styleId(L"Wide");
    AcDbObjectPointer<AcDbTableStyle> wide(m_wide, AcDb::kForWrite);
    wide->setTextHeight(0.5);
    appendEntity(drawing(), new AcDbLine(AcGePoint3d(30, 0, 0), AcGePoint3d(30, 20, 0)));
    // Drops the output of the preparations, so that a test searches the text of its own commands.
    takeOutput();
  }
  AcDbObjectId styleId(const wchar_t* name) const
  {
    // A plain pointer, so the dictionary must be closed by hand. If it can't be opened, the id
    // returned is still null.
    AcDbDictionary* styles = nullptr;
    AcDbObjectId id;
    if (drawing().getTableStyleDictionary(styles, AcDb::kForRead) == Acad::eOk) {
      styles->getAt(name, id);
      styles->close();
    }
    return id;
  }
  AcDbObjectId styleOfTable() const
  {
    AcDbObjectId style;
    readTable(m_table, [&](const AcDbTable& t) { style = t.GetTableStyle(); });
    return style;
  }
  AcDbObjectId m_table, m_wide;
};

TEST_F(ApplyStyle, TheChosenStyleGivesThePickedTableItsLookInTheDrawingAndInTheFile)
{
  std::vector<std::wstring> entries;
  // The point 1,9 lies in the table, which starts at 0,10 and extends to the right and downwards.
  person().act("click toolbar 32772").type("1,9").then([&] {
    auto& dialog = activeDialog<CTableStyleDlg>();
    for (int i = 0; i < dialog.m_list.GetCount(); ++i) {
      std::wstring text;
      dialog.m_list.GetText(i, text);
      entries.push_back(text);
    }
    std::optional<Image> picture = CaptureWindow(dialog.GetSafeHwnd());
    // A failed ASSERT in a callback leaves the callback, not the test.
    ASSERT_TRUE(picture);
    expectMatchesGolden(*picture, "table-style-dialog");
  });
  // This goes on in the same open dialog: 234 is the list of styles, 1 is OK and 2, used further
  // down, is Cancel.
  person().act("select 234 Wide").act("click 1");
  std::string out = settled();
  EXPECT_THAT(out, HasSubstr("Please select a table to apply the style.1,9"));
  // The order disregards case: by character code "alpha" would come last, as 'a' is 0x61 and 'W'
  // 0x57.
  EXPECT_THAT(entries, ElementsAre(L"alpha", L"Standard", L"Wide"));
  EXPECT_EQ(styleOfTable(), m_wide);
  readTable(m_table, [](const AcDbTable& t) {
    EXPECT_DOUBLE_EQ(t.GetHorizontalMargin(), 0.5);
    EXPECT_DOUBLE_EQ(t.GetVerticalMargin(), 0.4);
    EXPECT_DOUBLE_EQ(t.GetCellTextHeight(1, 1), 0.5);
  });

  std::string file = (m_folder / "styled.dxf").string();
  person().type("SAVEAS").type(file);
  settle();
  {
    // The arguments ask for a database without default contents and without a document, ready for
    // readDwgFile to fill. It is declared before the object pointers, so that they close their
    // objects before it is destroyed.
    AcDbDatabase saved(false, true);
    ASSERT_EQ(saved.readDwgFile(fromUtf8(file).c_str(), 0x40), Acad::eOk);
    AcDbObjectPointer<AcDbBlockTableRecord> model(saved.modelSpaceId(), AcDb::kForRead);
    // The table was appended to model space before the line, so it is the first entity.
    AcDbObjectPointer<AcDbTable> table(model->entityIds().front(), AcDb::kForRead);
    ASSERT_TRUE(table);
    AcDbObjectPointer<AcDbTableStyle> style(table->GetTableStyle(), AcDb::kForRead);
    ASSERT_TRUE(style);
    EXPECT_STREQ(style->description(), L"Wide");
    EXPECT_DOUBLE_EQ(table->GetHorizontalMargin(), 0.5);
    EXPECT_DOUBLE_EQ(table->GetCellTextHeight(1, 1), 0.5);
  }

  // The button queued the command with its underscore; undo names it as it is registered.
  person().act("key Ctrl+Z");
  EXPECT_THAT(settled(), HasSubstr("Undo: ApplyTableStyle\n"));
  EXPECT_NE(styleOfTable(), m_wide);
}

TEST_F(ApplyStyle, NothingButATablePickedAndOkOnAStyleChangesTheTable)
{
  struct Case {
    const char* what;
    std::function<void(ScriptedPerson&)> steps;
  };
  // The point 30,5 lies on the line from 30,0 to 30,20, and 200,200 is away from both entities.
  // The cases share one table, which has to keep Standard through the whole list, so their order
  // doesn't matter.
  const std::vector<Case> cases = {
      {"a line picked: no dialog", [](ScriptedPerson& p) { p.type("30,5"); }},
      {"Enter at the prompt", [](ScriptedPerson& p) { p.type(""); }},
      {"nothing under the point", [](ScriptedPerson& p) { p.type("200,200"); }},
      {"Cancel", [](ScriptedPerson& p) { p.type("1,9").act("select 234 Wide").act("click 2"); }},
      {"OK without a style", [](ScriptedPerson& p) { p.type("1,9").act("click 1"); }},
      {"the same style again", [](ScriptedPerson& p) { p.type("1,9").act("select 234 Standard").act("click 1"); }},
  };
  const AcDbObjectId standard = styleOfTable();
  ASSERT_EQ(standard, styleId(L"Standard"));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    person().type("ApplyTableStyle");
    c.steps(person());
    settle();
    EXPECT_EQ(styleOfTable(), standard);
    // The margin is checked beside the id, as a style's values could reach the table without its
    // style changing; 0.06 tells Standard from Wide with its 0.5.
    readTable(m_table, [](const AcDbTable& t) { EXPECT_DOUBLE_EQ(t.GetHorizontalMargin(), 0.06); });
  }
}

}  // namespace
