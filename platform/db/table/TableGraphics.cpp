#include "db/table/TableGraphics.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <memory>
#include <optional>
#include <unordered_map>
#include <unordered_set>

#include "db/AcDbDatabase.h"
#include "db/AcDbUndoRecord.h"
#include "db/entity/AcDbAttributeDefinition.h"
#include "db/entity/AcDbLine.h"
#include "db/entity/AcDbMText.h"
#include "db/entity/AcDbSolid.h"
#include "db/internal/BlockShapes.h"
#include "db/internal/DatabaseAccess.h"
#include "db/internal/EditCount.h"
#include "db/internal/ObjectAccess.h"
#include "db/internal/Stub.h"
#include "db/symtab/AcDbBlockTable.h"
#include "db/symtab/AcDbLayerTable.h"
#include "db/table/AcDbTable.h"

using dbtable::CellRange;

namespace {

struct Box {
  double x0, y0, x1, y1;  // y0 is the top (larger), y1 the bottom
};

template <typename T>
T valueOr(const CellValue& value, T fallback)
{
  const T* held = std::get_if<T>(&value);
  return held ? *held : fallback;
}

struct Layout {
  std::vector<double> x;  // left edge of each column, then the right edge of the table
  std::vector<double> y;  // top edge of each row, then the bottom edge (downwards, negative)

  explicit Layout(const dbtable::TableGrid& grid)
  {
    x.push_back(0);
    for (double w : grid.widths())
      x.push_back(x.back() + w);
    y.push_back(0);
    for (double h : grid.heights())
      y.push_back(y.back() - h);
  }
  Box box(const CellRange& r) const
  {
    return {x[static_cast<std::size_t>(r.colMin)], y[static_cast<std::size_t>(r.rowMin)],
            x[static_cast<std::size_t>(r.colMax + 1)], y[static_cast<std::size_t>(r.rowMax + 1)]};
  }
};

struct LineLook {
  bool visible;
  AcCmColor color;
  AcDb::LineWeight weight;
  bool sameAs(const LineLook& o) const { return visible == o.visible && color == o.color && weight == o.weight; }
};

AcDbLine* lineOf(const AcGePoint3d& from, const AcGePoint3d& to, const LineLook& look)
{
  auto* line = new AcDbLine(from, to);
  line->setColor(look.color);
  line->setLineWeight(look.weight);
  return line;
}

// Runs of visible segments along grid lines first..last: `look(k, i)` gives segment i (of
// `along`) of line k, or nothing inside a merged region.
template <typename Look, typename Emit>
void emitRuns(int first, int last, int along, Look look, Emit emit)
{
  for (int k = first; k <= last; ++k) {
    int i = 0;
    // Each segment is looked at once: the one that ends a run begins the next.
    std::optional<LineLook> start = along > 0 ? look(k, 0) : std::nullopt;
    while (i < along) {
      if (!start || !start->visible) {
        if (++i < along)
          start = look(k, i);
        continue;
      }
      int end = i + 1;
      std::optional<LineLook> next;
      while (end < along) {
        next = look(k, end);
        if (!next || !next->sameAs(*start))
          break;
        ++end;
      }
      emit(k, i, end, *start);
      i = end;
      start = std::move(next);
    }
  }
}

bool sameRegion(const dbtable::TableGrid& grid, int r0, int c0, int r1, int c1)
{
  int m = grid.cell(r0, c0).merge;
  return m >= 0 && m == grid.cell(r1, c1).merge;
}

// The box around the block's entities, relative to its origin; empty for an empty block, or
// one that cannot be shown.
AcDbExtents blockExtents(AcDbObjectId blockId)
{
  AcDbExtents extents = dbinternal::blockExtents(blockId).value_or(AcDbExtents());
  if (auto* block = dbinternal::peekAs<AcDbBlockTableRecord>(blockId); block && !extents.isEmpty())
    extents.transformBy(AcGeMatrix3d::translation(-block->origin().asVector()));
  return extents;
}

// The inner box position for an alignment: 0 left/top, 1 centre/middle, 2 right/bottom.
double pick(int which, double low, double high) { return which == 0 ? low : which == 1 ? (low + high) / 2 : high; }

// What a text cell shows, as the cell's format resolves.
struct TextLook {
  double height;
  AcCmColor color;
  AcDbObjectId style;
};

AcDbEntity* textOf(const dbtable::TableCell& cell, const TextLook& look, const Box& inner, int alignment)
{
  auto* text = new AcDbMText;
  int h = (alignment - 1) % 3, v = (alignment - 1) / 3;
  text->setLocation(AcGePoint3d(pick(h, inner.x0, inner.x1), pick(v, inner.y0, inner.y1), 0));
  text->setAttachment(static_cast<AcDb::AttachmentPoint>(alignment));
  text->setTextHeight(look.height);
  text->setWidth(std::max(0.0, inner.x1 - inner.x0));
  text->setColor(look.color);
  if (!look.style.isNull())
    text->setTextStyle(look.style);
  text->setRotation(cell.rotation);
  text->setContents(cell.text.c_str());
  return text;
}

AcDbEntity* blockOf(const AcDbTable& table, int row, int col, const Box& inner, int alignment)
{
  AcDbObjectId blockId = table.GetCellBlock(row, col);
  double rotation = table.GetCellBlockRotation(row, col);
  AcDbExtents extents = blockExtents(blockId);
  if (extents.isEmpty())
    extents.addPoint(AcGePoint3d::kOrigin);
  AcGeMatrix3d turn = AcGeMatrix3d::rotation(rotation, AcGeVector3d::kZAxis);
  AcDbExtents turned = extents;
  turned.transformBy(turn);
  double w = turned.maxPoint().x - turned.minPoint().x, hgt = turned.maxPoint().y - turned.minPoint().y;
  double scale = table.GetCellBlockScale(row, col);
  if (table.GetCellBlockAutoFit(row, col)) {
    double fit = 0;
    if (w > 0)
      fit = (inner.x1 - inner.x0) / w;
    if (hgt > 0)
      fit = fit > 0 ? std::min(fit, (inner.y0 - inner.y1) / hgt) : (inner.y0 - inner.y1) / hgt;
    if (fit > 0)
      scale = fit;
  }
  turned.transformBy(AcGeMatrix3d::scaling(scale));
  int h = (alignment - 1) % 3, v = (alignment - 1) / 3;
  double x = pick(h, inner.x0, inner.x1) - pick(h, turned.minPoint().x, turned.maxPoint().x);
  double y = pick(v, inner.y0, inner.y1) - pick(v, turned.maxPoint().y, turned.minPoint().y);
  auto* ref = new AcDbBlockReference(AcGePoint3d(x, y, 0), blockId);
  ref->setScaleFactors(AcGeScale3d(scale));
  ref->setRotation(rotation);
  auto* block = dbinternal::peekAs<AcDbBlockTableRecord>(blockId);
  for (const AcDbObjectId& id : block ? block->entityIds() : std::vector<AcDbObjectId>{}) {
    auto* def = dbinternal::peekAs<AcDbAttributeDefinition>(id);
    if (def == nullptr || def->isErased() || def->isConstant())
      continue;
    auto* attribute = new AcDbAttribute;
    attribute->setAttributeFromBlock(def, ref->blockTransform());
    std::wstring value;
    if (table.GetCellBlockAttributeText(row, col, id, value) == Acad::eOk)
      attribute->setTextString(value.c_str());
    ref->appendAttribute(attribute);
  }
  return ref;
}

// Which part of the table an entity draws: its section (in block order), then a row or grid
// line and a column or the start of a line's run. Roles in block order are ascending.
enum Section : std::uint64_t { kFills, kRowLines, kColumnLines, kContents };

std::uint64_t roleOf(Section section, int a, int b)
{
  return static_cast<std::uint64_t>(section) << 62 | static_cast<std::uint64_t>(a) << 31 | static_cast<std::uint64_t>(b);
}

constexpr int kWholeLine = 0x7fffffff;

struct Built {
  std::uint64_t role;
  AcDbEntity* entity;
  bool kept = false;  // the entity that drew the part before, changed where it stands
};

// The fills of the block as it is, in role order, for a build that changes them where they
// stand: a fill colour pressed on many cells then makes no entities, only colours them. An
// old fill is taken only when it is what a new one would be but for its corners and colour.
class OldFills {
 public:
  OldFills(const std::vector<std::uint64_t>& roles, const std::vector<AcDbObjectId>& ids, AcDbObjectId layer,
           AcDbObjectId linetype)
      : m_roles(roles), m_ids(ids), m_layer(layer), m_linetype(linetype)
  {
  }

