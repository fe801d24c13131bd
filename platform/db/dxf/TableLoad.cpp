// Tables read from a file: cell records of the 2007 form (the value in a CELL_VALUE block),
// of the 2004 form (the text in the record) and of later generations (which keep the 2007
// records). Cell properties and their override flags go through the one list of them,
// kCellProperties. The table's own graphics block is rebuilt from its content before every
// save, so other programs show what the table holds.

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>

#include "db/dict/AcDbTableStyle.h"
#include "db/dxf/DxfMappings.h"
#include "db/entity/AcDbAttributeDefinition.h"
#include "db/internal/ObjectAccess.h"
#include "db/internal/Stub.h"
#include "db/internal/TableAccess.h"
#include "db/symtab/AcDbBlockTableRecord.h"
#include "db/symtab/AcDbTextStyleTable.h"
#include "db/table/AcDbTable.h"

namespace dxf {

namespace {

// Override flags of a cell that name no property here (later generations set a bit for
// cells with content).
constexpr std::uint32_t kKnownCellBits = 0x3FFFF;

// A merge span from the file, no larger than a table can be (the table cuts it to itself later).
int spanOf(long long value) { return static_cast<int>(std::clamp<long long>(value, 0, 1'000'000)); }

// ---- What a file gives ----------------------------------------------------------------------

struct CellData {
  int kind = 1;
  int mergeWidth = 1, mergeHeight = 1;
  bool autoFit = false;
  std::uint32_t overrides = 0;
  double rotation = 0;
  std::wstring text;
  std::shared_ptr<dbtable::KeptCellValue> keptValue;
  AcDbObjectId block;
  double blockScale = 1;
  std::vector<std::pair<AcDbObjectId, std::wstring>> attributes;
  std::vector<std::pair<CellProperty, Tag>> properties;
};

struct TableData {
  int rows = 0, cols = 0;
  AcDbObjectId style;
  std::uint32_t tableOverrides = 0;
  double horzMargin = -1, vertMargin = -1;
  dbtable::KeptTableOverrides kept;
  std::vector<double> heights, widths;
  std::vector<CellData> cells;
};

const CellPropertyInfo* propertyByCode(int code)
{
  for (const CellPropertyInfo& info : kCellProperties)
    if (info.groupCode == code)
      return &info;
  return nullptr;
}

// The value of a property as a tag gives it.
std::optional<CellValue> valueOf(Loader& loader, const CellPropertyInfo& info, const Tag& tag)
{
  switch (info.kind) {
  case CellValueKind::Integer: return CellValue(static_cast<std::int32_t>(loader.integer(tag, 0)));
  case CellValueKind::Real: return CellValue(loader.real(tag, 0));
  case CellValueKind::Flag: return CellValue(loader.integer(tag, 0) != 0);
  case CellValueKind::Color: return CellValue(indexColor(loader.integer(tag, 256)));
  case CellValueKind::ObjectId: {
    AcDbObjectId style = loader.textStyle(loader.wide(tag));
    if (style.isNull())
      return std::nullopt;
    return CellValue(style);
  }
  }
  return std::nullopt;
}

// Reads a CELL_VALUE block from `i` (at its 301 tag) to its 304 tag.
void readCellValue(Loader& loader, const std::vector<Tag>& tags, std::size_t& i, CellData& cell)
{
  auto kept = std::make_shared<dbtable::KeptCellValue>();
  long long dataType = 0;
  std::wstring string, display;
  bool plain = true;
  for (++i; i < tags.size() && tags[i].code != 304; ++i) {
    const Tag& tag = tags[i];
    loader.keep(kept->tags, tag);
    switch (tag.code) {
    case 90: dataType = loader.integer(tag, 0); break;
    case 1:
    case 2:
    case 3: string += loader.wide(tag); break;
    case 302: display = loader.wide(tag); break;
    case 300: plain = plain && tag.value.empty(); break;
    case 93:
    case 94: break;
    default: plain = false; break;
    }
  }
  plain = plain && (dataType == 4 || dataType == 0);
  cell.text = plain || display.empty() ? string : display;
  if (!plain && cell.kind == 1) {
    kept->text = cell.text;
    cell.keptValue = std::move(kept);
  }
}

// Whether a tag may belong to the cell that is being read: its content or one of its
// properties (each once).
bool belongsToCell(const Tag& tag, const CellData& cell, std::uint32_t& seen)
{
  switch (tag.code) {
  case 1:
  case 2:
  case 3:
  case 340:
  case 144:
  case 179:
  case 331:
  case 300:
  case 344:
  case 92:
  case 301: return true;
  default: break;
  }
  const CellPropertyInfo* info = propertyByCode(tag.code);
  if (info == nullptr || (seen & info->overrideBit))
    return false;
  seen |= info->overrideBit;
  return true;
}

// Reads one cell record from `i` (at its 171 tag); `last` tells that the table's own data
// may follow it.
void readCell(Loader& loader, const std::vector<Tag>& tags, std::size_t& i, bool last, CellData& cell)
{
  cell.kind = static_cast<int>(loader.integer(tags[i], 1));
  std::uint32_t seen = 0;
  std::wstring chunks;
  AcDbObjectId pendingDefinition;
  for (++i; i < tags.size() && tags[i].code != 171; ++i) {
    const Tag& tag = tags[i];
    switch (tag.code) {
    case 172:
    case 173:
    case 178: continue;  // edge flags and the merged flag follow from the grid
    case 174: cell.autoFit = loader.integer(tag, 0) != 0; continue;
    case 175: cell.mergeWidth = spanOf(loader.integer(tag, 1)); continue;
    case 176: cell.mergeHeight = spanOf(loader.integer(tag, 1)); continue;
    case 177:
    case 91: cell.overrides = static_cast<std::uint32_t>(loader.integer(tag, 0)) & kKnownCellBits; continue;
    case 145: cell.rotation = loader.real(tag, 0); continue;
    default: break;
    }
    if (last && !belongsToCell(tag, cell, seen))
      return;
    switch (tag.code) {
    case 2:
    case 3: chunks += loader.wide(tag); break;
    case 1:
      cell.text = chunks + loader.wide(tag);
      chunks.clear();
      break;
    case 340: cell.block = loader.reference(tag.value); break;
    case 144: cell.blockScale = loader.real(tag, 1); break;
    case 331: pendingDefinition = loader.reference(tag.value); break;
    case 300:
      if (!pendingDefinition.isNull())
        cell.attributes.emplace_back(pendingDefinition, loader.wide(tag));
      pendingDefinition = AcDbObjectId::kNull;
      break;
    case 301:
      readCellValue(loader, tags, i, cell);
      if (last)
        return void(++i);
      break;
    default:
      if (const CellPropertyInfo* info = propertyByCode(tag.code))
        cell.properties.emplace_back(info->property, tag);
      break;
    }
  }
}

// Reads the AcDbTable part; false when it makes no table the database can hold.
bool readTableData(Loader& loader, const std::vector<Tag>& tags, TableData& data, std::string& why)
{
  std::size_t i = 0;
  // Table-wide values the table writes itself come once, first; the rest is kept. The sizes
  // and cells are not kept: they come back as the table holds them.
  std::vector<int> seen;
  auto first = [&](int code) {
    if (std::find(seen.begin(), seen.end(), code) != seen.end())
      return false;
    seen.push_back(code);
    return true;
  };
  auto keepTableTag = [&](const Tag& tag) {
    if (tag.code == 141 || tag.code == 142 || tag.code == 171)
      loader.repaired("a table has row, column or cell data outside its place; it is left out");
    else
      loader.keep(data.kept.tags, tag);
  };
  for (; i < tags.size() && tags[i].code != 141 && tags[i].code != 142 && tags[i].code != 171; ++i) {
    const Tag& tag = tags[i];
    auto flag = [&] { return static_cast<std::uint32_t>(loader.integer(tag, 0)); };
    bool once = first(tag.code);
    if (!once && (tag.code == 40 || tag.code == 41)) {
      // Kept, a repeated margin would take the first one's place once a save leaves that out.
      loader.repaired("group " + std::to_string(tag.code) + " repeats; the first is used");
      continue;
    }
    switch (once ? tag.code : -1) {
    case 342: data.style = loader.reference(tag.value); break;
    case 90: break;  // the table value flag: written as files have it
    case 91: data.rows = static_cast<int>(loader.integer(tag, 0)); break;
    case 92: data.cols = static_cast<int>(loader.integer(tag, 0)); break;
    case 93: data.tableOverrides = flag(); break;
    case 94: data.kept.borderColors = flag(); break;
    case 95: data.kept.borderWeights = flag(); break;
    case 96: data.kept.borderVisibility = flag(); break;
    case 280:
      if (std::find(seen.begin(), seen.end(), 91) != seen.end())
        keepTableTag(tag);
      break;  // before the sizes: the version of the table data in later generations
    case 40: data.horzMargin = loader.real(tag, -1); break;
    case 41: data.vertMargin = loader.real(tag, -1); break;
    default: keepTableTag(tag); break;
    }
  }
  if (data.rows < 1 || data.cols < 1 || data.rows > 1'000'000 || data.cols > 1'000'000) {
    why = "it has " + std::to_string(data.rows) + " rows and " + std::to_string(data.cols) + " columns";
    return false;
  }
  std::size_t cellRecords = 0;
  for (std::size_t k = i; k < tags.size(); ++k)
    cellRecords += tags[k].code == 171;
  auto cells = static_cast<std::size_t>(data.rows) * static_cast<std::size_t>(data.cols);
  if (cellRecords < cells) {
    why = "it has " + std::to_string(cellRecords) + " cell records for " + std::to_string(cells) + " cells";
    return false;
  }
  for (; i < tags.size() && tags[i].code != 171; ++i) {
    if (tags[i].code == 141)
      data.heights.push_back(loader.real(tags[i], 0));
    else if (tags[i].code == 142)
      data.widths.push_back(loader.real(tags[i], 0));
    else
      keepTableTag(tags[i]);
  }
  data.cells.resize(cells);
  for (std::size_t c = 0; c < cells && i < tags.size(); ++c)
    readCell(loader, tags, i, c + 1 == cells, data.cells[c]);
  for (; i < tags.size(); ++i) {
    if (tags[i].code == 40)
      data.horzMargin = loader.real(tags[i], -1);
    else if (tags[i].code == 41)
      data.vertMargin = loader.real(tags[i], -1);
    else
      keepTableTag(tags[i]);
  }
  return true;
}

bool validLength(double v) { return v > 0 && std::isfinite(v); }

// Gives the table (in the database, closed) what the file gave it, once everything it
// refers to is read.
void applyTableData(Loader& loader, AcDbTable& table, const TableData& data)
{
  AcDbObjectAccess::changeOwned(&table, [&] {
    double firstHeight = data.heights.empty() || !validLength(data.heights[0]) ? 1 : data.heights[0];
    double firstWidth = data.widths.empty() || !validLength(data.widths[0]) ? 1 : data.widths[0];
    table.setSize(data.rows, data.cols, firstHeight, firstWidth);
    for (int r = 0; r < data.rows && static_cast<std::size_t>(r) < data.heights.size(); ++r)
      if (table.PutRowHeight(r, data.heights[static_cast<std::size_t>(r)]) != Acad::eOk)
        loader.repaired("a table row has the height " + formatReal(data.heights[static_cast<std::size_t>(r)]));
    for (int c = 0; c < data.cols && static_cast<std::size_t>(c) < data.widths.size(); ++c)
      if (table.PutColumnWidth(c, data.widths[static_cast<std::size_t>(c)]) != Acad::eOk)
        loader.repaired("a table column has the width " + formatReal(data.widths[static_cast<std::size_t>(c)]));
    if (!data.style.isNull() && table.PutTableStyle(data.style) != Acad::eOk)
      loader.repaired("a table names a table style that is not one; it takes the drawing's");
    AcDbTableAccess::setMargins(table, data.horzMargin >= 0 ? data.horzMargin : 0.06,
                                data.vertMargin >= 0 ? data.vertMargin : 0.06);
    AcDbTableAccess::setTableOverrides(table, data.tableOverrides);
    AcDbTableAccess::kept(table) = data.kept;

    for (int r = 0; r < data.rows; ++r)
      for (int c = 0; c < data.cols; ++c) {
        const CellData& cell = data.cells[static_cast<std::size_t>(r * data.cols + c)];
        if (cell.mergeWidth > 1 || cell.mergeHeight > 1) {
          // In long long: a span as large as an int holds would overflow added to the place.
          int rowMax = static_cast<int>(std::min<long long>(data.rows - 1, r + std::max(cell.mergeHeight, 1) - 1LL));
          int colMax = static_cast<int>(std::min<long long>(data.cols - 1, c + std::max(cell.mergeWidth, 1) - 1LL));
          // A range that starts inside another is not tried: trying would cost its whole area.
          int ignored[4];
          bool inside = table.GetJoinedRange(r, c, ignored[0], ignored[1], ignored[2], ignored[3]);
          if ((rowMax > r || colMax > c) && (inside || table.JoinRange(r, rowMax, c, colMax) != Acad::eOk))
            loader.repaired("a merged range of a table overlaps another; it is left unmerged");
        }
        auto* shown = dbinternal::peekAs<AcDbBlockTableRecord>(cell.block);
        if (cell.kind == 2 && shown != nullptr && !shown->isLayout() && cell.block != table.ownerId() &&
            cell.block != AcDbTableAccess::graphicsBlock(table)) {
          // Whatever block the file shows (anonymous ones too, which commands do not offer).
          dbtable::TableCell& target = AcDbTableAccess::grid(table).cell(r, c);
          target.kind = AcDb::kBlockCell;
          target.text.clear();
          target.block = dbtable::BlockContent{cell.block, validLength(cell.blockScale) ? cell.blockScale : 1.0,
                                               cell.autoFit, {}};
          for (const auto& [definition, value] : cell.attributes)
            table.PutCellBlockAttributeText(r, c, definition, value.c_str());
        } else {
          if (cell.kind == 2)
            loader.repaired("a table cell shows something that is no block; it is left empty");
          table.PutCellText(r, c, cell.text.c_str());
          AcDbTableAccess::grid(table).cell(r, c).keptValue = cell.keptValue;
        }
        if (cell.rotation != 0)
          table.PutCellBlockRotation(r, c, cell.rotation);
        std::uint32_t given = 0;
        for (const auto& [property, tag] : cell.properties) {
          const CellPropertyInfo& info = cellPropertyInfo(property);
          std::optional<CellValue> value = valueOf(loader, info, tag);
          if (value && table.setCellProperty(r, c, property, *value) == Acad::eOk)
            given |= info.overrideBit;
        }
        // Files flag a shown grid line without writing its value.
        for (const CellPropertyInfo& info : kCellProperties)
          if ((cell.overrides & info.overrideBit) && !(given & info.overrideBit) && info.edge != 0 &&
              edgeAspect(info.property) == EdgeAspect::Visibility &&
              !table.isCellPropertyOverridden(r, c, info.property))
            table.setCellProperty(r, c, info.property, true);
      }
    AcDbTableAccess::setAsRead(table, true);
  });
}

// The table's rotation in its plane from the direction of its x axis.
double rotationFrom(const AcGeVector3d& direction, const AcGeVector3d& normal)
{
  AcGeVector3d z = normal.normal();
  AcGeVector3d x = z.isParallelTo(AcGeVector3d::kZAxis) ? AcGeVector3d::kXAxis * (z.z < 0 ? -1.0 : 1.0)
                                                        : AcGeVector3d::kZAxis.crossProduct(z).normal();
  AcGeVector3d y = z.crossProduct(x);
  return std::atan2(direction.dotProduct(y), direction.dotProduct(x));
}

}  // namespace

// The common entity part is read by the entity mappings; loadEntity hands tables here.
AcDbObjectId loadTableEntity(Loader& loader, const EntityRecord& record, AcDbBlockTableRecord* block)
{
  const ObjectTags& tags = record.tags;
  // Split the body: the table's own data apart, everything else read as a reference is.
  std::vector<Tag> tableTags;
  ObjectTags rest = tags;
  rest.body.clear();
  std::string_view subclass;
  PointReader position(10), normal(210), direction(11);
  normal.z = 1;
  direction.x = 1;
  std::wstring blockName;
  AcDbObjectId graphics;
  bool graphicsNamed = false;  // a repeat is kept with the table's other data, as a save writes it
  bool inCells = false;
  for (const Tag& tag : tags.body) {
    if (tag.code == 100) {
      subclass = tag.value;
      if (subclass != "AcDbTable")
        rest.body.push_back(tag);
      continue;
    }
    if (subclass == "AcDbTable") {
      // The graphics block and the direction come before the sizes; cell values have points too.
      inCells = inCells || tag.code == 141 || tag.code == 142 || tag.code == 171;
      if (!inCells && tag.code == 343 && !graphicsNamed) {
        graphics = loader.reference(tag.value);
        graphicsNamed = true;
      }
      else if (inCells || direction.has(tag.code) || !direction.take(loader, tag))
        tableTags.push_back(tag);  // a repeat too: a save writes what is kept after the direction
      continue;
    }
    // Unmarked data is the reference's: a save writes what is kept of it there.
    if (subclass == "AcDbBlockReference" || subclass.empty()) {
      if (tag.code == 2)
        blockName = loader.wide(tag);
      else if (!position.take(loader, tag) && !normal.take(loader, tag))
        rest.body.push_back(tag);
      continue;
    }
    // Proxy graphics show the table as it was; the rebuilt block takes their place.
    if (subclass == "AcDbEntity" && (tag.code == 92 || tag.code == 160 || tag.code == 310))
      continue;
    rest.body.push_back(tag);
  }

  auto data = std::make_shared<TableData>();
  std::string why;
  if (!readTableData(loader, tableTags, *data, why)) {
    loader.repaired("a table is kept as it was read: " + why);
    return loadForeignEntity(loader, record, block);
  }

  auto* table = new AcDbTable;
  table->setLayer(loader.layer(L"0"));
  BodyReader body(loader, "AcDbBlockReference");
  body.read(rest.body, [&](std::string_view sub, const Tag& tag) {
    return (sub.empty() || sub == "AcDbEntity") && takeEntityCommon(loader, *table, tag);
  });
  table->setPosition(position.point());
  table->setNormal(normal.point().asVector());
  table->setRotation(rotationFrom(direction.point().asVector(), table->normal()));
  // The graphics block: the one code 343 names, else the one named by code 2.
  auto* graphicsBlock = dbinternal::peekAs<AcDbBlockTableRecord>(graphics);
  if (graphicsBlock == nullptr)
    graphics = loader.block(blockName);
  if (!graphics.isNull() && loader.claimGraphicsBlock(graphics))
    table->setBlockTableRecord(graphics);
  AcDbObjectId id = loader.addEntity(block, table, tags.handle);
  if (id.isNull())
    return id;
  // A table without one was given a new block, which no later table may name as its own.
  loader.claimGraphicsBlock(AcDbTableAccess::graphicsBlock(*table));
  body.finish(id);
  loader.keepExtras(tags, id);
  loader.atEnd([&loader, id, data] {
    if (auto* added = dbinternal::peekAs<AcDbTable>(id))
      applyTableData(loader, *added, *data);
  });
  return id;
}

}  // namespace dxf
