// Table operations at the sizes the toolbar meets: border styles over many cells, merging and
// unmerging a large table, rebuilding its graphics.

#include <benchmark/benchmark.h>

#include <memory>

#include "db/AcDbDatabase.h"
#include "db/AcDbObjectPointer.h"
#include "db/symtab/AcDbBlockTableRecord.h"
#include "db/table/AcDbTable.h"

namespace {

// A database with one rows x cols table in model space.
struct TableDrawing {
  TableDrawing(int rows, int cols)
  {
    auto* table = new AcDbTable;
    table->setSize(rows, cols, 1, 5);
    AcDbObjectPointer<AcDbBlockTableRecord> model(db.modelSpaceId(), AcDb::kForWrite);
    model->appendAcDbEntity(id, table);
    table->close();
  }
  AcDbDatabase db;
  AcDbObjectId id;
};

void setEdge(AcDbTable& t, int r, int c, int edge, int visibility, const AcCmColor& color, AcDb::LineWeight weight)
{
  t.PutEdgeVisibility(r, c, edge, visibility);
  t.PutEdgeColor(r, c, edge, color);
  t.PutEdgeLineWeight(r, c, edge, weight);
}

// "All Borders" over every cell: left and top edges, the right edge in the last column and the
// bottom edge in the last row, each with visibility, colour and line weight.
void BM_BorderStyleOverCells(benchmark::State& state)
{
  const int rows = 1000, cols = 100;
  TableDrawing drawing(rows, cols);
  AcDbObjectPointer<AcDbTable> table(drawing.id, AcDb::kForWrite);
  AcCmColor color;
  color.setColorIndex(3);
  int visibility = 0;
  for (auto _ : state) {
    for (int r = 0; r < rows; ++r)
      for (int c = 0; c < cols; ++c) {
        setEdge(*table.object(), r, c, 8, visibility, color, AcDb::kLnWt035);
        setEdge(*table.object(), r, c, 1, visibility, color, AcDb::kLnWt035);
        if (c == cols - 1)
          setEdge(*table.object(), r, c, 2, visibility, color, AcDb::kLnWt035);
        if (r == rows - 1)
          setEdge(*table.object(), r, c, 4, visibility, color, AcDb::kLnWt035);
      }
    visibility ^= 1;
  }
  state.SetItemsProcessed(state.iterations() * rows * cols);
  state.counters["ns_per_cell"] =
      benchmark::Counter(static_cast<double>(rows * cols), benchmark::Counter::kIsIterationInvariantRate |
                                                               benchmark::Counter::kInvert);
}
BENCHMARK(BM_BorderStyleOverCells)->Unit(benchmark::kMillisecond);

// Merges the whole 1000 x 100 table in 2 x 2 regions, then splits them all again.
void BM_MergeAndUnmergeLargeTable(benchmark::State& state)
{
  const int rows = 1000, cols = 100;
  TableDrawing drawing(rows, cols);
  AcDbObjectPointer<AcDbTable> table(drawing.id, AcDb::kForWrite);
  for (auto _ : state) {
    for (int r = 0; r < rows; r += 2)
      for (int c = 0; c < cols; c += 2)
        table->JoinRange(r, r + 1, c, c + 1);
    for (int r = 0; r < rows; r += 2)
      for (int c = 0; c < cols; c += 2) {
        int rMin, rMax, cMin, cMax;
        if (table->GetJoinedRange(r, c, rMin, rMax, cMin, cMax))
          table->SplitRange(rMin, rMax, cMin, cMax);
      }
  }
  state.SetItemsProcessed(state.iterations() * (rows / 2) * (cols / 2));
}
BENCHMARK(BM_MergeAndUnmergeLargeTable)->Unit(benchmark::kMillisecond);

// Closing a changed 1000 x 100 table rebuilds its graphics block.
void BM_RebuildGraphicsOfLargeTable(benchmark::State& state)
{
  const int rows = 1000, cols = 100;
  TableDrawing drawing(rows, cols);
  {
    AcDbObjectPointer<AcDbTable> table(drawing.id, AcDb::kForWrite);
    for (int r = 0; r < rows; r += 3)
      table->PutCellText(r, r % cols, L"some text");
  }
  for (auto _ : state) {
    AcDbObjectPointer<AcDbTable> table(drawing.id, AcDb::kForWrite);
    table->PutCellAlignment(0, 0, 5);
  }
}
BENCHMARK(BM_RebuildGraphicsOfLargeTable)->Unit(benchmark::kMillisecond);

}  // namespace
