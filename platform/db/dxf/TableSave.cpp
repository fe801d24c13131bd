// Tables written to a file: the 2007 form, with each cell record's value in a CELL_VALUE
// block; cell properties and their override flags go through kCellProperties, the
// table-wide ones through kTableProperties.

#include "db/dxf/DxfMappings.h"
#include "db/internal/Stub.h"
#include "db/internal/TableAccess.h"
#include "db/table/AcDbTable.h"

namespace dxf {

namespace {

std::string colorValue(const AcCmColor& color) { return std::to_string(color.colorIndex()); }

// The alternative held in the value must match info.kind, since std::get throws on any other. The
// kinds mirror valueOf on the reading side.
void writeProperty(Saver& saver, const CellPropertyInfo& info, const CellValue& value)
{
  TagWriter& out = saver.out();
  switch (info.kind) {
  case CellValueKind::Integer: out.integer(info.groupCode, std::get<std::int32_t>(value)); return;
  case CellValueKind::Real: out.real(info.groupCode, std::get<double>(value)); return;
  case CellValueKind::Flag: out.integer(info.groupCode, std::get<bool>(value) ? 1 : 0); return;
  case CellValueKind::Color: out.raw(info.groupCode, colorValue(std::get<AcCmColor>(value))); return;
  case CellValueKind::ObjectId: {
    // Text styles go out by name, not by handle, because valueOf looks them up by name. An empty
    // name falls back to Standard.
    std::wstring name = saver.recordName(std::get<AcDbObjectId>(value));
    out.string(info.groupCode, name.empty() ? std::wstring(L"Standard") : name);
    return;
  }
  }
}

// A cell value block holding a text (or nothing).
void writeCellValue(Saver& saver, const dbtable::TableCell& cell, bool isBlock)
{
  TagWriter& out = saver.out();
  out.integer(92, 0);
  out.raw(301, "CELL_VALUE");
  // Kept tags are repeated only while the text is still the one read with them; once the cell is
  // edited, the branches below write a fresh value. readCellValue keeps neither the 301 nor the
  // 304 tag, so both are written here around the kept ones.
  if (!isBlock && cell.keptValue && cell.keptValue->text == cell.text) {
    saver.kept(cell.keptValue->tags);
  } else if (isBlock) {
    // The block itself is named by group 340 in writeCell, so its value holds an empty text.
    out.integer(93, 1);
    out.integer(90, 4);
    out.integer(94, 0);
    out.raw(300, "");
    out.raw(302, "");
  } else if (cell.text.empty()) {
    // Data type 0 with no string: readCellValue counts types 0 and 4 as plain, so the cell reads
    // back empty and keeps no tags.
    out.integer(93, 7);
    out.integer(90, 0);
    out.integer(94, 0);
    out.raw(300, "");
    out.raw(302, "");
  } else {
    out.integer(93, 6);
    out.integer(90, 4);
    bool oneGroup = writeLongText(out, 2, cell.text);
    out.integer(94, 0);
    out.raw(300, "");
    // The shown value repeats a text that fits one group. A longer one has no group to go in
    // (a string group holds 255 characters at most) and the chunks above hold it in full.
    if (oneGroup)
      out.string(302, std::wstring_view(cell.text));
    else
      out.raw(302, "");
  }
  out.raw(304, "ACVALUE_END");
}

void writeCell(Saver& saver, const AcDbTable& table, int r, int c)
{
  TagWriter& out = saver.out();
  const dbtable::TableCell& cell = table.grid().cell(r, c);
  // A block cell that has lost its block is written as a text cell, as there would be nothing to
  // name in group 340.
  bool isBlock = table.GetCellKind(r, c) == AcDb::kBlockCell && !table.GetCellBlock(r, c).isNull();
  std::uint32_t overrides = table.GetCellOverrides(r, c);
  int edges = 0;
  for (const CellPropertyInfo& info : kCellProperties)
    if (info.edge != 0 && (overrides & info.overrideBit))
      edges |= info.edge;
  const dbtable::CellRange* merge = table.grid().mergeAt(r, c);
  // Only the top left cell of a merge carries its span. For rows 1 to 2 and columns 0 to 2, cell
  // (1, 0) writes 175 as 3 and 176 as 2; the other five write 173 as 1 and spans of 1.
  bool anchor = merge != nullptr && merge->rowMin == r && merge->colMin == c;
  out.integer(171, isBlock ? 2 : 1);
  out.integer(172, edges);
  out.integer(173, merge != nullptr && !anchor ? 1 : 0);
  out.integer(174, isBlock && table.GetCellBlockAutoFit(r, c) ? 1 : 0);
  out.integer(175, anchor ? merge->colMax - merge->colMin + 1 : 1);
  out.integer(176, anchor ? merge->rowMax - merge->rowMin + 1 : 1);
  out.integer(91, overrides);
  out.integer(178, 0);
  out.real(145, cell.rotation);
  if (isBlock) {
    out.handle(340, table.GetCellBlock(r, c));
    out.real(144, table.GetCellBlockScale(r, c));
    auto attributes = table.GetCellBlockAttributes(r, c);
    // Done before the count in 179 is written, so that it equals the number of 331 and 300 pairs
    // that follow.
    std::erase_if(attributes, [](const auto& a) { return !a.first.isValid() || a.first.isErased(); });
    out.integer(179, static_cast<long long>(attributes.size()));
    for (const auto& [definition, value] : attributes) {
      out.handle(331, definition);
      out.string(300, std::wstring_view(value));
    }
  }
  // Only overridden properties are written. applyTableData sets each value it finds on the cell,
  // so an inherited one written here would be set there too.
  for (const CellPropertyInfo& info : kCellProperties)
    if (overrides & info.overrideBit)
      writeProperty(saver, info, table.getCellProperty(r, c, info.property));
  // Has to come last: for the last cell of a table, readCell stops after the value block, and a
  // property behind it would be taken for the table's own data.
  writeCellValue(saver, cell, isBlock);
}

}  // namespace

// The order of the parts is what readTableData relies on: table-wide values, then row heights and
// column widths, then the cells. Its first loop ends at the first 141, 142 or 171 tag.
void saveTableEntity(Saver& saver, const AcDbEntity& entity)
{
  const auto& table = static_cast<const AcDbTable&>(entity);
  TagWriter& out = saver.out();
  saver.entityHead("ACAD_TABLE", table);
  saver.subclass("AcDbBlockReference");
  // The graphics block is named twice, by name here and by handle in group 343. loadTableEntity
  // prefers the handle and uses the name when that leads to no block.
  AcDbObjectId graphics = AcDbTableAccess::graphicsBlock(table);
  out.string(2, saver.recordName(graphics));
  out.point(10, table.position());
  if (!(table.normal().x == 0 && table.normal().y == 0 && table.normal().z == 1))
    out.point(210, AcGePoint3d::kOrigin + table.normal());
  saver.keptOf("AcDbBlockReference");

  saver.subclass("AcDbTable");
  // A style the file cannot hold (its dictionary lost) gives way to the drawing's.
  AcDbObjectId style = table.GetTableStyle();
  out.handle(342, saver.isWritten(style) ? style : saver.db().tablestyle());
  out.handle(343, graphics);
  // The rotation has no group of its own here; rotationFrom gets it back from this direction and
  // the normal.
  out.point(11, AcGePoint3d::kOrigin + table.direction());
  out.integer(90, 22);
  out.integer(91, table.GetRowCount());
  out.integer(92, table.GetColumnCount());
  std::uint32_t tableBits = AcDbTableAccess::tableOverrides(table);
  const dbtable::KeptTableOverrides& kept = AcDbTableAccess::kept(table);
  out.integer(93, tableBits);
  out.integer(94, kept.borderColors);
  out.integer(95, kept.borderWeights);
  out.integer(96, kept.borderVisibility);
  for (const TablePropertyInfo& info : kTableProperties)
    if (tableBits & info.overrideBit)
      out.real(info.groupCode, info.property == TableProperty::HorizontalMargin ? AcDbTableAccess::horzMargin(table)
                                                                                 : AcDbTableAccess::vertMargin(table));
  // Kept tags follow the table's own values because readTableData takes the first tag of a code as
  // the table's and treats later ones as repeats. Written earlier, a kept repeat would replace the
  // real value.
  saver.kept(kept.tags);
  // Sizes carry no index; applyTableData matches them to rows and columns by their order.
  for (int r = 0; r < table.GetRowCount(); ++r)
    out.real(141, table.GetRowHeight(r));
  for (int c = 0; c < table.GetColumnCount(); ++c)
    out.real(142, table.GetColumnWidth(c));
  // Row by row, as applyTableData finds a cell at r * cols + c: with 3 columns, cell (1, 2) is at
  // index 5. Cells hidden by a merge get a record too, since readTableData refuses a table with
  // fewer records than cells.
  for (int r = 0; r < table.GetRowCount(); ++r)
    for (int c = 0; c < table.GetColumnCount(); ++c)
      writeCell(saver, table, r, c);
  saver.keptOf("AcDbTable");
  saver.tail();
}

}  // namespace dxf
