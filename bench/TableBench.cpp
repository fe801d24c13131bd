// Table operations at the sizes the toolbar meets: border styles over many cells, merging and
// unmerging a large table, rebuilding its graphics, each cell operation of the toolbar on a large
// selection, and picking a cell among many.

#include <benchmark/benchmark.h>

#include <malloc.h>

#include <cwchar>
#include <functional>
#include <iterator>
#include <memory>
#include <string>

#include "db/AcDbDatabase.h"
#include "db/AcDbObjectPointer.h"
#include "db/AcDbUndoRecord.h"
#include "db/symtab/AcDbBlockTableRecord.h"
#include "db/table/AcDbTable.h"
#include "ed/AcApDocManager.h"
#include "table/CellAlignment.h"
#include "table/CellBorders.h"
#include "table/CellColors.h"
#include "table/CellPick.h"
#include "table/MatchCell.h"
#include "table/RowsColumns.h"

namespace {

std::string toNarrow(const wchar_t* text) { return std::string(text, text + std::wcslen(text)); }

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

// A border style over every cell, through the border applier itself; "Outside Border" (1) writes
// all four edges of every cell, the others about two.
void BM_BorderStyleOverCells(benchmark::State& state)
{
  const int rows = 1000, cols = 100;
  const int style = static_cast<int>(state.range(0));
  TableDrawing drawing(rows, cols);
  AcDbObjectPointer<AcDbTable> table(drawing.id, AcDb::kForWrite);
  AcCmColor color;
  color.setColorIndex(3);
  for (auto _ : state)
    ApplyBorderStyle(table.object(), 0, rows - 1, 0, cols - 1, style, color, AcDb::kLnWt035);
  state.SetLabel(toNarrow(kBorderStyleNames[style]));
  state.SetItemsProcessed(state.iterations() * rows * cols);
  state.counters["ns_per_cell"] =
      benchmark::Counter(static_cast<double>(rows * cols), benchmark::Counter::kIsIterationInvariantRate |
                                                               benchmark::Counter::kInvert);
}
BENCHMARK(BM_BorderStyleOverCells)->Arg(0)->Arg(1)->Arg(7)->Unit(benchmark::kMillisecond);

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

// The editor's current drawing with one table of 101 x 101 cells holding short texts, cells
// (0, 0) to (99, 99) selected: each toolbar operation below runs whole, from the document lock to
// the table's graphics rebuilt as it closes.
struct SelectedTableDocument {
  explicit SelectedTableDocument(int size = 101)
  {
    document = acDocManager->addDocument(std::make_unique<AcDbDatabase>(), L"bench.dxf");
    auto* table = new AcDbTable;
    table->setSize(size, size, 1, 5);
    for (int r = 0; r < size; ++r)
      for (int c = 0; c < size; ++c)
        table->PutCellText(r, c, L"cell");
    AcDbObjectPointer<AcDbBlockTableRecord> model(document->database()->modelSpaceId(), AcDb::kForWrite);
    model->appendAcDbEntity(id, table);
    table->setSubSelection(0, 99, 0, 99);
    table->close();
  }
  ~SelectedTableDocument() { acDocManager->closeDocument(document); }
  void change(const std::function<void(AcDbTable&)>& undo) const
  {
    AcDbObjectPointer<AcDbTable> table(id, AcDb::kForWrite);
    undo(*table.object());
    table->setSubSelection(0, 99, 0, 99);
  }

