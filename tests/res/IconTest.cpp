// Icons and cursors from the test script's .ico and .cur files, found by number and by name in any
// case, drawn with their transparent parts; and the system's own.

#include <gtest/gtest.h>

#include "afx/WindowFramework.h"
#include "res/test_resource.h"
#include "support/ResourceFixture.h"

void RegisterTestResources(HMODULE module);

namespace {

class IconTest : public ModuleResourcesTest {
 protected:
  IconTest() : ModuleResourcesTest(RegisterTestResources) {}
};

// Draws the icon on white and returns the pixel at (x, y).
COLORREF drawnPixel(HICON icon, int x, int y)
{
  CDC dc;
  dc.CreateCompatibleDC(nullptr);
  CBitmap target;
  target.CreateBitmap(40, 40, 1, 32, nullptr);
  CBitmap* old = dc.SelectObject(&target);
  CRect all(0, 0, 40, 40);
  dc.FillSolidRect(&all, RGB(255, 255, 255));
  DrawIconEx(dc.m_hDC, 0, 0, icon, 0, 0, 0, nullptr, DI_NORMAL);
  COLORREF pixel = dc.GetPixel(x, y);
  dc.SelectObject(old);
  return pixel;
}

TEST_F(IconTest, AnIconIsDrawnWithItsMaskAndACursorKeepsItsPoint)
{
  HICON icon = AfxLoadIcon(IDI_TEST);
  ASSERT_NE(icon, nullptr);
  EXPECT_EQ(drawnPixel(icon, 16, 16), RGB(0xC0, 0x30, 0x20)) << "the disc";
  EXPECT_EQ(drawnPixel(icon, 1, 1), RGB(255, 255, 255)) << "the background shows through the corner";
  DestroyIcon(icon);

  HCURSOR cursor = AfxLoadCursor(L"{5c3f7a10-2b4d-4e8f-9a61-7d2e0b1c3f48}");
  ASSERT_NE(cursor, nullptr);
  ICONINFO info;
  ASSERT_TRUE(GetIconInfo(cursor, &info));
  EXPECT_FALSE(info.fIcon);
  EXPECT_EQ(info.xHotspot, 0u);
  DeleteObject(info.hbmColor);
  DeleteObject(info.hbmMask);
  DestroyIcon(cursor);

  EXPECT_EQ(AfxLoadIcon(12345), nullptr);
  EXPECT_NE(LoadCursorW(nullptr, IDC_ARROW), nullptr);
  EXPECT_NE(LoadIconW(nullptr, IDI_QUESTION), nullptr);
  HANDLE viaImage = LoadImageW(nullptr, MAKEINTRESOURCEW(IDI_TEST), IMAGE_ICON, 0, 0, 0);
  EXPECT_NE(viaImage, nullptr) << "found in the current resource module";
  DestroyIcon(static_cast<HICON>(viaImage));
}

}  // namespace