  // The old fill of the role, changed to the corners and colour given; null when there is
  // none to take. Roles are asked in ascending order.
  AcDbSolid* take(std::uint64_t role, const AcGePoint3d (&corners)[4], const AcCmColor& color)
  {
    m_at = static_cast<std::size_t>(std::lower_bound(m_roles.begin() + static_cast<std::ptrdiff_t>(m_at), m_roles.end(), role) -
                                    m_roles.begin());
    if (m_at == m_roles.size() || m_roles[m_at] != role)
      return nullptr;
    AcDbObject* object = dbinternal::peek(m_ids[m_at]);
    if (object == nullptr || object->isA() != AcDbSolid::desc() || object->isErased() || dbinternal::extrasOf(m_ids[m_at]))
      return nullptr;
    auto* fill = static_cast<AcDbSolid*>(object);
    static const AcDb::LineWeight newWeight = AcDbSolid().lineWeight();
    if (fill->layerId() != m_layer || fill->linetypeId() != m_linetype || fill->lineWeight() != newWeight)
      return nullptr;
    // Mostly only the colour differs; a fill that is already as it should be is left alone.
    bool moved = false;
    for (int k = 0; k < 4 && !moved; ++k) {
      AcGePoint3d corner;
      fill->getPointAt(k, corner);
      // Exactly, not within a tolerance: the file must hold what a new fill would.
      moved = corner.x != corners[k].x || corner.y != corners[k].y || corner.z != corners[k].z;
    }
    if (!moved && fill->color() == color)
      return AcDbObjectAccess::isOpen(fill) ? nullptr : fill;
    bool changed = AcDbObjectAccess::changeOwned(fill, [&] {
      if (moved)
        for (int k = 0; k < 4; ++k)
          fill->setPointAt(k, corners[k]);
      fill->setColor(color);
    });
    return changed ? fill : nullptr;
  }

