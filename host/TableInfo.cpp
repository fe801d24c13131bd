// TABLEINFO: every property of one table, or of all tables, as JSON on the command line.

#include "host/TableInfo.h"

#include <map>

#include "db/AcDbDatabase.h"
#include "db/AcDbObjectPointer.h"
#include "db/dict/AcDbTableStyle.h"
#include "db/entity/AcDbAttributeDefinition.h"
#include "db/symtab/AcDbSymbolTable.h"
#include "db/table/AcDbTable.h"
#include "ed/Editor.h"
#include "ed/aced.h"
#include "host/HostSession.h"
#include "host/TablePick.h"
#include "rx/textconv.h"
#include "rx/wformat.h"

using nlohmann::json;

namespace {

// Names of records, looked up once each.
class Names {
 public:
  // The cache is asked first, and the object is opened only on a miss. An id that does not open as
  // a symbol table record gets an empty name, which is kept too, so it is not tried again.
  std::string record(AcDbObjectId id)
  {
    auto it = m_names.find(id);
    if (it != m_names.end())
      return it->second;
    AcDbObjectPointer<AcDbSymbolTableRecord> record(id, AcDb::kForRead);
    return m_names[id] = record ? toUtf8(record->name()) : std::string();
  }
  // Works as record() does and shares its map. That holds because an id stands for one object,
  // which is either a symbol table record or an attribute definition, so the two kinds never meet
  // under one key.
  std::string tag(AcDbObjectId id)
  {
    auto it = m_names.find(id);
    if (it != m_names.end())
      return it->second;
    AcDbObjectPointer<AcDbAttributeDefinition> def(id, AcDb::kForRead);
    return m_names[id] = def ? toUtf8(def->tagConst()) : std::string();
  }

 private:
  // Lives as long as its Names object, which tableInfo() makes anew on each call, so a renamed
  // style or block shows its new name on the next call.
  std::map<AcDbObjectId, std::string> m_names;
};

json rangeJson(int rowMin, int rowMax, int colMin, int colMax)
{
  // nlohmann::json makes an object of a braced list when every item is a pair that starts with a
  // string, as here. Other lists become arrays, such as the three coordinates of "position" in
  // tableInfo().
  return {{"rowMin", rowMin}, {"rowMax", rowMax}, {"colMin", colMin}, {"colMax", colMax}};
}

// Visibility is compared with 0 because that value means shown here; a plain conversion to bool
// would turn the answer round.
json edgeJson(const AcDbTable& table, int row, int col, int edge)
{
  return {{"visible", table.GetEdgeVisibility(row, col, edge) == 0},
          {"color", table.GetEdgeColor(row, col, edge).colorIndex()},
          {"lineWeight", static_cast<int>(table.GetEdgeLineWeight(row, col, edge))}};
}

json cellJson(const AcDbTable& table, int row, int col, Names& names)
{
  // The edges are asked for one at a time, each by its own bit: 1 top, 2 right, 4 bottom, 8 left.
  // "block" starts as null so that every cell has the same keys, whatever its kind.
  json cell = {
      {"row", row},
      {"column", col},
      {"kind", table.GetCellKind(row, col)},
      {"text", toUtf8(table.GetCellText(row, col))},
      {"alignment", table.GetCellAlignment(row, col)},
      {"textColor", table.GetCellTextColor(row, col).colorIndex()},
      {"textStyle", names.record(table.GetCellTextStyle(row, col))},
      {"textHeight", table.GetCellTextHeight(row, col)},
      {"fillColor", table.GetCellFillColor(row, col).colorIndex()},
      {"fillCleared", table.GetFillCleared(row, col)},
      {"edges",
       {{"top", edgeJson(table, row, col, 1)},
        {"right", edgeJson(table, row, col, 2)},
        {"bottom", edgeJson(table, row, col, 4)},
        {"left", edgeJson(table, row, col, 8)}}},
      {"block", nullptr},
  };
  // Both tests are needed: a cell may be of the block kind and still have no block set, and then
  // "block" stays null.
  if (table.GetCellKind(row, col) == AcDb::kBlockCell && !table.GetCellBlock(row, col).isNull()) {
    json attributes = json::object();
    // The texts are keyed by tag, so definitions that share a tag end as one entry, holding the
    // last text.
    for (const auto& [definition, text] : table.GetCellBlockAttributes(row, col))
      attributes[names.tag(definition)] = toUtf8(text);
    // The attributes are a finished json object by now, so an empty set prints as {} and not as
    // null.
    cell["block"] = {{"name", names.record(table.GetCellBlock(row, col))},
                     {"scale", table.GetCellBlockScale(row, col)},
                     {"rotation", table.GetCellBlockRotation(row, col)},
                     {"autoFit", table.GetCellBlockAutoFit(row, col)},
                     {"attributes", attributes}};
  }
  return cell;
}

}  // namespace

