// The screen and its pictures: composing windows in z-order, painting when asked, window
// pictures, PNG files, and a golden picture of a framed window.

#include <gmock/gmock.h>

#include <filesystem>
#include <fstream>

#include "TestWindows.h"
#include "afx/CDC.h"
#include "support/WindowFixture.h"
#include "win/Screen.h"
#include "win/sysparams.h"

namespace {

// A window that fills its client area with one colour.
class FilledWindow : public RecordingWindow {
 public:
  // Read when the window paints, so a new value shows only after the next invalidation and paint.
  COLORREF color = RGB(255, 255, 255);
  int paints = 0;

 protected:
  const MessageMap* GetMessageMap() const override
  {
    // The parent map is CWnd's, yet paints are still recorded, because RecordingWindow logs in
    // WindowProc before any map is consulted. The map is static, so one table serves every window
    // of this class.
    static const MessageMap map(CWnd::GetMessageMap(), {on<WM_PAINT>(&FilledWindow::OnPaint)});
    return &map;
  }
  void OnPaint()
  {
    ++paints;
    // The paint context validates the update region; without it the window would go on asking for
    // WM_PAINT. It also clips to that region, so filling the whole client area changes only the
    // invalid part.
    CPaintDC dc(this);
    CRect r;
    GetClientRect(&r);
    dc.FillSolidRect(&r, color);
  }
};

class ScreenTest : public WindowTest {
 protected:
  static std::string temporary(const std::string& name)
  {
    return (std::filesystem::temp_directory_path() / ("grivet-screen-" + name)).string();
  }
};

TEST_F(ScreenTest, APictureWrittenAsPngReadsBackTheSame)
{
  // Pixels are 0xRRGGBB while color() answers a COLORREF: 0x00FF7F is red 0, green 255, blue 127.
  Image picture(7, 3, 0x123456);
  picture.at(0, 0) = 0xFF0000;
  picture.at(6, 2) = 0x00FF7F;
  std::string path = temporary("roundtrip.png");
  std::string error;
  ASSERT_TRUE(writePng(picture, path, &error)) << error;
  std::optional<Image> back = readPng(path, &error);
  // Removed before the assertions, so a failed read leaves no file behind.
  std::filesystem::remove(path);
  ASSERT_TRUE(back) << error;
  EXPECT_EQ(*back, picture);
  EXPECT_EQ(back->color(6, 2), RGB(0, 255, 127));
}

TEST_F(ScreenTest, UnreadableAndUnwritablePicturesSaySo)
{
  std::string error;
  EXPECT_FALSE(writePng(Image(2, 2), "/nonexistent-directory/x.png", &error));
  EXPECT_EQ(error, "Cannot write the picture /nonexistent-directory/x.png.");
  std::string notPng = temporary("not.png");
  // The temporary stream closes at the end of the statement, so the text is on disk before readPng
  // opens the file.
  std::ofstream(notPng) << "hello";
  EXPECT_FALSE(readPng(notPng, &error));
  EXPECT_THAT(error, ::testing::HasSubstr("is not a readable PNG file"));
  std::filesystem::remove(notPng);
}

TEST_F(ScreenTest, WindowsAreComposedInZOrderOverTheDesktop)
{
  FilledWindow back, front;
  back.color = RGB(255, 0, 0);
  front.color = RGB(0, 0, 255);
  ASSERT_TRUE(back.CreateTopLevel(L"Back", WS_POPUP | WS_VISIBLE, {10, 10, 60, 60}));
  ASSERT_TRUE(front.CreateTopLevel(L"Front", WS_POPUP | WS_VISIBLE, {40, 40, 90, 90}));
  // (20,20) lies only in the back window, (50,50) in the overlap from 40 to 60, and (5,5) in
  // neither.
  Image screen = CaptureScreen();
  EXPECT_EQ(screen.width, 640);
  EXPECT_EQ(screen.color(20, 20), RGB(255, 0, 0));
  EXPECT_EQ(screen.color(50, 50), RGB(0, 0, 255)) << "the front window covers the back one";
  EXPECT_EQ(screen.color(5, 5), GetSysColor(COLOR_DESKTOP));
  back.BringWindowToTop();
  EXPECT_EQ(CaptureScreen().color(50, 50), RGB(255, 0, 0));
  front.ShowWindow(SW_HIDE);
  EXPECT_EQ(CaptureScreen().color(80, 80), GetSysColor(COLOR_DESKTOP));
}

TEST_F(ScreenTest, PaintingHappensOnceForWhatWasInvalidated)
{
  FilledWindow w;
  ASSERT_TRUE(w.CreateTopLevel(L"Paint", WS_POPUP | WS_VISIBLE, {0, 0, 30, 30}));
  // Takes the paint that creation left waiting, so later counts start from one.
  pump();
  EXPECT_EQ(w.paints, 1);
  pump();
  EXPECT_EQ(w.paints, 1) << "nothing new to paint";
  w.color = RGB(0, 255, 0);
  // No pump() follows, so the second paint can come only from CaptureWindow.
  w.Invalidate();
  EXPECT_EQ(CaptureWindow(w.m_hWnd)->color(5, 5), RGB(0, 255, 0)) << "a picture paints what waits first";
  EXPECT_EQ(w.paints, 2);
}

TEST_F(ScreenTest, APaintContextDrawsOnlyWhereThePaintIsNeeded)
{
  FilledWindow w;
  w.color = RGB(255, 0, 0);
  ASSERT_TRUE(w.CreateTopLevel(L"Part", WS_POPUP | WS_VISIBLE, {0, 0, 40, 40}));
  pump();
  w.color = RGB(0, 0, 255);
  CRect part(0, 0, 10, 10);
  // OnPaint still fills the full 40 by 40 pixels; (20,20) stays red only because the clip is 10 by
  // 10.
  w.InvalidateRect(&part, FALSE);
  Image picture = *CaptureWindow(w.m_hWnd);
  EXPECT_EQ(picture.color(5, 5), RGB(0, 0, 255));
  EXPECT_EQ(picture.color(20, 20), RGB(255, 0, 0)) << "outside the invalid part nothing changed";
}

TEST_F(ScreenTest, ChildrenAreClippedByTheirParentAndPaintedOverIt)
{
  FilledWindow parent, child;
  parent.color = RGB(255, 255, 0);
  child.color = RGB(0, 128, 0);
  ASSERT_TRUE(parent.CreateTopLevel(L"Parent", WS_POPUP | WS_VISIBLE, {100, 100, 150, 150}));
  // Client (30,30) in a parent at (100,100) puts the child at 130 to 180 on screen; the parent
  // ends at 150, which leaves 20 pixels.
  ASSERT_TRUE(child.CreateChild(&parent, 1, {30, 30, 80, 80}));
  Image screen = CaptureScreen();
  EXPECT_EQ(screen.color(135, 135), RGB(0, 128, 0));
  EXPECT_EQ(screen.color(155, 155), GetSysColor(COLOR_DESKTOP)) << "the child ends at its parent's edge";
  Image childPicture = *CaptureWindow(child.m_hWnd);
  EXPECT_EQ(childPicture.width, 20) << "the part of the child inside its top-level window";
  // Only the parent is invalidated here; its fill would leave yellow at (135,135) if the child
  // were not painted after it.
  parent.Invalidate();
  EXPECT_EQ(CaptureScreen().color(135, 135), RGB(0, 128, 0)) << "repainting the parent repaints the child over it";
}

TEST_F(ScreenTest, SnapshotsFindWindowsByCaption)
{
  FilledWindow w;
  ASSERT_TRUE(w.CreateTopLevel(L"Border", WS_POPUP | WS_VISIBLE, {0, 0, 20, 10}));
  std::string path = temporary("border.png");
  std::string error;
  ASSERT_TRUE(WriteSnapshot(path, L"Border", &error)) << error;
  EXPECT_EQ(readPng(path)->width, 20);
  EXPECT_FALSE(WriteSnapshot(path, L"Missing", &error));
  EXPECT_EQ(error, "no window \"Missing\" is on screen");
  ASSERT_TRUE(WriteSnapshot(path, L"", &error)) << error;
  EXPECT_EQ(readPng(path)->width, 640);
  std::filesystem::remove(path);
}

TEST_F(ScreenTest, GoldenCaptionedWindowsActiveAndInactive)
{
  FilledWindow inactive, active;
  inactive.color = GetSysColor(COLOR_3DFACE);
  active.color = GetSysColor(COLOR_3DFACE);
  ASSERT_TRUE(inactive.CreateTopLevel(L"Shade Color", WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_VISIBLE,
                                      {10, 10, 150, 70}, nullptr, WS_EX_TOOLWINDOW));
  ASSERT_TRUE(active.CreateTopLevel(L"Border", WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_VISIBLE, {10, 80, 150, 150}));
  pump();
  CRect r(10, 10, 40, 30);
  // Drawn straight onto the client area, past OnPaint. The pump() above must come first: a paint
  // still waiting would run during the capture and fill over the edge.
  CClientDC dc(&active);
  dc.DrawEdge(&r, EDGE_SUNKEN, BF_RECT);
  Image picture = CaptureScreen().crop(RECT{0, 0, 160, 160});
  expectMatchesGolden(picture, "captioned-windows");
}

}  // namespace
