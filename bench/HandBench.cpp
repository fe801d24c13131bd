// What the person's hand costs in grivet-host's drawing view, redraw included: a click that
// selects a cell of a 100 x 100 table, and a wheel notch over 100 tables of 100 x 20 cells.

#include <benchmark/benchmark.h>

#include <functional>
#include <string>

#include "db/AcDbDatabase.h"
#include "db/AcDbObjectPointer.h"
#include "db/symtab/AcDbBlockTableRecord.h"
#include "db/table/AcDbTable.h"
#include "host/DrawingView.h"
#include "host/HostSession.h"
#include "user/Person.h"
#include "win/Automation.h"

namespace {

// Runs the body while the editor waits at its command prompt, as a person's hand would act.
class BenchPerson : public Person {
 public:
  explicit BenchPerson(std::function<void()> body) : m_body(std::move(body)) {}
  std::optional<PersonStep> next(const std::string&) override
  {
    if (m_body)
      std::exchange(m_body, nullptr)();
    return std::nullopt;
  }

 private:
  std::function<void()> m_body;
};

// The editor alone with `count` tables of rows x cols cells (1 x 5 units), framed in its view.
void withTables(int count, int rows, int cols, std::function<void()> body)
{
  HostOptions options;
  options.noModules = true;
  HostSession session(options);
  session.setPerson(std::make_unique<BenchPerson>(std::move(body)));
  session.start();
  {
    AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
    AcDbObjectPointer<AcDbBlockTableRecord> space(db->modelSpaceId(), AcDb::kForWrite);
    for (int k = 0; k < count; ++k) {
      auto* table = new AcDbTable;
      table->setSize(rows, cols, 1, 5);
      table->setPosition(AcGePoint3d((k % 10) * (cols * 5 + 10.0), -(k / 10) * (rows + 10.0), 0));
      for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c)
          table->PutCellText(r, c, std::to_wstring(r * cols + c).c_str());
      space->appendAcDbEntity(table);
      table->close();
    }
  }
  CDrawingView::current()->Refresh();
  CDrawingView::current()->ZoomExtents();
  session.run();
  session.shutDown();
}

void BM_ClickSelectsACellOfAHundredByHundredTable(benchmark::State& state)
{
  withTables(1, 100, 100, [&] {
    automation::perform("click drawing 2,-0.5");  // the first picture
    int k = 0;
    for (auto _ : state) {
      // A different cell each time, so that every click changes the selection.
      std::string cell = std::to_string(2.5 + 5 * (k % 100)) + "," + std::to_string(-0.5 - (k / 100 % 100));
      ++k;
      automation::perform("click drawing " + cell);
    }
  });
}
BENCHMARK(BM_ClickSelectsACellOfAHundredByHundredTable)->Unit(benchmark::kMillisecond);

void BM_WheelNotchOverAHundredTables(benchmark::State& state)
{
  withTables(100, 100, 20, [&] {
    int k = 0;
    for (auto _ : state)
      automation::perform(k++ % 2 == 0 ? "wheel 1 500,300" : "wheel -1 500,300");
  });
}
BENCHMARK(BM_WheelNotchOverAHundredTables)->Unit(benchmark::kMillisecond);

}  // namespace
