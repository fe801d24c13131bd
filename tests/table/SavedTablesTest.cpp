// After each kind of cell operation the saved drawing still passes the independent table check.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "CellOperationFixture.h"
#include "support/Files.h"
#include "support/OutsideTools.h"
#include "table/CellAlignment.h"
#include "table/CellBorders.h"
#include "table/CellColors.h"
#include "table/MatchCell.h"
#include "table/RowsColumns.h"

namespace {

// Runs one cell operation per case on a table prepared the same way each time, then saves the
// drawing and lets an outside check look for problems. A case holds all that varies: the selected
// range, the operation and the answers the person types while it runs. The tests say nothing about
// whether an operation did its work, only that the drawing it leaves is well formed.
struct OperationCase {
  const char* name;
  tagAcadTableRange selection;
  std::function<void()> operation;
  // Typed in this order after the operation has been queued; empty for an operation that asks
  // nothing.
  std::vector<std::string> answers;
};
// Test listings name a case, not its bytes.
void PrintTo(const OperationCase& c, std::ostream* out) { *out << c.name; }

class SavedTablesTest : public CellOperationTest, public ::testing::WithParamInterface<OperationCase> {};

// A 5 x 5 table with texts, a merged title row and a merged 2 x 2 region at (2, 2); the case's
// range selected.
TEST_P(SavedTablesTest, TheSavedDrawingPassesTheIndependentCheck)
{
  // Stands first so that nothing is built when the outside tools are not there.
  SKIP_WITHOUT_OUTSIDE_TOOLS();
  const OperationCase& c = GetParam();
  AcDbObjectId id = selectedTable(5, 5, c.selection);
  changeTable(id, [](AcDbTable& t) {
    // All 25 cells get a text before the merges, so the merged ranges are made from cells with
    // content.
    for (int row = 0; row < 5; ++row)
      for (int col = 0; col < 5; ++col)
        t.PutCellText(row, col, (std::to_wstring(row) + L"," + std::to_wstring(col)).c_str());
    ASSERT_EQ(t.JoinRange(0, 0, 0, 4), Acad::eOk);
    ASSERT_EQ(t.JoinRange(2, 3, 2, 3), Acad::eOk);
  });
  queueCommand(c.operation);
  for (const std::string& answer : c.answers)
    person().type(answer);
  runQueued();
  TempFolder folder("saved-tables");
  // The check returns the problems as text, so a failing case prints them and an empty string
  // means there were none.
  EXPECT_EQ(tableCheckProblems(drawing(), (folder / "after.dxf").string()), "");
}

// A global, because the operation runs only later from the queue and its lambda, written in the
// table of cases, has no local list to capture.
CellRangeList g_unmerged;

// Several ranges are chosen to cut the merged regions. Deleting columns 1-2 narrows the title row
// and takes one of the two columns of the region at (2, 2). MatchCell picks a point inside that
// region, then cell (4, 4), and ends with an empty answer.
INSTANTIATE_TEST_SUITE_P(
    Operations, SavedTablesTest,
    ::testing::Values(OperationCase{"Merge", {1, 3, 1, 3}, [] { MergeSelection(L"Merge Cells"); }, {}},
                      OperationCase{"MergeCuttingThroughARegion", {0, 1, 1, 2}, [] { MergeSelection(L"Merge Cells"); }, {}},
                      OperationCase{"Unmerge", {0, 2, 2, 2}, [] { UnmergeSelection(L"Unmerge Cells", g_unmerged); }, {}},
                      OperationCase{"InsertColumnsInsideMergedRegions", {1, 1, 3, 3}, [] { InsertColumnsBeside(L"Insert Columns", true); }, {}},
                      OperationCase{"InsertRowsInsideAMergedRegion", {2, 2, 0, 0}, [] { InsertRowsBeside(L"Insert Rows", false); }, {}},
                      OperationCase{"DeleteColumnsThroughMergedRegions", {1, 1, 1, 2}, [] { DeleteSelectedColumns(L"Delete Columns"); }, {}},
                      OperationCase{"DeleteRowsThroughMergedRegions", {0, 2, 0, 0}, [] { DeleteSelectedRows(L"Delete Rows"); }, {}},
                      OperationCase{"DeleteEveryRow", {0, 4, 0, 0}, [] { DeleteSelectedRows(L"Delete Rows"); }, {}},
                      OperationCase{"SizeRowsEqually", {0, 4, 0, 0}, [] { SizeEqually(L"Size Equally", true); }, {}},
                      OperationCase{"Borders", {1, 4, 1, 4}, [] { ApplyBorderToSelection(L"Cells Border", 1, 3, AcDb::kLnWt050); }, {}},
                      OperationCase{"Colours", {0, 4, 0, 4}, [] { ApplyFillColor(L"Shading Color", 4) && ApplyTextColor(L"Font Color", 2); }, {}},
                      OperationCase{"NoFill", {0, 4, 0, 4}, [] { ApplyFillColor(L"Shading Color", kNoFillColorIndex); }, {}},
                      OperationCase{"Alignment", {0, 4, 0, 4}, [] { ApplyAlignment(L"Alignment", 8); }, {}},
                      OperationCase{"MatchCell", {1, 1, 0, 0}, [] { MatchCell(L"Match Cell"); }, {"25,-2.5", "45,-4.5", ""}}),
    [](const auto& param) { return std::string(param.param.name); });

}  // namespace
