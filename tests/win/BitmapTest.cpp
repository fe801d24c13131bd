// Bitmaps from BMP files and resources, copies between device contexts, transparent copies, and
// image lists with a mask colour.

#include <gmock/gmock.h>

#include <cstring>
#include <filesystem>
#include <fstream>

#include "Canvas.h"
#include "afx/CImageList.h"
#include "ed/AcApDocManager.h"
#include "res/resources.h"
#include "support/WindowFixture.h"
#include "win/Screen.h"

namespace {

// A bottom-up 24-bit BMP file of the given rows (top row first), as BGR triples.
std::vector<BYTE> bmpFile(const std::vector<std::vector<COLORREF>>& rows, bool withFileHeader = true)
{
  // The first row sets the width, so there must be at least one row and all must be equally long.
  int height = static_cast<int>(rows.size()), width = static_cast<int>(rows[0].size());
  // BMP rows are padded to a multiple of 4 bytes: 3 pixels take 9 bytes and a stride of 12, 48
  // pixels take 144 and need no padding.
  int stride = (width * 3 + 3) / 4 * 4;
  std::vector<BYTE> out;
  // Writes the lowest byte first, as BMP requires: 0x4D42 comes out as the letters "BM".
  auto put = [&](std::uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i)
      out.push_back(static_cast<BYTE>(v >> (8 * i)));
  };
  // Bitmap resources are stored without this 14-byte file header, so the resource test leaves it
  // out.
  if (withFileHeader) {
    put(0x4D42, 2);
    // The size of the whole file: 14 + 40 + 12 * 2 = 78 bytes for the 3 x 2 picture.
    put(static_cast<std::uint32_t>(14 + 40 + stride * height), 4);
    put(0, 4);
    put(14 + 40, 4);
  }
  put(40, 4);
  put(static_cast<std::uint32_t>(width), 4);
  // A positive height declares the rows bottom-up, which the loop below has to honour.
  put(static_cast<std::uint32_t>(height), 4);
  put(1, 2);
  put(24, 2);
  // Six zero fields of 4 bytes complete the 40-byte header. Zero compression means plain pixels,
  // for which the image size may be 0 too.
  for (int i = 0; i < 6; ++i)
    put(0, 4);
  for (int y = height - 1; y >= 0; --y) {
    for (COLORREF c : rows[static_cast<std::size_t>(y)]) {
      out.push_back(GetBValue(c));
      out.push_back(GetGValue(c));
      out.push_back(GetRValue(c));
    }
    for (int pad = width * 3; pad < stride; ++pad)
      out.push_back(0);
  }
  return out;
}

constexpr COLORREF R = RGB(255, 0, 0), G = RGB(0, 255, 0), B = RGB(0, 0, 255), M = RGB(255, 0, 255);

class BitmapTest : public WindowTest {};

TEST_F(BitmapTest, A24BitFileLoadsTopRowFirst)
{
  auto path = std::filesystem::temp_directory_path() / "grivet-bitmap-test.bmp";
  std::vector<BYTE> data = bmpFile({{R, G, B}, {B, B, R}});
  // The temporary stream is closed at the end of this statement, so the file is complete before it
  // is loaded.
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(data.data()),
                                               static_cast<std::streamsize>(data.size()));
  auto bitmap = static_cast<HBITMAP>(LoadImageW(nullptr, path.wstring().c_str(), IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE));
  // Removed before the assertion, so a failed load leaves no file behind.
  std::filesystem::remove(path);
  ASSERT_NE(bitmap, nullptr);
  BITMAP info;
  GetObjectW(bitmap, sizeof info, &info);
  EXPECT_EQ(info.bmWidth, 3);
  EXPECT_EQ(info.bmHeight, 2);
  EXPECT_EQ(info.bmBitsPixel, 24);
  Image pixels = *CaptureBitmap(bitmap);
  // The left pixel is red in the top row and blue in the bottom one, so a picture loaded upside
  // down would fail.
  EXPECT_EQ(pixels.color(0, 0), R);
  EXPECT_EQ(pixels.color(2, 0), B);
  EXPECT_EQ(pixels.color(2, 1), R);
  DeleteObject(bitmap);
}

TEST_F(BitmapTest, DamagedDataGivesNoBitmap)
{
  std::vector<BYTE> data = bmpFile({{R, G, B}, {B, B, R}});
  // Four bytes are more than the 3 bytes of padding, so the cut reaches the colours of the last
  // stored row.
  EXPECT_EQ(CreateBitmapFromBmpData(data.data(), data.size() - 4), nullptr) << "pixels cut short";
  EXPECT_EQ(CreateBitmapFromBmpData(data.data(), 10), nullptr);
  // Offset 28 is 14 bytes of file header plus 14 into the info header: the low byte of the bit
  // count, 24 until now.
  data[28] = 7;  // no such bit count
  EXPECT_EQ(CreateBitmapFromBmpData(data.data(), data.size()), nullptr);
}