 private:
  const std::vector<std::uint64_t>& m_roles;
  const std::vector<AcDbObjectId>& m_ids;
  AcDbObjectId m_layer, m_linetype;  // what a new fill takes
  std::size_t m_at = 0;
};

}  // namespace

// Builds the parts of a table's graphics: fills and contents of a range of cells, and whole
// grid lines.
class TableGraphicsBuilder {
 public:
  explicit TableGraphicsBuilder(const AcDbTable& table)
      : m_table(table), m_grid(table.m_grid), m_rows(m_grid.rows()), m_cols(m_grid.cols()), m_layout(m_grid),
        m_types(static_cast<std::size_t>(m_rows)), m_hm(table.GetHorizontalMargin()), m_vm(table.GetVerticalMargin())
  {
    for (int r = 0; r < m_rows; ++r)
      m_types[static_cast<std::size_t>(r)] = table.rowType(r);
  }

  CellRange everything() const { return {0, m_rows - 1, 0, m_cols - 1}; }

  // Fills, grid lines and contents of the cells in the range, in block order.
  void cells(const CellRange& range, std::vector<Built>& out)
  {
    fills(range, out);
    rowLines(range.rowMin, range.rowMax + 1, out);
    columnLines(range.colMin, range.colMax + 1, out);
    contents(range, out);
  }

  // With `old`, the fills the block has are changed where they stand when they can be.
  void fills(const CellRange& range, std::vector<Built>& out, OldFills* old = nullptr)
  {
    for (int r = range.rowMin; r <= range.rowMax; ++r)
      for (int c = range.colMin; c <= range.colMax; ++c) {
        if (!isShown(r, c) || valueOr<bool>(cellValue(r, c, CellProperty::BackgroundFillNone), true))
          continue;
        Box b = m_layout.box(m_table.regionOf(r, c));
        const AcGePoint3d corners[4] = {AcGePoint3d(b.x0, b.y0, 0), AcGePoint3d(b.x1, b.y0, 0),
                                        AcGePoint3d(b.x0, b.y1, 0), AcGePoint3d(b.x1, b.y1, 0)};
        AcCmColor color = valueOr<AcCmColor>(cellValue(r, c, CellProperty::BackgroundColor), AcCmColor());
        std::uint64_t role = roleOf(kFills, r, c);
        if (AcDbSolid* kept = old != nullptr ? old->take(role, corners, color) : nullptr) {
          out.push_back({role, kept, true});
          continue;
        }
        auto* fill = new AcDbSolid(corners[0], corners[1], corners[2], corners[3]);
        fill->setColor(color);
        out.push_back({role, fill});
      }
  }

  // The horizontal lines above rows first..last (the row count for the bottom line).
  void rowLines(int first, int last, std::vector<Built>& out)
  {
    emitRuns(
        first, last, m_cols,
        [&](int k, int c) -> std::optional<LineLook> {
          if (k > 0 && k < m_rows && sameRegion(m_grid, k - 1, c, k, c))
            return std::nullopt;
          return k < m_rows ? lookOf(k, c, 1) : lookOf(m_rows - 1, c, 4);
        },
        [&](int k, int from, int to, const LineLook& look) {
          double y = m_layout.y[static_cast<std::size_t>(k)];
          out.push_back({roleOf(kRowLines, k, from),
                         lineOf(AcGePoint3d(m_layout.x[static_cast<std::size_t>(from)], y, 0),
                                AcGePoint3d(m_layout.x[static_cast<std::size_t>(to)], y, 0), look)});
        });
  }

  // The vertical lines left of columns first..last (the column count for the right line).
  void columnLines(int first, int last, std::vector<Built>& out)
  {
    emitRuns(
        first, last, m_rows,
        [&](int k, int r) -> std::optional<LineLook> {
          if (k > 0 && k < m_cols && sameRegion(m_grid, r, k - 1, r, k))
            return std::nullopt;
          return k < m_cols ? lookOf(r, k, 8) : lookOf(r, m_cols - 1, 2);
        },
        [&](int k, int from, int to, const LineLook& look) {
          double x = m_layout.x[static_cast<std::size_t>(k)];
          out.push_back({roleOf(kColumnLines, k, from),
                         lineOf(AcGePoint3d(x, m_layout.y[static_cast<std::size_t>(from)], 0),
                                AcGePoint3d(x, m_layout.y[static_cast<std::size_t>(to)], 0), look)});
        });
  }

