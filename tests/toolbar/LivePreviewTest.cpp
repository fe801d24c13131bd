// The live preview: while the pointer rests on a choice of an open palette (a popup or a floating
// palette), the selected cells show it in the drawing, and the drawing itself does not change.
// TABLEINFO, the undo record, the saved file and the view's picture are compared before, during
// and after.

#include <gmock/gmock.h>

#include <filesystem>

#include "db/AcDbDatabase.h"
#include "db/AcDbObjectPointer.h"
#include "db/AcDbUndoRecord.h"
#include "db/table/AcDbTable.h"
#include "ed/AcApDocManager.h"
#include "ed/EditorTestApi.h"
#include "gs/StandIns.h"
#include "host/DrawingView.h"
#include "host/TableInfo.h"
#include "host/TablePick.h"
#include "support/Files.h"
#include "support/HostFixture.h"
#include "toolbar/palettes/CPalettePicker.h"
#include "win/Image.h"
#include "win/Screen.h"

using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;

namespace {

// A table of 3 rows and 4 columns with a text, its cells from row 1, column 1 to row 2,
// column 2 selected.
class LivePreview : public HostFixture {
 protected:
  void SetUp() override
  {
    HostFixture::SetUp();
    start();
    person().type("TABLE 3 4 1.5 10 0,0").type("CELLTEXT 15,-2 Hello").type("ZOOM E");
    person().act("drag left drawing 15,-2 drawing 25,-4");
    run();
    m_steps = db()->undoRecord()->undoSteps();
  }
  static AcDbDatabase* db() { return acDocManager->CurrentDocument()->database(); }
  static AcDbObjectId table() { return allTables(db()).at(0); }
  static std::string info()
  {
    AcDbObjectPointer<AcDbTable> t(table(), AcDb::kForRead);
    return tableInfo(*t.object()).dump();
  }
  // The stand-in the views draw for the table, or null.
  static const AcDbTable* shown() { return static_cast<const AcDbTable*>(acgsStandInFor(table())); }
  static Image view()
  {
    CDrawingView::current()->UpdateWindow();
    return CaptureWindow(CDrawingView::current()->GetSafeHwnd()).value();
  }
  // What TABLEINFO printed last.
  std::string typedInfo()
  {
    person().type("TABLEINFO").type("");
    run();
    std::string said = takeOutput();
    return said.substr(said.rfind("[{"));
  }
  // Checks, between the person's steps, that the drawing is as it was and nothing is held.
  void unchangedMeanwhile(const std::string& before, const std::function<void()>& more = {})
  {
    person().then([=, this] {
      EXPECT_EQ(info(), before) << "the drawing itself changed";
      EXPECT_EQ(db()->undoRecord()->undoSteps(), m_steps);
      EXPECT_EQ(db()->numberOfOpenObjects(), 0);
      EXPECT_EQ(acedDocumentLockCount(), 0);
      if (more)
        more();
    });
  }
  void settle()
  {
    run();
    EXPECT_THAT(takeFailures(), IsEmpty());
    expectNothingCaptured();
  }

