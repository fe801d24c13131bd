// A cell's text: short ones inside the record, long ones shared by copies, each copy keeping
// its own text whatever happens to the others.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "db/table/CellText.h"

namespace {

using dbtable::CellText;

// At the boundary between a text inside the record and one on the heap, and either side.
const std::wstring kTexts[] = {L"", L"a", std::wstring(CellText::kShort, L's'), std::wstring(CellText::kShort + 1, L'l'),
                               std::wstring(1000, L'x') + L"\u00e9\u4e2d"};

TEST(CellText, HoldsItsTextThroughCopiesMovesAndAssignments)
{
  for (const std::wstring& text : kTexts) {
    SCOPED_TRACE(text.size());
    CellText original(text);
    EXPECT_EQ(original.str(), text);
    EXPECT_EQ(std::wstring(original.c_str()), text) << "null-terminated";
    EXPECT_EQ(original.empty(), text.empty());

    std::vector<CellText> copies(3, original);
    original = L"changed";
    copies[0] = L"also changed";
    EXPECT_EQ(copies[1], text) << "a copy keeps its text when the original or another copy changes";
    {
      CellText dropped(copies[1]);
    }
    EXPECT_EQ(copies[2], text) << "and when a copy goes";

    CellText moved(std::move(copies[1]));
    EXPECT_EQ(moved, text);
    EXPECT_TRUE(copies[1].empty()) << "what was moved from is empty";
    copies[1] = moved;
    moved = std::move(copies[2]);
    copies[2] = copies[2];  // to itself
    EXPECT_EQ(moved, text);
    EXPECT_EQ(copies[1], text);
    moved.clear();
    EXPECT_TRUE(moved.empty());
    EXPECT_EQ(copies[1], text);
  }
}

TEST(CellText, OnlyLongTextsTakeHeapMemory)
{
  EXPECT_EQ(CellText(kTexts[2]).bytesOnHeap(), 0u);
  EXPECT_GT(CellText(kTexts[3]).bytesOnHeap(), kTexts[3].size() * sizeof(wchar_t));
  EXPECT_LE(sizeof(CellText), sizeof(std::wstring));
}

}  // namespace
