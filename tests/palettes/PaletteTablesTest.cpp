// The palettes' fixed tables: the colour index each colour name gives, and the pictures the
// border and alignment tables name, found in the module at their sizes.

#include <gtest/gtest.h>

#include "PaletteFixture.h"
#include "afx/CGdiObject.h"
#include "res/resources.h"
#include "toolbar/palettes/PaletteTables.h"

namespace {

TEST(PaletteTables, EachColourGivesTheEditorsIndexItsNameSays)
{
  // In the order of kColorTable, so a reordered table fails here too: entry 0 is "Color 18" and
  // gives 18, entry 16 is Red and gives 1.
  const int expected[] = {18, 22, 58, 98, 146, 174, 175, 250, 14, 32, 54, 94, 134, 5,   163, 8,   1,   30, 52, 115,
                          133, 150, 214, 252, 6, 40, 2, 3, 4, 140, 235, 9, 231, 31, 51, 71, 131, 151, 191, 7};
  // An assertion that ends the test, because the loop runs over the table's size and would read
  // past expected if the table were longer.
  ASSERT_EQ(std::size(expected), kColorTable.size());
  for (std::size_t i = 0; i < kColorTable.size(); ++i)
    EXPECT_EQ(ColorIndexOfName(kColorTable[i].name), expected[i]) << i;
}

TEST(PaletteTables, ColourNamesThatGiveNoIndex)
{
  // The first two names do give an index: letter case is ignored, and 256 is the highest number
  // accepted.
  EXPECT_EQ(ColorIndexOfName(L"mAgEnTa"), 6);
  EXPECT_EQ(ColorIndexOfName(L"Color 256"), 256);
  EXPECT_EQ(ColorIndexOfName(L"Color 257"), -1) << "above 256 is no colour";
  // Too large for a 32-bit int, so it must be refused and not wrap round to some valid index.
  EXPECT_EQ(ColorIndexOfName(L"Color 99999999999"), -1);
  EXPECT_EQ(ColorIndexOfName(L"Color "), -1);
  EXPECT_EQ(ColorIndexOfName(L"Colour 5"), -1);
  EXPECT_EQ(ColorIndexOfName(L"Color 5x"), -1);
  EXPECT_EQ(ColorIndexOfName(L"Orange"), -1);
  EXPECT_EQ(ColorIndexOfName(nullptr), -1);
}

class PalettePicturesInTheModule : public PaletteFixture {
 protected:
  static CSize sizeOf(const wchar_t* name)
  {
    HBITMAP bitmap = LoadBitmapW(AfxFindResourceHandle(name, RT_BITMAP), name);
    CBitmap owned;
    // Hands the bitmap to owned, which deletes it on return. A picture that isn't found gives 0 x
    // 0, so it fails the size check under its own name.
    owned.Attach(bitmap);
    return bitmap != nullptr ? owned.GetSize() : CSize(0, 0);
  }
};

TEST_F(PalettePicturesInTheModule, TheBorderAndAlignmentPicturesAreThereAtTheirSizes)
{
  for (const tagPictureEntry& style : kBorderStyleTable)
    EXPECT_EQ(sizeOf(style.bitmapName), CSize(13, 13)) << style.name;
  for (const tagPictureEntry& alignment : kAlignmentTable)
    EXPECT_EQ(sizeOf(alignment.bitmapName), CSize(14, 14)) << alignment.name;
}

}  // namespace
