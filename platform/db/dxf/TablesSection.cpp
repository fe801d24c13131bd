// The TABLES section: the symbol tables. Tables are read in the order their records depend on
// each other (line types before the layers that use them), whatever order the file has.

#include "db/dxf/DxfMappings.h"
#include "db/dxf/DxfSections.h"
#include "db/internal/Stub.h"
#include "db/symtab/AcDbSymbolTable.h"

namespace dxf {

namespace {

// One table as a stretch of the tag list. The tags between `begin` and `end` are not copied, so
// they must outlive the range.
struct TableRange {
  std::string_view name;
  const Tag* begin;  // the TABLE tag
  const Tag* end;    // the ENDTAB tag
};

constexpr std::string_view kReadOrder[] = {"LTYPE", "STYLE", "LAYER", "APPID",       "VPORT",
                                           "VIEW",  "UCS",   "DIMSTYLE", "BLOCK_RECORD"};
// Runs parallel to `ids` in saveTables: entry i here names the table whose id is entry i there, so
// change both together. Entry 3, STYLE, goes with textStyleTableId().
constexpr std::string_view kWriteOrder[] = {"VPORT", "LTYPE", "LAYER",    "STYLE",       "VIEW",
                                            "UCS",   "APPID", "DIMSTYLE", "BLOCK_RECORD"};

const Tag* nextZero(const Tag* t, const Tag* end)
{
  while (t < end && t->code != 0)
    ++t;
  return t;
}

void loadTable(Loader& loader, const TableRange& range)
{
  // Searching from `begin + 1` steps over the TABLE tag, itself a code 0. In a table without
  // records headEnd equals range.end and the loop below does not run.
  const Tag* headEnd = nextZero(range.begin + 1, range.end);
  ObjectTags head;
  splitObject(range.begin, headEnd, head);
  AcDbSymbolTable* table = symbolTable(loader, range.name, head);
  if (table == nullptr) {
    loader.repaired("the table " + std::string(range.name) + " is no table of drawings; it is left out");
    return;
  }
  ObjectTags record;
  for (const Tag* t = headEnd; t < range.end;) {
    const Tag* next = nextZero(t + 1, range.end);
    splitObject(t, next, record);
    loadRecord(loader, table, record);
    t = next;
  }
  loader.forgetNames();
}

}  // namespace

void loadTables(Loader& loader, const Tag* begin, const Tag* end)
{
  std::vector<TableRange> ranges;
  for (const Tag* t = begin; t < end;) {
    if (t->code != 0 || t->value != "TABLE") {
      loader.repaired("a " + std::string(t->value) + " outside a table is left out");
      // Skipping to the next code 0 gives one message per stray object instead of one per tag, and
      // `t + 1` makes sure the loop moves on.
      t = nextZero(t + 1, end);
      continue;
    }
    const Tag* close = t + 1;
    while (close < end && !(close->code == 0 && close->value == "ENDTAB"))
      ++close;
    std::string_view name;
    // The name is looked for in the table's head alone, because a code 2 after the next code 0
    // belongs to a record.
    for (const Tag* h = t + 1; h < close && h->code != 0; ++h)
      if (h->code == 2) {
        name = h->value;
        break;
      }
    ranges.push_back({name, t, close});
    // Without an ENDTAB the table reaches to the end of the section.
    t = close < end ? close + 1 : end;
  }
  // A name that occurs twice in the file is loaded twice, in file order.
  for (std::string_view name : kReadOrder)
    for (const TableRange& range : ranges)
      if (range.name == name)
        loadTable(loader, range);
  for (const TableRange& range : ranges)
    if (std::find(std::begin(kReadOrder), std::end(kReadOrder), range.name) == std::end(kReadOrder))
      loader.repaired("the table \"" + std::string(range.name) + "\" is unknown; it is left out");
}

void saveTables(Saver& saver)
{
  AcDbDatabase& db = saver.db();
  TagWriter& out = saver.out();
  out.raw(0, "SECTION");
  out.raw(2, "TABLES");
  const AcDbObjectId ids[] = {db.viewportTableId(), db.linetypeTableId(), db.layerTableId(),
                              db.textStyleTableId(), db.viewTableId(),     db.UCSTableId(),
                              db.regAppTableId(),    db.dimStyleTableId(), db.blockTableId()};
  for (std::size_t i = 0; i < std::size(kWriteOrder); ++i)
    if (auto* table = dbinternal::peekAs<AcDbSymbolTable>(ids[i]))
      saveSymbolTable(saver, kWriteOrder[i], *table);
  out.raw(0, "ENDSEC");
}

}  // namespace dxf