  void contents(const CellRange& range, std::vector<Built>& out)
  {
    for (int r = range.rowMin; r <= range.rowMax; ++r)
      for (int c = range.colMin; c <= range.colMax; ++c) {
        const dbtable::TableCell& cell = m_grid.cell(r, c);
        bool isBlock = cell.kind == AcDb::kBlockCell && cell.block && !cell.block->block.isNull();
        if ((!isBlock && cell.text.empty()) || !isShown(r, c))
          continue;
        Box b = m_layout.box(m_table.regionOf(r, c));
        Box inner{b.x0 + std::min(m_hm, (b.x1 - b.x0) / 2), b.y0 - std::min(m_vm, (b.y0 - b.y1) / 2),
                  b.x1 - std::min(m_hm, (b.x1 - b.x0) / 2), b.y1 + std::min(m_vm, (b.y0 - b.y1) / 2)};
        int alignment = std::clamp(valueOr<std::int32_t>(cellValue(r, c, CellProperty::Alignment), 0), 1, 9);
        AcDbEntity* entity = nullptr;
        if (isBlock) {
          entity = blockOf(m_table, r, c, inner, alignment);
        } else {
          TextLook look{valueOr<double>(cellValue(r, c, CellProperty::TextHeight), 0.0),
                        valueOr<AcCmColor>(cellValue(r, c, CellProperty::ContentColor), AcCmColor()),
                        valueOr<AcDbObjectId>(cellValue(r, c, CellProperty::TextStyle), AcDbObjectId::kNull)};
          entity = textOf(cell, look, inner, alignment);
        }
        out.push_back({roleOf(kContents, r, c), entity});
      }
  }

 private:
  bool isShown(int r, int c) const
  {
    const CellRange* m = m_grid.mergeAt(r, c);
    return m == nullptr || (m->rowMin == r && m->colMin == c);
  }
  AcDb::RowType type(int r) const { return m_types[static_cast<std::size_t>(r)]; }

  // What the style gives depends on the kind of row and on which outer edge a line is, so it
  // is asked once for each such kind rather than once for every cell: a large table has few
  // kinds and many cells. The key holds everything the style's answer depends on.
  template <typename Ask>
  const CellValue& remembered(std::uint32_t key, Ask ask)
  {
    auto [it, added] = m_styleValues.try_emplace(key);
    if (added)
      it->second = ask();
    return it->second;
  }
  CellValue cellValue(int r, int c, CellProperty property)
  {
    const dbtable::TableCell& cell = m_grid.cell(r, c);
    if ((cell.overrides & cellPropertyInfo(property).overrideBit) != 0)
      return AcDbTable::ownValue(cell, property);
    std::uint32_t key = static_cast<std::uint32_t>(property) << 8 | static_cast<std::uint32_t>(type(r));
    return remembered(key, [&] { return m_table.styleCellValue(r, property); });
  }
  CellValue edgeValue(int r, int c, int edge, EdgeAspect aspect)
  {
    CellProperty property = edgeProperty(aspect, edge);
    auto flag = aspect == EdgeAspect::Color        ? dbtable::kEdgeColor
                : aspect == EdgeAspect::LineWeight ? dbtable::kEdgeLineWeight
                                                   : dbtable::kEdgeVisibility;
    if ((m_grid.edge(r, c, edge).overrides & flag) != 0)
      return m_table.getCellProperty(r, c, property);
    std::uint32_t below = static_cast<std::uint32_t>(type(r + 1 < m_rows ? r + 1 : r));
    std::uint32_t key = 1u << 31 | static_cast<std::uint32_t>(property) << 16 | below << 8 |
                        static_cast<std::uint32_t>(type(r)) << 4 | (r == 0 ? 1u : 0u) | (r + 1 == m_rows ? 2u : 0u) |
                        (c == 0 ? 4u : 0u) | (c + 1 == m_cols ? 8u : 0u);
    return remembered(key, [&] { return m_table.styleEdgeValue(r, c, edge, flag); });
  }
  LineLook lookOf(int r, int c, int edge)
  {
    return LineLook{valueOr<bool>(edgeValue(r, c, edge, EdgeAspect::Visibility), true),
                    valueOr<AcCmColor>(edgeValue(r, c, edge, EdgeAspect::Color), AcCmColor()),
                    static_cast<AcDb::LineWeight>(
                        valueOr<std::int32_t>(edgeValue(r, c, edge, EdgeAspect::LineWeight), AcDb::kLnWtByBlock))};
  }

  const AcDbTable& m_table;
  const dbtable::TableGrid& m_grid;
  int m_rows, m_cols;
  Layout m_layout;
  std::vector<AcDb::RowType> m_types;
  double m_hm, m_vm;
  std::unordered_map<std::uint32_t, CellValue> m_styleValues;
};

void TableGraphics::build(const AcDbTable& table, std::vector<AcDbEntity*>& entities)
{
  TableGraphicsBuilder builder(table);
  std::vector<Built> built;
  builder.cells(builder.everything(), built);
  entities.reserve(entities.size() + built.size());
  for (const Built& b : built)
    entities.push_back(b.entity);
}

AcDbObjectId TableGraphics::currentBlock(const AcDbTable& table)
{
  if (table.m_graphicsStale || table.database() == nullptr || (table.isWriteEnabled() && table.isModified()))
    return AcDbObjectId::kNull;
  auto* block = dbinternal::peekAs<AcDbBlockTableRecord>(table.m_block);
  return block != nullptr && !block->isErased() ? table.m_block : AcDbObjectId::kNull;
}

