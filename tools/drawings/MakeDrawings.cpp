// Writes the drawings the repository keeps for its tests and its demo, so that neither needs
// drawings from elsewhere:
//   tests/data/table-with-block.dxf  a small parts table with a block in a cell, and the block
//                                    beside the table
//   examples/parts-table.dxf         a parts table as first typed (a title row not yet merged,
//                                    a header row, four parts in rows of uneven heights and an
//                                    empty Notes column), a
//                                    small revisions table below it, and the block BLK1 with an
//                                    attribute: the demo formats them and puts BLK1 in cells
// Run from the repository's folder (or give it): build/ci/bin/grivet-drawings [REPOSITORY]

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "db/AcDbDatabase.h"
#include "db/AcDbObjectPointer.h"
#include "db/dict/AcDbTableStyle.h"
#include "db/dxf/DxfFile.h"
#include "db/entity/AcDbAttributeDefinition.h"
#include "db/entity/AcDbBlockReference.h"
#include "db/entity/AcDbCircle.h"
#include "db/symtab/AcDbBlockTable.h"
#include "db/table/AcDbTable.h"
#include "rx/textconv.h"

namespace {

struct Failed {
  std::string what;
};

void check(Acad::ErrorStatus es, const char* what)
{
  if (es != Acad::eOk)
    throw Failed{what};
}

// The drawing's Standard table style, sized for rows 1 high: text a person can read at that
// size, and room around it.
void sizeStandardStyle(AcDbDatabase& db)
{
  AcDbObjectPointer<AcDbTableStyle> style(db.tablestyle(), AcDb::kForWrite);
  if (!style)
    throw Failed{"the Standard table style does not open"};
  check(style->setTextHeight(0.45, AcDb::kDataRow | AcDb::kHeaderRow), "text height");
  check(style->setTextHeight(0.6, AcDb::kTitleRow), "title text height");
  check(style->setHorzCellMargin(0.2), "margin");
  check(style->setVertCellMargin(0.2), "margin");
}

// BLK1: a circle with the attribute TAG in it, asked as "Symbol", "?" when not given.
AcDbObjectId addSymbolBlock(AcDbDatabase& db, AcDbObjectId& tag)
{
  AcDbObjectPointer<AcDbBlockTable> blocks(db.blockTableId(), AcDb::kForWrite);
  auto* block = new AcDbBlockTableRecord;
  check(block->setName(L"BLK1"), "block name");
  AcDbObjectId id;
  check(blocks->add(id, block), "block");
  auto* circle = new AcDbCircle(AcGePoint3d(0, 0, 0), AcGeVector3d::kZAxis, 0.5);
  check(block->appendAcDbEntity(circle), "circle");
  circle->close();
  auto* definition = new AcDbAttributeDefinition(AcGePoint3d(0, 0, 0), L"?", L"TAG", L"Symbol");
  definition->setHeight(0.4);
  definition->setHorizontalMode(AcDb::kTextCenter);
  definition->setVerticalMode(AcDb::kTextVertMid);
  definition->setAlignmentPoint(AcGePoint3d(0, 0, 0));
  check(block->appendAcDbEntity(definition), "attribute definition");
  tag = definition->objectId();
  definition->close();
  block->close();
  return id;
}

AcDbObjectId append(AcDbDatabase& db, AcDbEntity* entity)
{
  AcDbObjectPointer<AcDbBlockTableRecord> model(db.modelSpaceId(), AcDb::kForWrite);
  AcDbObjectId id;
  check(model->appendAcDbEntity(id, entity), "entity");
  return id;
}

enum class Title { Merged, Typed };

// A table with its top left corner at the point: the title in the first row (merged over all
// columns, or only typed into its first cell), then the rows as given (the first one the header).
AcDbObjectId addTable(AcDbDatabase& db, const std::wstring& title, const std::vector<double>& widths,
                      const std::vector<std::vector<std::wstring>>& rows, Title merge = Title::Merged,
                      const AcGePoint3d& at = AcGePoint3d(0, 0, 0))
{
  auto* table = new AcDbTable;
  const int cols = static_cast<int>(widths.size());
  check(table->setSize(static_cast<int>(rows.size()) + 1, cols, 1.0, 1.0), "table size");
  check(table->PutTableStyle(db.tablestyle()), "table style");
  check(table->setPosition(at), "table position");
  for (int c = 0; c < cols; ++c)
    check(table->PutColumnWidth(c, widths[static_cast<std::size_t>(c)]), "column width");
  if (merge == Title::Merged)
    check(table->JoinRange(0, 0, 0, cols - 1), "title");
  check(table->PutCellText(0, 0, title.c_str()), "title");
  for (std::size_t r = 0; r < rows.size(); ++r)
    for (std::size_t c = 0; c < rows[r].size(); ++c)
      if (!rows[r][c].empty())
        check(table->PutCellText(static_cast<int>(r) + 1, static_cast<int>(c), rows[r][c].c_str()), "cell text");
  AcDbObjectId id = append(db, table);
  table->close();
  return id;
}

void addSymbolReference(AcDbDatabase& db, AcDbObjectId block, AcDbObjectId tag, const AcGePoint3d& at,
                        const wchar_t* value)
{
  auto* ref = new AcDbBlockReference(at, block);
  ref->setDatabaseDefaults(&db);
  append(db, ref);
  AcDbObjectPointer<AcDbAttributeDefinition> definition(tag, AcDb::kForRead);
  auto* attribute = new AcDbAttribute;
  attribute->setAttributeFromBlock(definition.object(), ref->blockTransform());
  attribute->setTextString(value);
  check(ref->appendAttribute(attribute), "attribute");
  attribute->close();
  ref->close();
}

void save(AcDbDatabase& db, const std::filesystem::path& path)
{
  if (db.saveAs(fromUtf8(path.string()).c_str()) != Acad::eOk)
    throw Failed{"cannot save " + path.string() + ": " + toUtf8(dxf::lastError(db))};
  std::printf("%s\n", path.string().c_str());
}

void writeTestDrawing(const std::filesystem::path& path)
{
  AcDbDatabase db;
  sizeStandardStyle(db);
  AcDbObjectId tag;
  AcDbObjectId block = addSymbolBlock(db, tag);
  AcDbObjectId table = addTable(db, L"Parts list", {3, 3, 3}, {{L"Item", L"Symbol", L"Qty"}, {L"1", L"", L"5"}});
  {
    AcDbObjectPointer<AcDbTable> open(table, AcDb::kForWrite);
    check(open->PutCellBlock(2, 1, block, true), "block cell");
    check(open->PutCellBlockAttributeText(2, 1, tag, L"A1"), "block cell attribute");
  }
  addSymbolReference(db, block, tag, AcGePoint3d(-2, -1.5, 0), L"X9");
  save(db, path);
}

void writeExampleDrawing(const std::filesystem::path& path)
{
  AcDbDatabase db;
  sizeStandardStyle(db);
  AcDbObjectId tag;
  addSymbolBlock(db, tag);
  AcDbObjectId parts = addTable(db, L"Parts list", {3, 10, 3, 3, 5},
           {{L"Item", L"Description", L"Symbol", L"Qty", L"Notes"},
            {L"1", L"Hex bolt M8 x 40", L"", L"12", L""},
            {L"2", L"Washer 8.4", L"", L"24", L""},
            {L"3", L"Hex nut M8", L"", L"12", L""},
            {L"4", L"Cover plate", L"", L"1", L""}},
           Title::Typed);
  {
    // Rows of uneven heights, as dragged by hand, for Size Rows Equally to even out.
    AcDbObjectPointer<AcDbTable> open(parts, AcDb::kForWrite);
    check(open->PutRowHeight(3, 1.5), "row height");
    check(open->PutRowHeight(5, 1.25), "row height");
  }
  addTable(db, L"Revisions", {3, 5, 16},
           {{L"Rev", L"Date", L"Change"}, {L"A", L"2007-03-12", L"First issue"}, {L"B", L"2007-05-06", L"Cover plate added"}},
           Title::Merged, AcGePoint3d(0, -9, 0));
  save(db, path);
}

}  // namespace

int main(int argc, char** argv)
{
  namespace fs = std::filesystem;
  fs::path repository = argc > 1 ? fs::path(argv[1]) : fs::path(".");
  if (!fs::is_directory(repository / "tests" / "data") || !fs::is_directory(repository / "examples")) {
    std::fprintf(stderr, "grivet-drawings: %s has no tests/data and examples folders.\n", repository.string().c_str());
    return 2;
  }
  try {
    writeTestDrawing(repository / "tests" / "data" / "table-with-block.dxf");
    writeExampleDrawing(repository / "examples" / "parts-table.dxf");
  } catch (const Failed& failed) {
    std::fprintf(stderr, "grivet-drawings: %s\n", failed.what.c_str());
    return 1;
  }
  return 0;
}
