// Extents of blocks that show one another twice over, N deep: a reference to the outermost
// block shows 2^N lines. Each round moves the reference (a change of the drawing) and asks
// for its extents again, so every block's box is worked out anew: the time should grow with
// N, not with 2^N.

#include <benchmark/benchmark.h>

#include <string>

#include "db/AcDbDatabase.h"
#include "db/AcDbObjectPointer.h"
#include "db/entity/AcDbBlockReference.h"
#include "db/entity/AcDbLine.h"
#include "db/symtab/AcDbBlockTable.h"
#include "db/symtab/AcDbBlockTableRecord.h"

namespace {

AcDbObjectId addBlock(AcDbDatabase& db, const std::wstring& name)
{
  AcDbObjectPointer<AcDbBlockTable> blocks(db.blockTableId(), AcDb::kForWrite);
  auto* block = new AcDbBlockTableRecord;
  block->setName(name.c_str());
  AcDbObjectId id;
  blocks->add(id, block);
  block->close();
  return id;
}

void append(AcDbObjectId block, AcDbEntity* entity)
{
  AcDbObjectPointer<AcDbBlockTableRecord> record(block, AcDb::kForWrite);
  record->appendAcDbEntity(entity);
  entity->close();
}

void BM_ExtentsOfBlocksShowingEachOtherTwice(benchmark::State& state)
{
  AcDbDatabase db(true, true);
  AcDbObjectId inner = addBlock(db, L"B0");
  append(inner, new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 1, 0)));
  const auto depth = static_cast<int>(state.range(0));
  for (int level = 1; level <= depth; ++level) {
    AcDbObjectId outer = addBlock(db, L"B" + std::to_wstring(level));
    append(outer, new AcDbBlockReference(AcGePoint3d(0, 0, 0), inner));
    append(outer, new AcDbBlockReference(AcGePoint3d(0, 1, 0), inner));
    inner = outer;
  }
  auto* top = new AcDbBlockReference(AcGePoint3d(), inner);
  append(db.modelSpaceId(), top);
  AcDbObjectId topId = top->objectId();
  double x = 0;
  for (auto _ : state) {
    {
      AcDbObjectPointer<AcDbBlockReference> ref(topId, AcDb::kForWrite);
      ref->setPosition(AcGePoint3d(x += 1, 0, 0));
    }
    AcDbObjectPointer<AcDbBlockReference> ref(topId, AcDb::kForRead);
    AcDbExtents extents;
    ref->getGeomExtents(extents);
    benchmark::DoNotOptimize(extents);
  }
  state.SetComplexityN(depth);
}
BENCHMARK(BM_ExtentsOfBlocksShowingEachOtherTwice)->RangeMultiplier(2)->Range(8, 64)->Complexity(benchmark::oN);

}  // namespace