AcDbObjectId TableGraphics::newGraphicsBlock(AcDbDatabase& db)
{
  auto* blocks = dbinternal::peekAs<AcDbBlockTable>(db.blockTableId());
  AcDbUndoPause derived;  // the graphics belong to their table, which undo restores
  AcDbObjectId id;
  if (blocks == nullptr)
    return id;
  auto* block = new AcDbBlockTableRecord;
  block->setName(L"*T");
  if (AcDbSymbolTableAccess::add(blocks, block, id, false) != Acad::eOk)
    delete block;
  return id;
}

std::deque<AcDbHandle> TableGraphics::handles(const AcDbTable& table)
{
  std::deque<AcDbHandle> handles;
  auto* block = dbinternal::peekAs<AcDbBlockTableRecord>(table.m_block);
  if (block == nullptr)
    return handles;
  for (const AcDbObjectId& id : block->entityIds()) {
    handles.push_back(id.handle());
    if (auto* ref = dbinternal::peekAs<AcDbBlockReference>(id)) {
      for (const AcDbObjectId& attribute : ref->attributeIds())
        handles.push_back(attribute.handle());
      if (const dbinternal::FileExtras* extras = dbinternal::extrasOf(id))
        handles.insert(handles.end(), extras->markers.begin(), extras->markers.end());
    }
  }
  return handles;
}