  std::size_t m_steps = 0;
};

TEST_F(LivePreview, MovingOverThePopupsCellsShowsEachAndEscapeRestoresExactly)
{
  std::string before = typedInfo();
  Image picture = view();
  std::optional<Image> first, second;
  person().act("click toolbar 52786 arrow").act("move cell 8");
  unchangedMeanwhile(info(), [&] {
    ASSERT_NE(shown(), nullptr);
    EXPECT_EQ(shown()->GetCellAlignment(1, 1), 9) << "Bottom Right on the selected cells";
    EXPECT_EQ(shown()->GetCellAlignment(0, 0), 2) << "only on them";
    first = view();
  });
  person().act("move cell 4");
  unchangedMeanwhile(info(), [&] {
    ASSERT_NE(shown(), nullptr);
    EXPECT_EQ(shown()->GetCellAlignment(2, 2), 5) << "Middle Center now";
    second = view();
  });
  person().act("move strip");
  unchangedMeanwhile(info(), [&] { EXPECT_EQ(shown(), nullptr) << "off the cells, the drawing as it is"; });
  person().act("move cell 0").act("key Escape");
  settle();
  EXPECT_EQ(shown(), nullptr);
  EXPECT_EQ(typedInfo(), before);
  EXPECT_TRUE(view() == picture) << "the view shows exactly what it did";
  ASSERT_TRUE(first && second);
  EXPECT_FALSE(*first == picture) << "the preview showed";
  EXPECT_FALSE(*first == *second);
}

TEST_F(LivePreview, TheKeysPreviewTooAndChoosingAppliesAsOneStepOfUndo)
{
  std::string before = info();
  // Down from nothing: More Colors... (nothing to show), the None box, the first swatch.
  person().act("click toolbar 52784 arrow").act("key Down");
  unchangedMeanwhile(before, [&] { EXPECT_EQ(shown(), nullptr); });
  person().act("key Down");
  unchangedMeanwhile(before, [&] {
    ASSERT_NE(shown(), nullptr);
    EXPECT_TRUE(shown()->GetFillCleared(1, 1)) << "None";
  });
  person().act("key Down");
  unchangedMeanwhile(before, [&] {
    ASSERT_NE(shown(), nullptr);
    EXPECT_EQ(shown()->GetCellFillColor(1, 1).colorIndex(), 18) << "the first swatch";
    EXPECT_FALSE(shown()->GetFillCleared(1, 1));
  });
  person().act("key Right").act("key Enter");
  settle();
  EXPECT_EQ(shown(), nullptr);
  EXPECT_EQ(db()->undoRecord()->undoSteps(), m_steps + 1) << "one step: the choice, never the previews";
  {
    AcDbObjectPointer<AcDbTable> t(table(), AcDb::kForRead);
    EXPECT_EQ(t->GetCellFillColor(2, 2).colorIndex(), 22) << "the swatch chosen";
  }
  person().act("key Ctrl+Z");
  settle();
  EXPECT_EQ(info(), before);
}

TEST_F(LivePreview, EachPopupPreviewsWhatItsChoiceDoes)
{
  struct Case {
    const char* arrow;
    const char* cell;
    std::function<bool(const AcDbTable&)> shows;
  };
  const Case cases[] = {
      {"click toolbar 52768 arrow", "move cell 9", [](const AcDbTable& t) { return t.GetEdgeVisibility(1, 1, 1) == 1; }},
      {"click toolbar 52779 arrow", "move default", [](const AcDbTable& t) { return t.GetCellTextColor(1, 1).colorIndex() == 0; }},
      {"click toolbar 52784 arrow", "move default", [](const AcDbTable& t) { return t.GetFillCleared(1, 1); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.arrow);
    bool showed = false, customShowed = true;
    person().act(c.arrow).act(c.cell).then([&] { showed = shown() != nullptr && c.shows(*shown()); });
    if (std::string(c.arrow) != "click toolbar 52768 arrow")
      person().act("move custom").then([&] { customShowed = shown() != nullptr; });
    else
      customShowed = false;
    person().act("key Escape");
    settle();
    EXPECT_TRUE(showed);
    EXPECT_FALSE(customShowed) << "More Colors... asks first: nothing to show";
    EXPECT_EQ(shown(), nullptr);
  }
  EXPECT_EQ(db()->undoRecord()->undoSteps(), m_steps);
}

TEST_F(LivePreview, AFloatingPaletteShowsTheButtonUnderThePointerAndTheSavedFileNeverHasIt)
{
  TempFolder folder{"preview"};
  std::string before = typedInfo();
  // The alignment palette torn off its drop-down, and the pointer rested on Bottom Right.
  person().act("click toolbar 52786 arrow").act("drag strip 400,400").act("move 1023");
  settle();
  ASSERT_NE(shown(), nullptr) << output();
  EXPECT_EQ(shown()->GetCellAlignment(1, 1), 9);
  // The editor goes on meanwhile: what it reads and saves is the drawing itself.
  EXPECT_EQ(typedInfo(), before);
  std::string file = (folder.path() / "saved.dxf").string();
  person().type("SAVEAS").type(file);
  run();
  EXPECT_NE(shown(), nullptr) << "the pointer still rests on the button";
  // A change to the drawing meanwhile makes the preview stale: the drawing shows as it is.
  person().type("CELLTEXT 5,-1 typed");
  run();
  EXPECT_EQ(shown(), nullptr);

  person().act("move 1019");
  settle();
  ASSERT_NE(shown(), nullptr);
  EXPECT_EQ(shown()->GetCellAlignment(1, 1), 5);
  person().act("move drawing 5,-5");
  settle();
  EXPECT_EQ(shown(), nullptr) << "leaving the palette restores";
  EXPECT_THAT(typedInfo(), HasSubstr("\"text\":\"typed\""));

  // A press applies, as one step of undo; closing the palette ends any preview.
  person().act("click 1021").act("move 1023");
  settle();
  ASSERT_NE(shown(), nullptr) << "a move onto another button previews again";
  auto* palette = static_cast<CPalettePicker*>(CWnd::FromHandlePermanent(::FindWindowW(nullptr, L"Alignment")));
  ASSERT_NE(palette, nullptr);
  CPoint close = palette->CloseBoxRect().CenterPoint();
  palette->ClientToScreen(&close);
  person().act("click " + std::to_string(close.x) + "," + std::to_string(close.y));
  settle();
  EXPECT_EQ(shown(), nullptr);
  EXPECT_EQ(db()->undoRecord()->undoSteps(), m_steps + 2) << "CELLTEXT and the press";
  person().type("OPEN").type(file);
  run();
  AcDbObjectPointer<AcDbTable> t(table(), AcDb::kForRead);
  ASSERT_TRUE(t);
  EXPECT_EQ(t->GetCellAlignment(1, 1), 2) << "the saved file has the drawing, not the preview";
}

}  // namespace