// Only reads the table, which the caller must keep open for as long as the call runs.
json tableInfo(const AcDbTable& table)
{
  Names names;
  AcGePoint3d position = table.position();
  std::string style;
  // The style is open only within this if statement; when it cannot be opened, "style" stays an
  // empty string.
  if (AcDbObjectPointer<AcDbTableStyle> tableStyle(table.GetTableStyle(), AcDb::kForRead); tableStyle)
    style = toUtf8(tableStyle->name());
  json merged = json::array();
  for (const dbtable::CellRange& r : table.mergedRanges())
    merged.push_back(rangeJson(r.rowMin, r.rowMax, r.colMin, r.colMax));
  // These zeros are never printed as a selection: the range is used only when GetSelectedRange()
  // returns eOk, and otherwise "selection" is null.
  int rowMin = 0, rowMax = 0, colMin = 0, colMax = 0;
  json selection = table.GetSelectedRange(rowMin, rowMax, colMin, colMax) == Acad::eOk
                       ? rangeJson(rowMin, rowMax, colMin, colMax)
                       : json(nullptr);
  json heights = json::array(), widths = json::array(), cells = json::array();
  for (int r = 0; r < table.GetRowCount(); ++r)
    heights.push_back(table.GetRowHeight(r));
  for (int c = 0; c < table.GetColumnCount(); ++c)
    widths.push_back(table.GetColumnWidth(c));
  // Row by row, so cell (r, c) sits at index r * columns + c: with 3 columns, row 2 and column 1
  // give index 7. The loops skip nothing, so cells inside a merged range are listed as well.
  for (int r = 0; r < table.GetRowCount(); ++r)
    for (int c = 0; c < table.GetColumnCount(); ++c)
      cells.push_back(cellJson(table, r, c, names));
  return {
      {"handle", toUtf8(table.objectId().handle().toString())},
      {"position", {position.x, position.y, position.z}},
      {"style", style},
      {"horizontalMargin", table.GetHorizontalMargin()},
      {"verticalMargin", table.GetVerticalMargin()},
      {"rows", table.GetRowCount()},
      {"columns", table.GetColumnCount()},
      {"rowHeights", heights},
      {"columnWidths", widths},
      {"merged", merged},
      {"selection", selection},
      {"cells", cells},
  };
}

namespace {

void commandTableInfo()
{
  Editor& editor = Editor::instance();
  AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
  if (db == nullptr) {
    editor.commandFailed(L"No drawing is open.");
    return;
  }
  ACHAR handle[64] = {};
  // Enter alone leaves the text empty, which chooses all tables below; a cancelled prompt ends the
  // command without a message.
  if (acedGetString(0, L"\nEnter table handle or <all>: ", handle, 64) != RTNORM)
    return;
  std::vector<AcDbObjectId> ids;
  if (handle[0] == 0) {
    ids = allTables(db);
  } else {
    AcDbObjectId id;
    // The order matters: the second test fills the id that the third one opens. The third turns
    // down a handle that belongs to something other than a table. Its pointer is a temporary that
    // closes at the end of the condition, so the table can be opened again below.
    if (AcDbHandle(handle).isNull() || db->getAcDbObjectId(id, false, AcDbHandle(handle)) != Acad::eOk ||
        !AcDbObjectPointer<AcDbTable>(id, AcDb::kForRead)) {
      editor.commandFailed(formatWide(L"No table has handle %s.", handle));
      return;
    }
    ids.push_back(id);
  }
  // The output is an array even for a single table, and [] when the drawing has none. A table that
  // does not open in the loop is left out.
  json tables = json::array();
  for (const AcDbObjectId& id : ids)
    if (AcDbObjectPointer<AcDbTable> table(id, AcDb::kForRead); table)
      tables.push_back(tableInfo(*table.object()));
  editor.print(L"\n" + fromUtf8(tables.dump()));
}

}  // namespace

void registerTableInfoCommand() { Editor::instance().addBuiltin(L"TABLEINFO", commandTableInfo); }