TEST_F(BitmapTest, ResourceBitmapsAreFoundByNumberOrByNameWithoutRegardToCase)
{
  // Just a value to register the resources under; no module is loaded.
  auto module = reinterpret_cast<HMODULE>(0x5150);
  RegisterResourceData(module, RT_BITMAP, L"{4D98DF4F-E6F2-41ca-B945-A1FFDF1F07E5}", bmpFile({{R}}, false));
  RegisterResourceData(module, RT_BITMAP, MAKEINTRESOURCEW(204), bmpFile({{G, B}}, false));
  HBITMAP byName = LoadBitmapW(module, L"{4d98df4f-e6f2-41CA-b945-a1ffdf1f07e5}");
  ASSERT_NE(byName, nullptr);
  EXPECT_EQ(CaptureBitmap(byName)->color(0, 0), R);
  DeleteObject(byName);
  // LoadBitmap(204) names no module, so the current one has to be switched first and restored
  // afterwards.
  AcApDocManager::instance().UseModuleResources(module);
  CBitmap strip;
  EXPECT_TRUE(strip.LoadBitmap(204)) << "from the current resource module";
  AcApDocManager::instance().RestoreResources();
  EXPECT_EQ(strip.GetSize(), CSize(2, 1));
  CBitmap missing;
  EXPECT_FALSE(missing.LoadBitmap(205));
  ForgetResourceData(module);
}

TEST_F(BitmapTest, BitBltCopiesAndTransparentBltLeavesTheKeyColourOut)
{
  // The target has one row for each kind of copy, so both results can be compared at once.
  Canvas source(3, 1), target(3, 2);
  source.dc.SetPixel(0, 0, R);
  source.dc.SetPixel(1, 0, M);
  source.dc.SetPixel(2, 0, B);
  target.dc.BitBlt(0, 0, 3, 1, &source.dc, 0, 0, SRCCOPY);
  target.dc.TransparentBlt(0, 1, 3, 1, &source.dc, 0, 0, 3, 1, M);
  EXPECT_EQ(target.rows({{'R', R}, {'M', M}, {'B', B}}), (std::vector<std::string>{"RMB", "R.B"}));
}

TEST_F(BitmapTest, MonochromeSourcesTakeTheTargetsTextAndBackgroundColours)
{
  static const BYTE bits[] = {0xA0, 0x00};  // 1 0 1 (white black white), padded to 16 bits
  CBitmap mono;
  ASSERT_TRUE(mono.CreateBitmap(3, 1, 1, 1, bits));
  CDC source;
  source.CreateCompatibleDC(nullptr);
  CBitmap* old = source.SelectObject(&mono);
  Canvas target(3, 1);
  // In a copy from monochrome, 0 bits take the target's text colour and 1 bits its background
  // colour, so 1 0 1 becomes green, red, green.
  target.dc.SetTextColor(R);
  target.dc.SetBkColor(G);
  target.dc.BitBlt(0, 0, 3, 1, &source, 0, 0, SRCCOPY);
  // Puts the device context's first bitmap back, so mono is no longer selected when it is
  // destroyed.
  source.SelectObject(old);
  EXPECT_EQ(target.rows({{'R', R}, {'G', G}}), (std::vector<std::string>{"GRG"}));
}

TEST_F(BitmapTest, ImageListsCutTheStripAndMaskTheKeyColour)
{
  // Three 16 x 15 images on magenta; each has one coloured pixel at its own place.
  std::vector<std::vector<COLORREF>> rows(15, std::vector<COLORREF>(48, M));
  // The images are 16 wide: column 17 is column 1 of image 1, and column 34 is column 2 of image
  // 2.
  rows[0][0] = R;
  rows[1][17] = G;
  rows[2][34] = B;
  std::vector<BYTE> data = bmpFile(rows);
  CBitmap strip;
  // strip owns the handle from here on and deletes it.
  strip.Attach(CreateBitmapFromBmpData(data.data(), data.size()));
  CImageList list;
  ASSERT_TRUE(list.Create(16, 15, ILC_COLOR24 | ILC_MASK, 13, 1));
  // Add returns the index of the first new image: 0 now, and 3 the next time, since 48 / 16 = 3
  // images went in.
  EXPECT_EQ(list.Add(&strip, M), 0);
  EXPECT_EQ(list.GetImageCount(), 3);
  EXPECT_EQ(list.Add(&strip, M), 3) << "the list grows past its first size";
  EXPECT_EQ(list.GetImageCount(), 6);

  Canvas canvas(16, 15);
  // A colour found nowhere in the strip, so pixels the mask leaves alone can be recognised.
  canvas.dc.FillSolidRect(0, 0, 16, 15, RGB(9, 9, 9));
  list.Draw(&canvas.dc, 1, CPoint(0, 0), ILD_NORMAL);
  EXPECT_EQ(canvas.dc.GetPixel(1, 1), G);
  EXPECT_EQ(canvas.dc.GetPixel(0, 0), RGB(9, 9, 9)) << "magenta shows what is behind";
  EXPECT_EQ(canvas.count(M), 0);
  list.SetBkColor(RGB(7, 7, 7));
  // Drawn over the earlier result: the masked pixel at the corner changes from 9,9,9 to the list's
  // background, so it was painted and not skipped.
  list.Draw(&canvas.dc, 2, CPoint(0, 0), ILD_NORMAL);
  EXPECT_EQ(canvas.dc.GetPixel(0, 0), RGB(7, 7, 7)) << "with a background colour the mask is filled";
  EXPECT_EQ(canvas.dc.GetPixel(2, 2), B);
}

}  // namespace
