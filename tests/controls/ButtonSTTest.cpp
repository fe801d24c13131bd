// The flat bitmap button kit: a flat face that gains a border under the pointer, a bitmap with a
// transparent colour, a tooltip, and the hook where a subclass draws over the filled face.

#include <gtest/gtest.h>

#include <vector>

#include "afx/WindowFramework.h"
#include "res/test_resource.h"
#include "support/ResourceFixture.h"
#include "win/Screen.h"

void RegisterControlTestResources(HMODULE module);

namespace {

constexpr COLORREF kSwatch = RGB(0, 160, 60);

// What the plug-in's palettes do with the kit: a colour swatch over the face.
class SwatchButton : public CButtonST {
 protected:
  DWORD OnDrawBackground(CDC* dc, CRect* rect) override
  {
    CButtonST::OnDrawBackground(dc, rect);
    CRect swatch = *rect;
    swatch.DeflateRect(3, 3);
    dc->FillSolidRect(&swatch, kSwatch);
    return BTNST_OK;
  }
};

// The window the buttons sit in: it hears their clicks.
class Palette : public CWnd {
 public:
  std::vector<UINT> clicked;

 protected:
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override
  {
    if (HIWORD(wParam) == BN_CLICKED)
      clicked.push_back(LOWORD(wParam));
    return CWnd::OnCommand(wParam, lParam);
  }
};

class ButtonSTTest : public ModuleResourcesTest {
 protected:
  ButtonSTTest() : ModuleResourcesTest(RegisterControlTestResources) {}
  void SetUp() override
  {
    ModuleResourcesTest::SetUp();
    parent.CreateEx(0, nullptr, L"Palette", WS_POPUP | WS_VISIBLE, 100, 100, 200, 100, nullptr, nullptr);
  }
  void TearDown() override
  {
    parent.DestroyWindow();
    ModuleResourcesTest::TearDown();
  }
  // The button's pixel at (x, y) of its own rectangle, as on screen.
  static COLORREF pixel(CWnd& button, int x, int y)
  {
    Image screen = CaptureScreen();
    CRect r;
    button.GetWindowRect(&r);
    return toColorRef(screen.at(r.left + x, r.top + y));
  }
  Palette parent;
};

TEST_F(ButtonSTTest, ASubclassDrawsOverTheFaceTheKitFilled)
{
  SwatchButton button;
  ASSERT_TRUE(button.Create(L"", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, CRect(10, 10, 40, 34), &parent, 202));
  button.SetFlat();
  pump();
  EXPECT_EQ(pixel(button, 15, 12), kSwatch);
  EXPECT_EQ(pixel(button, 1, 1), GetSysColor(COLOR_BTNFACE)) << "flat: no border away from the pointer";
  act("move 125,122");
  EXPECT_TRUE(button.IsHot());
  EXPECT_NE(pixel(button, 0, 0), GetSysColor(COLOR_BTNFACE)) << "a border under the pointer";
  act("move 300,300");
  EXPECT_FALSE(button.IsHot());
}

TEST_F(ButtonSTTest, ABitmapShowsTheFaceThroughItsTransparentColourAndClicksReachTheParent)
{
  CButtonST button;
  ASSERT_TRUE(button.Create(L"", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, CRect(10, 10, 40, 34), &parent, 1005));
  CBitmap swatch;
  ASSERT_TRUE(swatch.LoadBitmap(L"{0A4E6B1C-77D2-4C1B-9E55-3F0C2B8D9A10}"));
  // The test picture: a framed blue square on magenta.
  EXPECT_EQ(button.SetBitmaps(static_cast<HBITMAP>(swatch.m_hObject), RGB(255, 0, 255)), CButtonST::BTNST_OK);
  EXPECT_EQ(button.SetBitmaps(9999u, RGB(0, 0, 0)), CButtonST::BTNST_INVALIDRESOURCE);
  button.SetBitmaps(static_cast<HBITMAP>(swatch.m_hObject), RGB(255, 0, 255));
  button.SetTooltipText(L"Outside Border");
  pump();
  // The 16 x 15 picture is centred in the 30 x 24 button: its corner pixel is the key colour.
  EXPECT_EQ(pixel(button, 7, 4), GetSysColor(COLOR_BTNFACE));
  EXPECT_EQ(pixel(button, 15, 12), RGB(0x20, 0x60, 0xC0));

  act("move 125,122");
  EXPECT_EQ(button.GetWindowText(), L"");
  CToolTipCtrl* tip = nullptr;
  for (HWND h = GetTopWindow(nullptr); h != nullptr; h = GetWindow(h, GW_HWNDNEXT)) {
    WCHAR name[32] = {};
    GetClassNameW(h, name, 32);
    if (std::wstring(name) == TOOLTIPS_CLASSW && IsWindowVisible(h))
      tip = static_cast<CToolTipCtrl*>(CWnd::FromHandle(h));
  }
  ASSERT_NE(tip, nullptr) << "the tooltip shows while the pointer rests";
  EXPECT_EQ(tip->GetText(&button), L"Outside Border");

  act("click 125,122");
  EXPECT_EQ(parent.clicked, std::vector<UINT>{1005});
}

}  // namespace
