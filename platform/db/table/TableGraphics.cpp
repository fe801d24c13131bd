#include "db/table/TableGraphics.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <unordered_map>

#include "db/AcDbDatabase.h"
#include "db/AcDbUndoRecord.h"
#include "db/entity/AcDbAttributeDefinition.h"
#include "db/entity/AcDbLine.h"
#include "db/entity/AcDbMText.h"
#include "db/entity/AcDbSolid.h"
#include "db/internal/BlockShapes.h"
#include "db/internal/DatabaseAccess.h"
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

// Runs of visible segments along each grid line. `across` lines (count + 1 of them) each have
// `along` segments; `look(k, i)` gives segment i of line k, or nothing inside a merged region.
template <typename Look, typename Emit>
void emitRuns(int across, int along, Look look, Emit emit)
{
  for (int k = 0; k <= across; ++k) {
    int i = 0;
    // Each segment is looked at once: the one that ends a run begins the next.
    std::optional<LineLook> first = along > 0 ? look(k, 0) : std::nullopt;
    while (i < along) {
      if (!first || !first->visible) {
        if (++i < along)
          first = look(k, i);
        continue;
      }
      int end = i + 1;
      std::optional<LineLook> next;
      while (end < along) {
        next = look(k, end);
        if (!next || !next->sameAs(*first))
          break;
        ++end;
      }
      emit(k, i, end, *first);
      i = end;
      first = std::move(next);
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

}  // namespace

void TableGraphics::build(const AcDbTable& table, std::vector<AcDbEntity*>& entities)
{
  const dbtable::TableGrid& grid = table.m_grid;
  int rows = grid.rows(), cols = grid.cols();
  Layout layout(grid);
  auto isShown = [&](int r, int c) {
    const CellRange* m = grid.mergeAt(r, c);
    return m == nullptr || (m->rowMin == r && m->colMin == c);
  };

  // What the style gives depends on the kind of row and on which outer edge a line is, so it is
  // asked once for each such kind rather than once for every cell: a large table has few kinds
  // and many cells. The key holds everything the style's answer depends on.
  std::vector<AcDb::RowType> types(static_cast<std::size_t>(rows));
  for (int r = 0; r < rows; ++r)
    types[static_cast<std::size_t>(r)] = table.rowType(r);
  std::unordered_map<std::uint32_t, CellValue> styleValues;
  auto remembered = [&](std::uint32_t key, auto ask) -> const CellValue& {
    auto [it, added] = styleValues.try_emplace(key);
    if (added)
      it->second = ask();
    return it->second;
  };
  auto cellValue = [&](int r, int c, CellProperty property) -> CellValue {
    if ((grid.cell(r, c).overrides & cellPropertyInfo(property).overrideBit) != 0)
      return table.getCellProperty(r, c, property);
    std::uint32_t key = static_cast<std::uint32_t>(property) << 8 | static_cast<std::uint32_t>(types[static_cast<std::size_t>(r)]);
    return remembered(key, [&] { return table.styleCellValue(r, property); });
  };
  auto edgeValue = [&](int r, int c, int edge, EdgeAspect aspect) -> CellValue {
    CellProperty property = edgeProperty(aspect, edge);
    auto flag = aspect == EdgeAspect::Color        ? dbtable::kEdgeColor
                : aspect == EdgeAspect::LineWeight ? dbtable::kEdgeLineWeight
                                                   : dbtable::kEdgeVisibility;
    if ((grid.edge(r, c, edge).overrides & flag) != 0)
      return table.getCellProperty(r, c, property);
    std::uint32_t below = static_cast<std::uint32_t>(types[static_cast<std::size_t>(r + 1 < rows ? r + 1 : r)]);
    std::uint32_t key = 1u << 31 | static_cast<std::uint32_t>(property) << 16 | below << 8 |
                        static_cast<std::uint32_t>(types[static_cast<std::size_t>(r)]) << 4 |
                        (r == 0 ? 1u : 0u) | (r + 1 == rows ? 2u : 0u) | (c == 0 ? 4u : 0u) | (c + 1 == cols ? 8u : 0u);
    return remembered(key, [&] { return table.styleEdgeValue(r, c, edge, flag); });
  };
  auto lookOf = [&](int r, int c, int edge) {
    return LineLook{valueOr<bool>(edgeValue(r, c, edge, EdgeAspect::Visibility), true),
                    valueOr<AcCmColor>(edgeValue(r, c, edge, EdgeAspect::Color), AcCmColor()),
                    static_cast<AcDb::LineWeight>(valueOr<std::int32_t>(
                        edgeValue(r, c, edge, EdgeAspect::LineWeight), AcDb::kLnWtByBlock))};
  };

  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < cols; ++c) {
      if (!isShown(r, c) || valueOr<bool>(cellValue(r, c, CellProperty::BackgroundFillNone), true))
        continue;
      Box b = layout.box(table.regionOf(r, c));
      auto* fill = new AcDbSolid(AcGePoint3d(b.x0, b.y0, 0), AcGePoint3d(b.x1, b.y0, 0), AcGePoint3d(b.x0, b.y1, 0),
                                 AcGePoint3d(b.x1, b.y1, 0));
      fill->setColor(valueOr<AcCmColor>(cellValue(r, c, CellProperty::BackgroundColor), AcCmColor()));
      entities.push_back(fill);
    }

  emitRuns(
      rows, cols,
      [&](int k, int c) -> std::optional<LineLook> {
        if (k > 0 && k < rows && sameRegion(grid, k - 1, c, k, c))
          return std::nullopt;
        return k < rows ? lookOf(k, c, 1) : lookOf(rows - 1, c, 4);
      },
      [&](int k, int from, int to, const LineLook& look) {
        double y = layout.y[static_cast<std::size_t>(k)];
        entities.push_back(lineOf(AcGePoint3d(layout.x[static_cast<std::size_t>(from)], y, 0),
                                  AcGePoint3d(layout.x[static_cast<std::size_t>(to)], y, 0), look));
      });
  emitRuns(
      cols, rows,
      [&](int k, int r) -> std::optional<LineLook> {
        if (k > 0 && k < cols && sameRegion(grid, r, k - 1, r, k))
          return std::nullopt;
        return k < cols ? lookOf(r, k, 8) : lookOf(r, cols - 1, 2);
      },
      [&](int k, int from, int to, const LineLook& look) {
        double x = layout.x[static_cast<std::size_t>(k)];
        entities.push_back(lineOf(AcGePoint3d(x, layout.y[static_cast<std::size_t>(from)], 0),
                                  AcGePoint3d(x, layout.y[static_cast<std::size_t>(to)], 0), look));
      });

  double hm = table.GetHorizontalMargin(), vm = table.GetVerticalMargin();
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < cols; ++c) {
      const dbtable::TableCell& cell = grid.cell(r, c);
      bool isBlock = cell.kind == AcDb::kBlockCell && cell.block && !cell.block->block.isNull();
      if ((!isBlock && cell.text.empty()) || !isShown(r, c))
        continue;
      Box b = layout.box(table.regionOf(r, c));
      Box inner{b.x0 + std::min(hm, (b.x1 - b.x0) / 2), b.y0 - std::min(vm, (b.y0 - b.y1) / 2),
                b.x1 - std::min(hm, (b.x1 - b.x0) / 2), b.y1 + std::min(vm, (b.y0 - b.y1) / 2)};
      int alignment = std::clamp(valueOr<std::int32_t>(cellValue(r, c, CellProperty::Alignment), 0), 1, 9);
      if (isBlock) {
        entities.push_back(blockOf(table, r, c, inner, alignment));
        continue;
      }
      TextLook look{valueOr<double>(cellValue(r, c, CellProperty::TextHeight), 0.0),
                    valueOr<AcCmColor>(cellValue(r, c, CellProperty::ContentColor), AcCmColor()),
                    valueOr<AcDbObjectId>(cellValue(r, c, CellProperty::TextStyle), AcDbObjectId::kNull)};
      entities.push_back(textOf(cell, look, inner, alignment));
    }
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

Acad::ErrorStatus TableGraphics::rebuild(AcDbTable& table, const std::deque<AcDbHandle>* reuse)
{
  AcDbDatabase* db = table.database();
  if (db == nullptr)
    return Acad::eNoDatabase;
  AcDbUndoPause derived;
  auto* block = dbinternal::peekAs<AcDbBlockTableRecord>(table.m_block);
  if (block == nullptr || block->isErased()) {
    table.m_block = newGraphicsBlock(*db);
    block = dbinternal::peekAs<AcDbBlockTableRecord>(table.m_block);
    if (block == nullptr)
      return Acad::eNullObjectPointer;
  }
  for (const AcDbObjectId& id : block->entityIds())
    if (AcDbObject* entity = dbinternal::peek(id); entity && AcDbObjectAccess::isOpen(entity)) {
      table.m_graphicsStale = true;
      return Acad::eWasOpenForRead;
    }
  // The new graphics take the handles of the old ones in order, so that saving a table that
  // did not change writes the same file again.
  std::deque<AcDbHandle>& pool = AcDbDatabaseAccess::handlePool(*db);
  pool = reuse != nullptr ? *reuse : handles(table);
  AcDbBlockAccess::clearEntities(block);
  AcDbObjectId layerZero;
  if (auto* layers = dbinternal::peekAs<AcDbLayerTable>(db->layerTableId()))
    layers->getAt(L"0", layerZero);
  std::vector<AcDbEntity*> entities;
  build(table, entities);
  for (AcDbEntity* entity : entities) {
    if (!layerZero.isNull())
      entity->setLayer(layerZero);
    AcDbObjectId id;
    if (AcDbBlockAccess::addEntity(block, entity, id) != Acad::eOk) {
      delete entity;
      continue;
    }
    // A reference with attributes is written with an end marker, which needs a handle too.
    if (auto* ref = AcDbBlockReference::cast(entity); ref && !ref->attributeIds().empty())
      dbinternal::makeExtras(id).markers = {AcDbDatabaseAccess::reserveHandle(*db)};
  }
  pool.clear();
  table.m_graphicsStale = false;
  return Acad::eOk;
}
