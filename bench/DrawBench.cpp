// Drawing tables through the graphics system: one 100 x 20 table into a preview-sized window,
// and a drawing of 100 such tables into a full-screen view.

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "db/AcDbDatabase.h"
#include "db/AcDbObjectPointer.h"
#include "db/symtab/AcDbBlockTableRecord.h"
#include "db/table/AcDbTable.h"
#include "gs/AcGs.h"
#include "win/WindowSystem.h"
#include "win/winuser.h"

namespace {

// A window with a device, a view framed on every table of the drawing, and the tables.
struct DrawScene {
  DrawScene(int width, int height, int tables)
  {
    StartWindowSystem(1024, 768);
    WNDCLASSW wc{};
    wc.lpfnWndProc = DefWindowProcW;
    wc.lpszClassName = L"BenchGs";
    RegisterClassW(&wc);
    window = CreateWindowExW(0, L"BenchGs", L"Bench", WS_POPUP | WS_VISIBLE, 0, 0, width, height, nullptr, nullptr,
                             nullptr, nullptr);
    manager = acgsGetGsManager();
    device = manager->createDevice(window);
    device->onSize(width, height);
    view = manager->gsClassFactory()->createView();
    model = manager->createModel();
    device->add(view);
    const int perRow = 10;
    AcDbObjectPointer<AcDbBlockTableRecord> space(db.modelSpaceId(), AcDb::kForWrite);
    for (int k = 0; k < tables; ++k) {
      auto* table = new AcDbTable;
      table->setSize(100, 20, 1, 5);
      table->setPosition(AcGePoint3d((k % perRow) * 110.0, -(k / perRow) * 110.0, 0));
      for (int r = 0; r < 100; ++r)
        for (int c = 0; c < 20; ++c)
          table->PutCellText(r, c, std::to_wstring(r * 20 + c).c_str());
      AcDbObjectId id;
      space->appendAcDbEntity(id, table);
      tableIds.push_back(id);
      view->add(table, model);
      table->close();
    }
    int across = tables < perRow ? tables : perRow, down = (tables + perRow - 1) / perRow;
    double w = across * 110.0 - 10, h = down * 110.0 - 10;
    view->setView({w / 2, 100 - h / 2, 1}, {w / 2, 100 - h / 2, 0}, {0, 1, 0}, w * 1.1, h * 1.1);
  }
  ~DrawScene()
  {
    view->eraseAll();
    manager->gsClassFactory()->deleteView(view);
    manager->destroyDevice(device);
    manager->destroyModel(model);
    DestroyWindow(window);
  }
  AcDbDatabase db;
  std::vector<AcDbObjectId> tableIds;
  HWND window = nullptr;
  AcGsManager* manager = nullptr;
  AcGsDevice* device = nullptr;
  AcGsView* view = nullptr;
  AcGsModel* model = nullptr;
};

void BM_DrawTableIntoPreview(benchmark::State& state)
{
  DrawScene scene(400, 300, 1);
  for (auto _ : state) {
    scene.view->invalidate();
    scene.view->update();
  }
}
BENCHMARK(BM_DrawTableIntoPreview)->Unit(benchmark::kMillisecond);

void BM_DrawHundredTablesIntoFullView(benchmark::State& state)
{
  DrawScene scene(1024, 768, 100);
  for (auto _ : state) {
    scene.view->invalidate();
    scene.view->update();
  }
}
BENCHMARK(BM_DrawHundredTablesIntoFullView)->Unit(benchmark::kMillisecond);

// What a person's change costs: one cell of one table (a different one each time) gets new
// text, and the view is drawn again.
void BM_RedrawHundredTablesAfterOneCellChanges(benchmark::State& state)
{
  DrawScene scene(1024, 768, 100);
  scene.view->update();
  std::size_t k = 0;
  for (auto _ : state) {
    {
      AcDbObjectPointer<AcDbTable> table(scene.tableIds[k++ % scene.tableIds.size()], AcDb::kForWrite);
      table->PutCellText(50, 10, std::to_wstring(k).c_str());
    }
    scene.view->invalidate();
    scene.view->update();
  }
}
BENCHMARK(BM_RedrawHundredTablesAfterOneCellChanges)->Unit(benchmark::kMillisecond);

}  // namespace
