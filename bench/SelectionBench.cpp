// Finding every table of a drawing with a filtered "X" selection.

#include <benchmark/benchmark.h>

#include "db/AcDbDatabase.h"
#include "db/AcDbObjectPointer.h"
#include "db/entity/AcDbLine.h"
#include "db/symtab/AcDbBlockTableRecord.h"
#include "db/table/AcDbTable.h"
#include "ed/Wildcard.h"
#include "ed/aced.h"

namespace {

void BM_SelectAllTables(benchmark::State& state)
{
  AcDbDatabase db;
  {
    AcDbObjectPointer<AcDbBlockTableRecord> model(db.modelSpaceId(), AcDb::kForWrite);
    for (int i = 0; i < 10000; ++i) {
      auto* table = new AcDbTable;
      table->setSize(2, 2, 1, 5);
      table->setPosition(AcGePoint3d(0, i * 3.0, 0));
      model->appendAcDbEntity(table);
      table->close();
      auto* line = new AcDbLine;
      model->appendAcDbEntity(line);
      line->close();
    }
  }
  acdbHostApplicationServices()->setWorkingDatabase(&db);
  for (auto _ : state) {
    resbuf* filter = acutBuildList(RTDXF0, L"ACAD_TABLE", 0);
    ads_name ss;
    acedSSGet(L"X", nullptr, nullptr, filter, ss);
    acutRelRb(filter);
    Adesk::Int32 length = 0;
    acedSSLength(ss, &length);
    benchmark::DoNotOptimize(length);
    acedSSFree(ss);
  }
  acdbHostApplicationServices()->setWorkingDatabase(nullptr);
}
BENCHMARK(BM_SelectAllTables)->Unit(benchmark::kMillisecond);

// A layer filter of many stars over a name that almost matches: the time follows the name's
// length (the argument), not the number of ways to lay the stars on it.
void BM_WildcardStarsOverANearMatch(benchmark::State& state)
{
  // The last segment fits the name's end, so every star's segment is looked for in the name.
  const std::wstring pattern = L"*a*a*a*a*a*a*a*a*a*a*a*a*c*b";
  const std::wstring name = std::wstring(static_cast<std::size_t>(state.range(0)) - 1, L'a') + L"b";
  for (auto _ : state)
    benchmark::DoNotOptimize(wildcardMatch(pattern, name));
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_WildcardStarsOverANearMatch)->RangeMultiplier(4)->Range(16, 4096)->Complexity();

}  // namespace
