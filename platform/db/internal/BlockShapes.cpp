#include "db/internal/BlockShapes.h"

#include <algorithm>
#include <deque>
#include <iterator>
#include <unordered_map>
#include <vector>

#include "db/entity/AcDbAttributeDefinition.h"
#include "db/entity/AcDbLine.h"
#include "db/entity/AcDbMText.h"
#include "db/entity/AcDbSolid.h"
#include "db/internal/EditCount.h"
#include "db/internal/ReferenceAccess.h"
#include "db/internal/Stub.h"
#include "db/symtab/AcDbBlockTableRecord.h"
#include "db/table/AcDbTable.h"

namespace dbinternal {

namespace {

std::uint64_t g_edits = 0;

// What is known of one block while the count of edits stays.
struct Shape {
  int index = -1, low = 0;  // order of discovery and the lowest one reachable back (Tarjan)
  bool onStack = false;
  bool done = false;
  bool shown = false;
  int height = 0;  // references nested below the block's own
  // Measured when first asked for: whether a block is shown is asked far more often, at every
  // drawing of every table, and needs no boxes.
  bool measured = false;
  std::vector<AcDbExtents> parts;  // the box of each entity that has one
  AcDbExtents extents;             // around them all
};

struct Cache {
  std::uint64_t edits = ~std::uint64_t(0);
  std::unordered_map<AcDbStub*, Shape> shapes;
  int discovered = 0;
  bool working = false;
};

Cache& cache()
{
  static Cache instance;
  return instance;
}

// The blocks the live entities of a block show, each once.
std::vector<AcDbStub*> shownBy(const AcDbBlockTableRecord& block)
{
  std::vector<AcDbStub*> shown;
  // A table's graphics are lines, fills and text by the thousand, and the block is asked
  // again after every change to it: their exact class tells that they show no block, without
  // the walk of the class tree.
  AcRxClass* const plain[] = {AcDbLine::desc(), AcDbMText::desc(), AcDbSolid::desc()};
  for (const AcDbObjectId& id : block.entityIds()) {
    AcDbObject* object = peek(id);
    if (object == nullptr || object->isErased() || std::find(std::begin(plain), std::end(plain), object->isA()) != std::end(plain))
      continue;
    auto* entity = AcDbEntity::cast(object);
    if (entity == nullptr)
      continue;
    forEachShownBlock(*entity, [&](AcDbObjectId inner, int, int) {
      if (peekAs<AcDbBlockTableRecord>(inner) != nullptr)
        shown.push_back(inner.stub());
    });
  }
  std::sort(shown.begin(), shown.end());
  shown.erase(std::unique(shown.begin(), shown.end()), shown.end());
  return shown;
}

// The boxes of a block's entities, once its inner blocks are all done.
void measure(const AcDbBlockTableRecord& block, Shape& shape)
{
  for (const AcDbObjectId& id : block.entityIds()) {
    auto* entity = peekAs<AcDbEntity>(id);
    AcDbExtents part;
    if (entity != nullptr && !entity->isErased() && !entity->isKindOf(AcDbAttributeDefinition::desc()) &&
        entity->getGeomExtents(part) == Acad::eOk && !part.isEmpty()) {
      shape.parts.push_back(part);
      shape.extents.addExt(part);
    }
  }
}

// Finds the circles among the blocks reachable from `root` (strongly connected components,
// without recursion, so a long chain of blocks cannot exhaust the stack) and works out each
// block once, inner blocks first.
void work(Cache& c, AcDbStub* root)
{
  struct Frame {
    AcDbStub* block;
    std::vector<AcDbStub*> inner;
    std::size_t next = 0;
    bool showsItself = false;
  };
  std::vector<Frame> frames;
  std::vector<AcDbStub*> open;  // blocks whose component is not finished yet
  auto enter = [&](AcDbStub* stub) {
    Shape& shape = c.shapes[stub];
    shape.index = shape.low = c.discovered++;
    shape.onStack = true;
    open.push_back(stub);
    frames.push_back({stub, shownBy(*peekAs<AcDbBlockTableRecord>(AcDbObjectId(stub))), 0, false});
  };
  enter(root);
  while (!frames.empty()) {
    Frame& frame = frames.back();
    Shape& shape = c.shapes[frame.block];
    if (frame.next < frame.inner.size()) {
      AcDbStub* inner = frame.inner[frame.next++];
      Shape& innerShape = c.shapes[inner];
      if (innerShape.index < 0) {
        enter(inner);
      } else if (innerShape.onStack) {
        shape.low = std::min(shape.low, innerShape.index);
        frame.showsItself = frame.showsItself || inner == frame.block;
      }
      continue;
    }
    if (shape.low == shape.index) {
      // The block heads a component: alone and not showing itself, it can be shown.
      bool circle = frame.showsItself || open.back() != frame.block;
      for (;;) {
        AcDbStub* member = open.back();
        open.pop_back();
        Shape& memberShape = c.shapes[member];
        memberShape.onStack = false;
        memberShape.done = true;
        if (member == frame.block)
          break;
      }
      if (!circle) {
        for (AcDbStub* inner : frame.inner)
          if (const Shape& innerShape = c.shapes[inner]; innerShape.shown)
            shape.height = std::max(shape.height, innerShape.height + 1);
        shape.shown = shape.height < kMaxBlockNesting;
      }
    }
    int low = shape.low;
    frames.pop_back();
    if (!frames.empty()) {
      Shape& outer = c.shapes[frames.back().block];
      outer.low = std::min(outer.low, low);
    }
  }
}

Shape* shapeOf(AcDbObjectId block)
{
  if (peekAs<AcDbBlockTableRecord>(block) == nullptr)
    return nullptr;
  Cache& c = cache();
  if (!c.working && c.edits != g_edits) {
    c.shapes.clear();
    c.discovered = 0;
    c.edits = g_edits;
  }
  auto it = c.shapes.find(block.stub());
  if (it != c.shapes.end())
    return it->second.done ? &it->second : nullptr;  // not done: asked from inside its own circle
  bool outer = c.working;
  c.working = true;
  work(c, block.stub());
  c.working = outer;
  return &c.shapes[block.stub()];
}

// The shape with the boxes of its entities; a shown block nests no deeper than
// kMaxBlockNesting, so neither does measuring the blocks inside it.
const Shape* measuredShapeOf(AcDbObjectId block)
{
  Shape* shape = shapeOf(block);
  if (shape == nullptr || !shape->shown || shape->measured)
    return shape;
  Cache& c = cache();
  bool outer = c.working;
  c.working = true;  // the cache stays while its entries are in hand
  measure(*peekAs<AcDbBlockTableRecord>(block), *shape);
  shape->measured = true;
  c.working = outer;
  return shape;
}

}  // namespace

std::uint64_t editCount() { return g_edits; }

namespace {

// The latest changes, for those who keep what they worked out from a few objects (a view's
// picture of each table); the oldest are forgotten.
constexpr std::size_t kRememberedEdits = 1 << 16;
struct EditLog {
  std::deque<std::pair<std::uint64_t, Edit>> edits;
  std::uint64_t unknownUpTo = 0;  // the count at the latest change that named no object or was forgotten
  std::uint64_t namelessUpTo = 0;  // the count at the latest change that named no object
  std::uint64_t goneUpTo = 0;     // the count when a database last went
};

EditLog& editLog()
{
  static EditLog log;
  return log;
}

}  // namespace

void noteEdit()
{
  ++g_edits;
  editLog().unknownUpTo = g_edits;
  editLog().namelessUpTo = g_edits;
}

void noteDatabaseGone()
{
  ++g_edits;
  editLog().goneUpTo = g_edits;
}

void noteEdit(AcDbStub* object, AcDbStub* owner)
{
  ++g_edits;
  if (object != nullptr)
    object->lastEdit = g_edits;
  EditLog& log = editLog();
  // Setters in a row on one object are one change to whoever looks later.
  if (!log.edits.empty() && log.edits.back().second.object == object && log.edits.back().second.owner == owner) {
    log.edits.back().first = g_edits;
    return;
  }
  log.edits.emplace_back(g_edits, Edit{object, owner});
  if (log.edits.size() > kRememberedEdits) {
    log.unknownUpTo = std::max(log.unknownUpTo, log.edits.front().first);
    log.edits.pop_front();
  }
}

std::optional<std::vector<Edit>> editsSince(std::uint64_t since, GoneDatabases gone)
{
  const EditLog& log = editLog();
  if (since < log.unknownUpTo || (gone == GoneDatabases::Matter && since < log.goneUpTo))
    return std::nullopt;
  std::vector<Edit> edits;
  for (auto it = log.edits.rbegin(); it != log.edits.rend() && it->first > since; ++it)
    edits.push_back(it->second);
  return edits;
}

bool changedSince(const AcDbStub* object, std::uint64_t since)
{
  return (object != nullptr && object->lastEdit > since) || since < editLog().namelessUpTo;
}

void forEachShownBlock(const AcDbEntity& entity, const std::function<void(AcDbObjectId, int, int)>& visit)
{
  auto* ref = AcDbBlockReference::cast(&entity);
  if (ref == nullptr)
    return;
  if (!AcDbBlockReferenceAccess::closesCircle(*ref))
    visit(ref->blockTableRecord(), -1, -1);
  if (auto* table = AcDbTable::cast(ref))
    for (int r = 0; r < table->GetRowCount(); ++r)
      for (int c = 0; c < table->GetColumnCount(); ++c)
        if (AcDbObjectId cellBlock = table->GetCellBlock(r, c); !cellBlock.isNull())
          visit(cellBlock, r, c);
}

std::optional<AcDbExtents> blockExtents(AcDbObjectId block)
{
  const Shape* shape = measuredShapeOf(block);
  if (shape == nullptr || !shape->shown)
    return std::nullopt;
  return shape->extents;
}

std::optional<AcDbExtents> placedBlockExtents(AcDbObjectId block, const AcGeMatrix3d& placement)
{
  const Shape* shape = measuredShapeOf(block);
  if (shape == nullptr || !shape->shown)
    return std::nullopt;
  AcDbExtents extents;
  for (AcDbExtents part : shape->parts) {
    part.transformBy(placement);
    extents.addExt(part);
  }
  return extents;
}

bool isBlockShown(AcDbObjectId block)
{
  const Shape* shape = shapeOf(block);
  return shape != nullptr && shape->shown;
}

}  // namespace dbinternal