namespace {

// The range grown until no merged region lies partly outside it.
CellRange overMerges(const dbtable::TableGrid& grid, CellRange range)
{
  std::vector<CellRange> merges = grid.mergedRanges();
  for (bool grown = true; grown;) {
    grown = false;
    for (const CellRange& m : merges)
      if (m.overlaps(range) && !range.contains(m)) {
        range = {std::min(range.rowMin, m.rowMin), std::max(range.rowMax, m.rowMax), std::min(range.colMin, m.colMin),
                 std::max(range.colMax, m.colMax)};
        grown = true;
      }
  }
  return range;
}

// Whether the graphics made at edit count `since` hold for all but the cells the table noted:
// the style they took their defaults from has not changed since.
bool onlyCellsChanged(const AcDbTable& table, std::uint64_t since)
{
  return !dbinternal::changedSince(table.GetTableStyle().stub(), since);
}

using Handles = std::unordered_map<std::uint64_t, AcDbHandle>;

constexpr std::size_t kNoOld = static_cast<std::size_t>(-1);

// The handle each new entity takes: the one `preferred` gives its role (the handle it had
// before, when undo brings it back), else that of the old entity with the same role, else
// none yet. The old handles that no role keeps go to `pool`, in order, and into `gone` by
// role. Both lists are in role order. With `heirs`, each new entity that takes the handle of
// an old one there gets that old entity's place in `oldIds`, the others kNoOld.
std::vector<AcDbHandle> matchRoles(const std::vector<std::uint64_t>& oldRoles, const std::vector<AcDbObjectId>& oldIds,
                                   const std::vector<Built>& built, const Handles* preferred, std::deque<AcDbHandle>& pool,
                                   Handles& gone, std::vector<std::size_t>* heirs = nullptr)
{
  std::vector<AcDbHandle> handles(built.size());
  if (heirs != nullptr)
    heirs->assign(built.size(), kNoOld);
  auto preferredOf = [&](std::uint64_t role) {
    if (preferred == nullptr)
      return AcDbHandle();
    auto it = preferred->find(role);
    return it != preferred->end() ? it->second : AcDbHandle();
  };
  auto let = [&](std::size_t i) {
    AcDbHandle handle = oldIds[i].handle();
    pool.push_back(handle);
    gone.try_emplace(oldRoles[i], handle);
  };
  std::size_t i = 0, j = 0;
  while (i < oldRoles.size() || j < built.size()) {
    if (j == built.size() || (i < oldRoles.size() && oldRoles[i] < built[j].role)) {
      let(i++);
    } else if (i == oldRoles.size() || built[j].role < oldRoles[i]) {
      handles[j] = preferredOf(built[j].role);
      ++j;
    } else {
      AcDbHandle handle = preferredOf(built[j].role);
      if (handle.isNull() || handle == oldIds[i].handle()) {
        handles[j] = oldIds[i].handle();
        if (heirs != nullptr)
          (*heirs)[j] = i;
      } else {
        handles[j] = handle;
        let(i);
      }
      ++i;
      ++j;
    }
  }
  return handles;
}

// Adds a new graphics entity to the database as part of the block, without placing it in the
// block's list. Null when it could not be added (it is deleted then).
AcDbObjectId place(AcDbDatabase& db, AcDbBlockTableRecord* block, AcDbEntity* entity, AcDbHandle handle,
                   AcDbObjectId layerZero)
{
  if (!layerZero.isNull())
    entity->setLayer(layerZero);
  AcDbObjectId id;
  if (!handle.isNull() && db.getAcDbObjectId(id, false, handle) == Acad::eOk && dbinternal::peek(id) != nullptr)
    handle = AcDbHandle();  // taken by another: the next of the pool, or a new one
  if (AcDbBlockAccess::addAhead(block, entity, id, handle) != Acad::eOk) {
    delete entity;
    return AcDbObjectId::kNull;
  }
  // A reference with attributes is written with an end marker, which needs a handle too.
  if (auto* ref = AcDbBlockReference::cast(entity); ref && !ref->attributeIds().empty())
    dbinternal::makeExtras(id).markers = {AcDbDatabaseAccess::reserveHandle(db)};
  return id;
}

// The roles of the graphics.
std::unique_ptr<dbtable::GraphicsIndex> indexOf(const std::vector<Built>& built)
{
  auto index = std::make_unique<dbtable::GraphicsIndex>();
  index->roles.reserve(built.size());
  for (const Built& b : built) {
    index->showsBlocks = index->showsBlocks || AcDbBlockReference::cast(b.entity) != nullptr;
    index->roles.push_back(b.role);
  }
  return index;
}

// Builds again only the changed fills and contents and the grid lines along changed edges,
// and puts them in their places in the block: every other entity stays as it is, handle and
// all. Nothing is changed when a changed cell now shows a block (Whole: build it all) or when
// someone has one of the entities to replace open (Busy).
enum class Update { Done, Whole, Busy };
Update update(AcDbDatabase& db, AcDbBlockTableRecord* block, TableGraphicsBuilder& builder, const AcDbTable& table,
            dbtable::GraphicsIndex& index, const dbtable::ChangedParts& changed, const Handles* preferred, Handles& gone,
            AcDbObjectId layerZero)
{
  std::optional<CellRange> fills, contents;
  if (changed.fills)
    fills = overMerges(table.grid(), *changed.fills);
  if (changed.contents)
    contents = overMerges(table.grid(), *changed.contents);
  const std::optional<CellRange>& edges = changed.edges;
  std::vector<Built> built;
  if (fills) {
    // Undo that gives parts back with handles of their own has the old fills replaced; with
    // none to give back (the step changed fills where they stood), it colours them too.
    std::optional<OldFills> old;
    if (preferred == nullptr || preferred->empty())
      old.emplace(index.roles, AcDbBlockAccess::entityList(block), layerZero.isNull() ? db.clayer() : layerZero,
                  db.celtype());
    builder.fills(*fills, built, old ? &*old : nullptr);
  }
  if (edges) {
    builder.rowLines(edges->rowMin, edges->rowMax + 1, built);
    builder.columnLines(edges->colMin, edges->colMax + 1, built);
  }
  if (contents)
    builder.contents(*contents, built);
  // Fills changed where they stand stay: the block is then built whole, or again later.
  auto dropBuilt = [&] {
    for (const Built& b : built)
      if (!b.kept)
        delete b.entity;
  };
  if (std::any_of(built.begin(), built.end(), [](const Built& b) { return AcDbBlockReference::cast(b.entity); })) {
    dropBuilt();
    return Update::Whole;
  }

  // The roles the changes can touch, ascending: a row of fills at a time, whole grid lines,
  // a row of contents at a time.
  std::vector<std::pair<std::uint64_t, std::uint64_t>> spans;
  if (fills)
    for (int r = fills->rowMin; r <= fills->rowMax; ++r)
      spans.emplace_back(roleOf(kFills, r, fills->colMin), roleOf(kFills, r, fills->colMax));
  if (edges) {
    spans.emplace_back(roleOf(kRowLines, edges->rowMin, 0), roleOf(kRowLines, edges->rowMax + 1, kWholeLine));
    spans.emplace_back(roleOf(kColumnLines, edges->colMin, 0), roleOf(kColumnLines, edges->colMax + 1, kWholeLine));
  }
  if (contents)
    for (int r = contents->rowMin; r <= contents->rowMax; ++r)
      spans.emplace_back(roleOf(kContents, r, contents->colMin), roleOf(kContents, r, contents->colMax));

  std::vector<AcDbObjectId>& list = AcDbBlockAccess::entityList(block);
  std::vector<std::uint64_t>& roles = index.roles;
  struct Slice {
    std::size_t from, to;            // old entities in the list
    std::size_t builtFrom, builtTo;  // their replacements in `built`
  };
  std::vector<Slice> slices;
  std::vector<std::uint64_t> oldRoles;
  std::vector<AcDbObjectId> oldIds;
  bool sameCounts = true;
  std::size_t j = 0;
  for (auto [low, high] : spans) {
    std::size_t from = static_cast<std::size_t>(std::lower_bound(roles.begin(), roles.end(), low) - roles.begin());
    std::size_t to = static_cast<std::size_t>(std::upper_bound(roles.begin() + static_cast<std::ptrdiff_t>(from), roles.end(), high) - roles.begin());
    std::size_t builtFrom = j;
    while (j < built.size() && built[j].role <= high)
      ++j;
    slices.push_back({from, to, builtFrom, j});
    sameCounts = sameCounts && to - from == j - builtFrom;
    oldRoles.insert(oldRoles.end(), roles.begin() + static_cast<std::ptrdiff_t>(from), roles.begin() + static_cast<std::ptrdiff_t>(to));
    oldIds.insert(oldIds.end(), list.begin() + static_cast<std::ptrdiff_t>(from), list.begin() + static_cast<std::ptrdiff_t>(to));
  }

  for (const AcDbObjectId& id : oldIds)
    if (AcDbObject* entity = dbinternal::peek(id); entity && AcDbObjectAccess::isOpen(entity)) {
      dropBuilt();
      return Update::Busy;
    }
  std::deque<AcDbHandle>& pool = AcDbDatabaseAccess::handlePool(db);
  std::vector<std::size_t> heirs;
  std::vector<AcDbHandle> handles = matchRoles(oldRoles, oldIds, built, preferred, pool, gone, &heirs);
  // A part drawn again with its old handle takes the old entity's place in the database as it
  // is; only the entities that go are purged, and only new parts are looked up by handle.
  // Should a new part ask for the handle an heir keeps (undo giving back a handle that went on
  // to draw another part), the parts are placed as new, in order, as they always were. Only
  // undo asks, and then it changes no fill where it stands: a kept fill stays its own heir.
  std::unordered_set<std::uint64_t> asked;
  for (std::size_t k = 0; k < built.size(); ++k)
    if (heirs[k] == kNoOld && !handles[k].isNull())
      asked.insert(handles[k].value());
  if (!asked.empty() && std::any_of(heirs.begin(), heirs.end(), [&](std::size_t heir) {
        return heir != kNoOld && asked.count(oldIds[heir].handle().value()) != 0;
      }))
    for (std::size_t k = 0; k < built.size(); ++k)
      if (!built[k].kept)
        heirs[k] = kNoOld;
  std::vector<bool> inherited(oldIds.size());
  for (std::size_t heir : heirs)
    if (heir != kNoOld)
      inherited[heir] = true;
  for (std::size_t i = 0; i < oldIds.size(); ++i)
    if (!inherited[i])
      AcDbBlockAccess::purgeEntity(oldIds[i]);
  std::vector<AcDbObjectId> ids(built.size());
  for (std::size_t k = 0; k < built.size(); ++k) {
    if (built[k].kept) {
      ids[k] = oldIds[heirs[k]];
      continue;
    }
    AcDbObject* old = heirs[k] != kNoOld ? dbinternal::peek(oldIds[heirs[k]]) : nullptr;
    if (old == nullptr) {
      ids[k] = place(db, block, built[k].entity, handles[k], layerZero);
      continue;
    }
    ids[k] = oldIds[heirs[k]];
    if (!layerZero.isNull())
      built[k].entity->setLayer(layerZero);
    AcDbDatabaseAccess::replace(old, built[k].entity);
  }
  pool.clear();

  auto placed = [&](std::size_t k) { return !ids[k].isNull(); };
  if (sameCounts && std::all_of(ids.begin(), ids.end(), [](const AcDbObjectId& id) { return !id.isNull(); })) {
    for (const Slice& slice : slices)
      for (std::size_t k = 0; k < slice.to - slice.from; ++k) {
        list[slice.from + k] = ids[slice.builtFrom + k];
        roles[slice.from + k] = built[slice.builtFrom + k].role;
      }
  } else {
    // Entities come or go: the list is laid again, the slices' entities in place of the old.
    std::vector<AcDbObjectId> newList;
    std::vector<std::uint64_t> newRoles;
    std::size_t size = list.size() - oldIds.size() + built.size();
    newList.reserve(size);
    newRoles.reserve(size);
    std::size_t at = 0;
    for (const Slice& slice : slices) {
      newList.insert(newList.end(), list.begin() + static_cast<std::ptrdiff_t>(at), list.begin() + static_cast<std::ptrdiff_t>(slice.from));
      newRoles.insert(newRoles.end(), roles.begin() + static_cast<std::ptrdiff_t>(at), roles.begin() + static_cast<std::ptrdiff_t>(slice.from));
      for (std::size_t k = slice.builtFrom; k < slice.builtTo; ++k)
        if (placed(k)) {
          newList.push_back(ids[k]);
          newRoles.push_back(built[k].role);
        }
      at = slice.to;
    }
    newList.insert(newList.end(), list.begin() + static_cast<std::ptrdiff_t>(at), list.end());
    newRoles.insert(newRoles.end(), roles.begin() + static_cast<std::ptrdiff_t>(at), roles.end());
    list.swap(newList);
    roles.swap(newRoles);
  }
  AcDbBlockAccess::noteListChanged(block);
  return Update::Done;
}

}  // namespace

