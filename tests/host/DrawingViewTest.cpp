// grivet-host's drawing view: what the current drawing shows, framed at open and after ZOOM E,
// with selected cells marked.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "db/AcDbDatabase.h"
#include "db/dbopen.h"
#include "db/symtab/AcDbBlockTableRecord.h"
#include "ed/AcApDocManager.h"
#include "ed/EditorFrame.h"
#include "gs/AcGs.h"
#include "host/DrawingView.h"
#include "host/MainFrame.h"
#include "support/Files.h"
#include "support/HostFixture.h"
#include "win/Screen.h"

namespace {

// Compared with pixels for exact equality, so a blended or tinted shade of it does not count as
// marked.
constexpr COLORREF kSelection = RGB(0, 120, 215);

class DrawingViewTest : public HostFixture {
 protected:
  void SetUp() override
  {
    HostFixture::SetUp();
    startBare();
  }
  // Runs the input queued so far before capturing, so a test types its commands and then calls
  // this. It needs a current view, because the window and the capture are used unchecked.
  Image viewPicture()
  {
    run();
    HWND view = CDrawingView::current()->GetSafeHwnd();
    CaptureScreen();  // paints what waits
    return *CaptureWindow(view);
  }
  // Columns of the middle row that are not the background.
  static std::pair<int, int> inkAcross(const Image& image, int y)
  {
    // The pair stays {-1, -1} for a row without ink. Background means the colour at pixel (0, 0),
    // so that corner has to be free of drawing. Gaps do not matter: ink at columns 2 and 5 gives
    // {2, 5}.
    int first = -1, last = -1;
    for (int x = 0; x < image.width; ++x)
      if (image.at(x, y) != image.at(0, 0)) {
        if (first < 0)
          first = x;
        last = x;
      }
    return {first, last};
  }
  static int count(const Image& image, COLORREF color)
  {
    int n = 0;
    for (int y = 0; y < image.height; ++y)
      for (int x = 0; x < image.width; ++x)
        n += image.color(x, y) == color;
    return n;
  }
};

}  // namespace

TEST_F(DrawingViewTest, ZoomExtentsFramesTheTableAndSelectedCellsAreMarked)
{
  // Fatal, because viewPicture() goes through the current view.
  ASSERT_NE(CDrawingView::current(), nullptr);
  Image empty = viewPicture();
  EXPECT_EQ(inkAcross(empty, empty.height / 2).first, -1) << "a new drawing shows nothing";

  // Covers x 500 to 540 and y 495.5 to 500.
  person().type("TABLE").type("3").type("4").type("1.5").type("10").type("500,500");
  Image before = viewPicture();
  EXPECT_EQ(inkAcross(before, before.height / 2).first, -1) << "the table lies outside the first view";

  person().type("ZOOM").type("E");
  Image framed = viewPicture();
  // 40 units wide framed with 5% to spare: the table spans the view's width less 2.5% each side.
  auto [left, right] = inkAcross(framed, framed.height / 2);
  // The 40 units plus 5% make a view 42 units wide, so the margin is 1 unit a side, or 1/42 of the
  // width. In a view of 1050 pixels the ink runs from about 25 to 1025.
  EXPECT_NEAR(left, framed.width * 0.025 / 1.05, 2);
  EXPECT_NEAR(right, framed.width - framed.width * 0.025 / 1.05, 2);
  EXPECT_EQ(count(framed, kSelection), 0);

  // The same point twice selects a single cell: 12 units right of the corner is column 1, 2 units
  // below it is row 1.
  person().type("CELLSEL").type("512,498").type("512,498");
  Image selected = viewPicture();
  EXPECT_GT(count(selected, kSelection), 100) << "the selected cell is marked";
  // Only the cell in column 1 of row 1: nothing left of x = 10 units.
  int cellLeft = static_cast<int>(framed.width * (0.025 + 10.0 / 40) / 1.05);
  for (int y = 0; y < selected.height; ++y)
    for (int x = 0; x < cellLeft - 3; ++x)
      ASSERT_NE(selected.color(x, y), kSelection) << x << "," << y;

  person().type("ZOOM").type("Q");
  run();
  std::vector<std::string> failures = takeFailures();
  ASSERT_EQ(failures.size(), 1u);
  EXPECT_EQ(failures[0], "test input \"Q\": Requires a point, a scale factor (nX), Extents, Window or Previous.");
}

TEST_F(DrawingViewTest, TheViewFollowsTheFramesSizeAboveTheCommandLineAndStatusBar)
{
  CWnd* frame = acedGetAcadFrame();
  ASSERT_NE(frame, nullptr);
  frame->MoveWindow(0, 0, 500, 400);
  CRect client, viewRect, commandLine;
  frame->GetClientRect(&client);
  CDrawingView::current()->GetClientRect(&viewRect);
  frame->GetDlgItem(static_cast<int>(CMainFrame::kCommandLineId))->GetWindowRect(&commandLine);
  // GetWindowRect answers in screen coordinates. Once converted, the top of the command line
  // equals the height left above it in the frame.
  frame->ScreenToClient(&commandLine);
  EXPECT_EQ(viewRect.Width(), client.Width());
  EXPECT_EQ(viewRect.Height(), commandLine.top);
  // The graphics device has to be resized along with the window.
  EXPECT_EQ(CDrawingView::current()->view()->device()->width(), client.Width());
}

TEST_F(DrawingViewTest, ADrawingWithATableOpensFramedOnIt)
{
  person().type("OPEN").type(testData("table-with-block.dxf").string());
  Image image = viewPicture();
  AcApDocument* doc = AcApDocManager::instance().CurrentDocument();
  ASSERT_NE(doc, nullptr);
  AcDbBlockTableRecord* space = nullptr;
  ASSERT_EQ(acdbOpenObject(space, doc->database()->modelSpaceId(), AcDb::kForRead), Acad::eOk);
  // Read before close(), and asserted after it, since a failing ASSERT returns at once and would
  // leave the record open.
  const bool empty = space->entityIds().empty();
  space->close();
  ASSERT_FALSE(empty) << "the drawing read as empty";
  // Framed to its extents: the drawing (the table and a block beside it) spans nearly the whole
  // width of the view.
  int left = image.width, right = -1;
  for (int y = 0; y < image.height; ++y) {
    auto [first, last] = inkAcross(image, y);
    if (first >= 0) {
      left = std::min(left, first);
      right = std::max(right, last);
    }
  }
  EXPECT_GT(right - left, image.width * 8 / 10);
  // No expectation rests on this picture. Its name is fixed, so each run writes to the same path.
  WriteSnapshot((std::filesystem::temp_directory_path() / "grivet-sample-table.png").string(), L"");
}