  AcApDocument* document = nullptr;
  AcDbObjectId id;
};

CellRangeList g_unmerged;

struct ToolbarOperation {
  const char* name;
  std::function<void()> run;
  std::function<void(AcDbTable&)> undo;  // puts the table back, untimed; null when not needed
};

const ToolbarOperation kToolbarOperations[] = {
    {"All Borders", [] { ApplyBorderToSelection(L"Cells Border", 0, 3, AcDb::kLnWt035); }, nullptr},
    {"Outside Border", [] { ApplyBorderToSelection(L"Cells Border", 1, 3, AcDb::kLnWt035); }, nullptr},
    {"Text colour", [] { ApplyTextColor(L"Font Color", 1); }, nullptr},
    {"Fill colour", [] { ApplyFillColor(L"Shading Color", 2); }, nullptr},
    {"No fill", [] { ApplyFillColor(L"Shading Color", kNoFillColorIndex); }, nullptr},
    {"Alignment", [] { ApplyAlignment(L"Alignment", 5); }, nullptr},
    {"Merge", [] { MergeSelection(L"Merge Cells"); }, [](AcDbTable& t) { t.SplitRange(0, 99, 0, 99); }},
    {"Unmerge", [] { UnmergeSelection(L"Unmerge Cells", g_unmerged); }, [](AcDbTable& t) { t.JoinRange(0, 99, 0, 99); }},
    {"Insert columns", [] { InsertColumnsBeside(L"Insert Columns", true); }, [](AcDbTable& t) { t.RemoveColumns(0, 100); }},
    {"Insert rows", [] { InsertRowsBeside(L"Insert Rows", false); }, [](AcDbTable& t) { t.RemoveRows(100, 100); }},
    {"Delete columns", [] { DeleteSelectedColumns(L"Delete Columns"); }, [](AcDbTable& t) { t.AddColumns(0, 5, 100); }},
    {"Delete rows", [] { DeleteSelectedRows(L"Delete Rows"); }, [](AcDbTable& t) { t.AddRows(0, 1, 100); }},
    {"Size rows equally", [] { SizeEqually(L"Size Equally", true); }, nullptr},
    {"Size columns equally", [] { SizeEqually(L"Size Equally", false); }, nullptr},
};

// One toolbar operation on a 100 x 100 selection, envelope and graphics included.
void BM_ToolbarOperationOn100x100Selection(benchmark::State& state)
{
  const ToolbarOperation& operation = kToolbarOperations[state.range(0)];
  SelectedTableDocument drawing;
  if (operation.name == std::string("Unmerge"))
    drawing.change([](AcDbTable& t) { t.JoinRange(0, 99, 0, 99); });
  for (auto _ : state) {
    operation.run();
    if (operation.undo) {
      state.PauseTiming();
      drawing.change(operation.undo);
      state.ResumeTiming();
    }
  }
  state.SetLabel(operation.name);
}
BENCHMARK(BM_ToolbarOperationOn100x100Selection)
    ->DenseRange(0, static_cast<int>(std::size(kToolbarOperations)) - 1)
    ->Unit(benchmark::kMillisecond);

// A table of 1000 x 1000 cells with text in every cell, cells (0, 0) to (99, 99) selected: a
// press on the selection (0), on the whole first row (1) and on the whole table (2), graphics
// rebuilt as the table closes. What a press costs should follow the cells it changes. The
// first press on the whole table makes a fill for every cell; the whole table again (3), all
// filled by then, only changes the fills' colour.
void BM_FillColourInMillionCellTable(benchmark::State& state)
{
  static SelectedTableDocument* drawing = new SelectedTableDocument(1000);
  const int rowMax[] = {99, 0, 999, 999}, colMax[] = {99, 999, 999, 999};
  auto select = [&](int rows, int cols) {
    AcDbObjectPointer<AcDbTable> table(drawing->id, AcDb::kForWrite);
    table->setSubSelection(0, rows, 0, cols);
  };
  select(rowMax[state.range(0)], colMax[state.range(0)]);
  int colour = 1;
  if (state.range(0) == 3)
    ApplyFillColor(L"Shading Color", colour++);  // untimed, whatever ran before
  for (auto _ : state)
    ApplyFillColor(L"Shading Color", colour++ % 200 + 1);
  const char* labels[] = {"100 x 100", "one row", "whole table", "whole table, filled"};
  state.SetLabel(labels[state.range(0)]);
  select(99, 99);
}
BENCHMARK(BM_FillColourInMillionCellTable)->DenseRange(0, 3)->Iterations(3)->Unit(benchmark::kMillisecond);

// Takes the last step back; a benchmark with nothing to undo measures nothing.
bool undoOnce(benchmark::State& state, AcDbDatabase& db)
{
  if (db.undoRecord()->undo(db) == Acad::eOk)
    return true;
  state.SkipWithError("nothing to undo");
  return false;
}

// The selection of the million-cell benchmarks below: 100 x 100 cells (0) or the whole
// table (1), or the whole table with every cell filled first (2), so that the presses only
// change the fills' colour.
void selectForUndo(SelectedTableDocument& drawing, benchmark::State& state)
{
  int last = state.range(0) == 0 ? 99 : 999;
  {
    AcDbObjectPointer<AcDbTable> table(drawing.id, AcDb::kForWrite);
    table->setSubSelection(0, last, 0, last);
  }
  if (state.range(0) == 2)
    ApplyFillColor(L"Shading Color", 1);
  const char* labels[] = {"100 x 100", "whole table", "whole table, filled"};
  state.SetLabel(labels[state.range(0)]);
}

// Taking back a fill colour pressed on the 100 x 100 cells of that table, or on all of it:
// the table's copy put back and the graphics of what the press changed built again.
void BM_UndoFillColourInMillionCellTable(benchmark::State& state)
{
  SelectedTableDocument drawing(1000);
  selectForUndo(drawing, state);
  AcDbDatabase* db = drawing.document->database();
  int colour = 1;
  for (auto _ : state) {
    state.PauseTiming();
    ApplyFillColor(L"Shading Color", colour++ % 200 + 1);
    state.ResumeTiming();
    if (!undoOnce(state, *db))
      return;
  }
}
BENCHMARK(BM_UndoFillColourInMillionCellTable)->DenseRange(0, 2)->Iterations(3)->Unit(benchmark::kMillisecond);

// The next press on the same cells after an undo: as partial as any other press, since
// taking a step back changed no style.
void BM_FillColourAfterUndoInMillionCellTable(benchmark::State& state)
{
  SelectedTableDocument drawing(1000);
  selectForUndo(drawing, state);
  AcDbDatabase* db = drawing.document->database();
  int colour = 1;
  for (auto _ : state) {
    state.PauseTiming();
    ApplyFillColor(L"Shading Color", colour++ % 200 + 1);
    if (!undoOnce(state, *db))
      return;
    state.ResumeTiming();
    ApplyFillColor(L"Shading Color", colour++ % 200 + 1);
  }
}
BENCHMARK(BM_FillColourAfterUndoInMillionCellTable)->DenseRange(0, 2)->Iterations(3)->Unit(benchmark::kMillisecond);

// What the heap holds now, in bytes.
std::size_t heapInUse()
{
  struct mallinfo2 info = mallinfo2();
  return info.uordblks + info.hblkhd;
}

// What a 1000 x 1000 table with a four-letter text in every cell holds, in bytes a cell: the
// table alone (cells, grid lines, texts), and the graphics it shows once in a drawing (an
// MTEXT each, its place in the database and in the block).
void BM_BytesPerCellOfMillionCellTable(benchmark::State& state)
{
  const int size = 1000;
  const double cells = double(size) * size;
  double tableBytes = 0, graphicsBytes = 0;
  for (auto _ : state) {
    AcDbDatabase db;
    std::size_t empty = heapInUse();
    auto* table = new AcDbTable;
    table->setSize(size, size, 1, 5);
    for (int r = 0; r < size; ++r)
      for (int c = 0; c < size; ++c)
        table->PutCellText(r, c, L"cell");
    std::size_t made = heapInUse();
    {
      AcDbObjectPointer<AcDbBlockTableRecord> model(db.modelSpaceId(), AcDb::kForWrite);
      model->appendAcDbEntity(table);
      table->close();
    }
    std::size_t shown = heapInUse();
    tableBytes = double(made - empty) / cells;
    graphicsBytes = double(shown - made) / cells;
  }
  state.counters["table_bytes_per_cell"] = tableBytes;
  state.counters["graphics_bytes_per_cell"] = graphicsBytes;
}
BENCHMARK(BM_BytesPerCellOfMillionCellTable)->Iterations(1)->Unit(benchmark::kMillisecond);

// The record's own cost, no view: "All Borders" on the 100 x 100 selection with the document's
// undo record off (0) and on (1).
void BM_BorderStyleOn100x100WithUndoRecord(benchmark::State& state)
{
  SelectedTableDocument drawing;
  AcDbDatabase* db = drawing.document->database();
  db->disableUndoRecording(state.range(0) == 0);
  for (auto _ : state)
    ApplyBorderToSelection(L"Cells Border", 0, 3, AcDb::kLnWt035);
  state.SetLabel(state.range(0) == 0 ? "record off" : "record on");
}
BENCHMARK(BM_BorderStyleOn100x100WithUndoRecord)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The record alone: a step that opens the 100 x 100 table for write and changes nothing, so
// that what is timed is keeping the table's copy (and letting the oldest go past the bound).
void BM_UndoRecordKeepsA100x100Table(benchmark::State& state)
{
  SelectedTableDocument drawing;
  for (auto _ : state) {
    acdbBeginUndoStep(L"KEEP");
    AcDbObjectPointer<AcDbTable> table(drawing.id, AcDb::kForWrite);
    table.close();
    acdbEndUndoStep();
  }
  state.counters["steps_kept"] = static_cast<double>(drawing.document->database()->undoRecord()->undoSteps());
}
BENCHMARK(BM_UndoRecordKeepsA100x100Table)->Unit(benchmark::kMillisecond);

// Taking that step back: the table's copy put back and its graphics rebuilt, no view.
void BM_UndoOfBorderStyleOn100x100(benchmark::State& state)
{
  SelectedTableDocument drawing;
  AcDbDatabase* db = drawing.document->database();
  for (auto _ : state) {
    state.PauseTiming();
    ApplyBorderToSelection(L"Cells Border", 0, 3, AcDb::kLnWt035);
    state.ResumeTiming();
    if (!undoOnce(state, *db))
      return;
  }
}
BENCHMARK(BM_UndoOfBorderStyleOn100x100)->Unit(benchmark::kMillisecond);

// 50 tables of 100 x 10 cells side by side, every cell's place collected as match cell does.
struct ManyTables {
  ManyTables()
  {
    document = acDocManager->addDocument(std::make_unique<AcDbDatabase>(), L"bench.dxf");
    AcDbObjectPointer<AcDbBlockTableRecord> model(document->database()->modelSpaceId(), AcDb::kForWrite);
    for (int i = 0; i < 50; ++i) {
      auto* table = new AcDbTable;
      table->setSize(100, 10, 1, 5);
      table->setPosition(AcGePoint3d(60.0 * i, 0, 0));
      model->appendAcDbEntity(table);
      table->close();
    }
  }
  ~ManyTables() { acDocManager->closeDocument(document); }
  AcApDocument* document = nullptr;
};

// One pick in the last cell of the last table: every cell before it is passed over.
void BM_MatchCellPickAmong50000Cells(benchmark::State& state)
{
  ManyTables drawing;
  CellPlaceList cells;
  CollectAllCells(cells);
  AcGePoint3d lastCell(60.0 * 49 + 47.5, -99.5, 0);
  for (auto _ : state)
    benchmark::DoNotOptimize(FindCellAtPoint(lastCell, cells));
  state.counters["cells"] = static_cast<double>(cells.size());
}
BENCHMARK(BM_MatchCellPickAmong50000Cells)->Unit(benchmark::kMillisecond);

// Collecting the places of 50,000 cells, once before match cell's first pick.
void BM_CollectAllCellsOf50Tables(benchmark::State& state)
{
  ManyTables drawing;
  for (auto _ : state) {
    CellPlaceList cells;
    CollectAllCells(cells);
    benchmark::DoNotOptimize(cells.data());
  }
}
BENCHMARK(BM_CollectAllCellsOf50Tables)->Unit(benchmark::kMillisecond);

}  // namespace