Acad::ErrorStatus TableGraphics::rebuild(AcDbTable& table, const std::deque<AcDbHandle>* reuse, Extent extent)
{
  return rebuildWith(table, reuse, extent, nullptr);
}

Acad::ErrorStatus TableGraphics::rebuildWith(AcDbTable& table, const std::deque<AcDbHandle>* reuse, Extent extent,
                                             const std::unordered_map<std::uint64_t, AcDbHandle>* preferred)
{
  AcDbDatabase* db = table.database();
  if (db == nullptr)
    return Acad::eNoDatabase;
  AcDbUndoPause derived;
  auto* block = dbinternal::peekAs<AcDbBlockTableRecord>(table.m_block);
  if (block == nullptr || block->isErased()) {
    table.m_block = newGraphicsBlock(*db);
    table.m_graphicsIndex.reset();
    block = dbinternal::peekAs<AcDbBlockTableRecord>(table.m_block);
    if (block == nullptr)
      return Acad::eNullObjectPointer;
  }
  // The index tells the parts of the block only while nobody else has changed its list.
  dbtable::GraphicsIndex* index = table.m_graphicsIndex.get();
  if (index != nullptr && index->roles.size() != block->entityIds().size()) {
    table.m_graphicsIndex.reset();
    index = nullptr;
  }
  bool partly = extent == Extent::ChangedCells && reuse == nullptr && index != nullptr && !index->showsBlocks &&
                !table.m_graphicsStale && !table.m_changed.all && onlyCellsChanged(table, index->builtAt);
  if (partly && !table.m_changed.any())
    return Acad::eOk;  // nothing the graphics show has changed
  auto busy = [&] {
    table.m_graphicsStale = true;
    return Acad::eWasOpenForRead;
  };
  AcDbObjectId layerZero;
  if (auto* layers = dbinternal::peekAs<AcDbLayerTable>(db->layerTableId()))
    layers->getAt(L"0", layerZero);
  TableGraphicsBuilder builder(table);
  Handles& gone = table.m_sinceKept.gone.byRole;
  Update done = partly ? update(*db, block, builder, table, *index, table.m_changed, preferred, gone, layerZero)
                       : Update::Whole;
  if (done == Update::Busy)
    return busy();
  if (done == Update::Whole) {
    for (const AcDbObjectId& id : block->entityIds())
      if (AcDbObject* entity = dbinternal::peek(id); entity && AcDbObjectAccess::isOpen(entity))
        return busy();
    std::vector<Built> built;
    builder.cells(builder.everything(), built);
    std::deque<AcDbHandle>& pool = AcDbDatabaseAccess::handlePool(*db);
    std::vector<AcDbHandle> handles(built.size());
    // Saving a table that did not change writes the same file again: the graphics keep their
    // handles, by the part of the table they draw or else in order.
    if (reuse == nullptr && index != nullptr) {
      handles = matchRoles(index->roles, block->entityIds(), built, preferred, pool, gone);
    } else {
      pool = reuse != nullptr ? *reuse : TableGraphics::handles(table);
      table.m_sinceKept.gone.known = false;
    }
    AcDbBlockAccess::clearEntities(block);
    std::vector<AcDbObjectId>& list = AcDbBlockAccess::entityList(block);
    list.reserve(built.size());
    bool complete = true;
    for (std::size_t k = 0; k < built.size(); ++k) {
      AcDbObjectId id = place(*db, block, built[k].entity, handles[k], layerZero);
      complete = complete && !id.isNull();
      if (!id.isNull())
        list.push_back(id);
    }
    pool.clear();
    AcDbBlockAccess::noteListChanged(block);
    table.m_graphicsIndex = complete ? indexOf(built) : nullptr;
  }
  table.m_changed = {};
  table.m_graphicsStale = false;
  if (table.m_graphicsIndex)
    table.m_graphicsIndex->builtAt = dbinternal::editCount();
  return Acad::eOk;
}

void TableGraphics::keptForUndo(AcDbTable& table) { table.m_sinceKept = {}; }

bool TableGraphics::undoNeedsHandles(const AcDbTable& table)
{
  auto* block = dbinternal::peekAs<AcDbBlockTableRecord>(table.m_block);
  return table.m_graphicsIndex == nullptr || table.m_graphicsStale || block == nullptr ||
         table.m_graphicsIndex->roles.size() != block->entityIds().size();
}

void TableGraphics::handOver(AcDbTable& incoming, AcDbTable& outgoing)
{
  incoming.m_graphicsIndex = std::move(outgoing.m_graphicsIndex);
  incoming.m_graphicsStale = outgoing.m_graphicsStale;
}

void TableGraphics::restore(AcDbTable& incoming, AcDbTable& outgoing, bool undoing, const std::deque<AcDbHandle>& handles)
{
  // What differs between the two is what changed after the older of them was kept. The
  // handles of the parts coming back: noted when the incoming table went, or, for a step
  // never taken back before, as the step made its parts go.
  dbtable::ChangedParts parts = undoing ? outgoing.m_sinceKept.parts : incoming.m_sinceKept.parts;
  const dbtable::GoneHandles* back = incoming.m_returning ? &*incoming.m_returning
                                     : undoing            ? &outgoing.m_sinceKept.gone
                                                          : nullptr;
  bool known = back != nullptr && back->known && !undoNeedsHandles(outgoing) && incoming.m_block == outgoing.m_block;
  Handles preferred = back != nullptr ? back->byRole : Handles();
  dbtable::ChangesSinceKept kept = std::move(incoming.m_sinceKept);
  incoming.m_sinceKept = {};
  incoming.m_returning.reset();
  if (known) {
    incoming.m_graphicsIndex = std::move(outgoing.m_graphicsIndex);
    incoming.m_changed = parts;
    incoming.m_graphicsStale = false;
    rebuildWith(incoming, nullptr, Extent::ChangedCells, &preferred);
  } else {
    incoming.m_graphicsIndex.reset();
    rebuildWith(incoming, &handles, Extent::Everything, nullptr);
  }
  // What went now comes back when the step is taken back the other way.
  outgoing.m_returning = std::move(incoming.m_sinceKept.gone);
  incoming.m_sinceKept = std::move(kept);
}
