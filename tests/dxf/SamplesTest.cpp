// Drawings with tables that other programs wrote: each opens with the tables its raw tags
// describe (the extracts beside the samples), keeps its tables through a save by grivet-host,
// and the saved file passes the independent checks, which draw the tables as we hold them.

#include <gmock/gmock.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>

#include "Drawings.h"
#include "DxfTestSupport.h"
#include "db/DatabaseTestApi.h"
#include "db/dxf/DxfText.h"
#include "db/symtab/AcDbBlockTableRecord.h"
#include "db/table/AcDbTable.h"
#include "support/Files.h"
#include "support/HostFixture.h"

namespace fs = std::filesystem;
using ::testing::HasSubstr;

namespace {

// One table as an extract's raw tags give it.
struct ExtractCell {
  // The low eighteen bits of the cell's flags; readExtract masks higher ones away, so a raw 262144
  // (0x40000) is kept as 0.
  std::uint32_t overrides = 0;
  // The defaults describe an unmerged cell, so a record without these tags reads as one row by one
  // column. On the first cell of a merge, width and height give its span; the cells it covers
  // carry merged 1 instead.
  int merged = 0, width = 1, height = 1;
  // The strings stay as the tags spell them, escapes included. A non-empty block, a handle in
  // hexadecimal text, makes expectTableAsExtracted compare the block and leave the text alone.
  std::string text, display, block;
  bool hasDisplay = false;
};
struct ExtractTable {
  std::string handle;
  int rows = 0, cols = 0;
  std::vector<double> heights, widths;
  // Row by row: cell (r, c) is at r * cols + c.
  std::vector<ExtractCell> cells;
};

// Reads lines of the form code|value as a small state machine. A code 0 opens or ends a table, the
// subclass marker 100 tells whether the table's own data has begun, and the first 171 turns from
// table-wide values to cells. The order of the lines therefore decides what a code means: 91 is
// the row count before the first cell and the override flags within one.
std::vector<ExtractTable> readExtract(const fs::path& path)
{
  std::vector<ExtractTable> tables;
  std::ifstream in(path);
  std::string line;
  bool inTable = false, inTableData = false, inValue = false;
  while (std::getline(in, line)) {
    // The first bar alone splits the line, so a text that holds bars itself stays whole.
    std::size_t bar = line.find('|');
    if (bar == std::string::npos)
      continue;
    int code = std::atoi(line.substr(0, bar).c_str());
    std::string value = line.substr(bar + 1);
    // Any new entity ends the table before it. Its subclass flag is cleared too, or the next
    // table's block reference tags would be taken for table data.
    if (code == 0) {
      inTable = value == "ACAD_TABLE";
      inTableData = false;
      if (inTable)
        tables.emplace_back();
      continue;
    }
    if (!inTable)
      continue;
    ExtractTable& t = tables.back();
    // The first 5 is the entity's handle; a later one must not replace it.
    if (code == 5 && t.handle.empty())
      t.handle = value;
    if (code == 100) {
      inTableData = value == "AcDbTable";
      continue;
    }
    if (!inTableData)
      continue;
    // The tag opens a cell; its own value is not kept.
    if (code == 171) {
      t.cells.emplace_back();
      continue;
    }
    // Rows and columns take the first 91 and 92 that are not zero, while heights and widths
    // collect one entry for each 141 and 142.
    if (t.cells.empty()) {
      if (code == 91 && t.rows == 0)
        t.rows = std::atoi(value.c_str());
      else if (code == 92 && t.cols == 0)
        t.cols = std::atoi(value.c_str());
      else if (code == 141)
        t.heights.push_back(std::strtod(value.c_str(), nullptr));
      else if (code == 142)
        t.widths.push_back(std::strtod(value.c_str(), nullptr));
      continue;
    }
    ExtractCell& cell = t.cells.back();
    // 301 and 304 bracket a typed value, and a 91 between them belongs to that value, not to the
    // cell's flags. Both flag codes, 177 and the 91 outside a value, end in the same field. Texts
    // come in pieces, so codes 1, 2 and 3 are appended in file order.
    if (code == 301)
      inValue = true;
    else if (code == 304)
      inValue = false;
    else if (code == 177 || (code == 91 && !inValue))
      cell.overrides = static_cast<std::uint32_t>(std::strtoul(value.c_str(), nullptr, 10)) & 0x3FFFF;
    else if (code == 173)
      cell.merged = std::atoi(value.c_str());
    else if (code == 175)
      cell.width = std::atoi(value.c_str());
    else if (code == 176)
      cell.height = std::atoi(value.c_str());
    else if (code == 1 || code == 2 || code == 3)
      cell.text += value;
    else if (code == 302) {
      cell.display = value;
      cell.hasDisplay = true;
    } else if (code == 340)
      cell.block = value;
  }
  return tables;
}

fs::path extractFor(const fs::path& sample)
{
  // A sample named a.dxf has its extract in a.table_tags.txt; the sample's own folder plays no
  // part, so stems must differ between folders.
  return sharedPath("samples/dxf/extracts/" + sample.stem().string() + ".table_tags.txt");
}

AcDbTable* tableWithHandle(AcDbDatabase& db, const std::string& handle)
{
  AcDbObjectId id;
  // With false no object is created for an unknown handle, and the caller gets null.
  if (db.getAcDbObjectId(id, false, AcDbHandle(fromUtf8(handle).c_str())) != Acad::eOk)
    return nullptr;
  return dbtest::peekAs<AcDbTable>(id);
}

// Bits 6 to 17, the part of the override flags that speaks of grid lines. They are compared less
// strictly than the six bits below them.
constexpr std::uint32_t kEdgeBits = 0x3FFC0;

// The fatal checks leave just this function, so the calling test goes on with the next table of
// the drawing.
void expectTableAsExtracted(AcDbTable& table, const ExtractTable& expected)
{
  // The expected counts drive the loops below, so a mismatch has to end the comparison here.
  ASSERT_EQ(table.GetRowCount(), expected.rows);
  ASSERT_EQ(table.GetColumnCount(), expected.cols);
  for (int r = 0; r < expected.rows; ++r)
    EXPECT_EQ(table.GetRowHeight(r), expected.heights[static_cast<std::size_t>(r)]) << "row " << r;
  for (int c = 0; c < expected.cols; ++c)
    EXPECT_EQ(table.GetColumnWidth(c), expected.widths[static_cast<std::size_t>(c)]) << "column " << c;
  // Guards the index r * cols + c. In a table of 3 columns, cell (2,1) is entry 7.
  ASSERT_EQ(expected.cells.size(), static_cast<std::size_t>(expected.rows * expected.cols));
  for (int r = 0; r < expected.rows; ++r)
    for (int c = 0; c < expected.cols; ++c) {
      const ExtractCell& cell = expected.cells[static_cast<std::size_t>(r * expected.cols + c)];
      SCOPED_TRACE("cell " + std::to_string(r) + "," + std::to_string(c));
      if (!cell.block.empty()) {
        EXPECT_EQ(table.GetCellBlock(r, c).handle().toString(), fromUtf8(cell.block));
      } else {
        // The formatted string is what a cell shows, so it goes before the raw value; an empty one
        // falls back to the collected text.
        std::string text = cell.hasDisplay && !cell.display.empty() ? cell.display : cell.text;
        // The extract has the escaped form of the file, so our decoded text is encoded again
        // before the two are compared.
        EXPECT_EQ(dxf::encodeValue(toUtf8(table.GetCellText(r, c))), text);
      }
      std::uint32_t ours = table.GetCellOverrides(r, c);
      EXPECT_EQ(ours & ~kEdgeBits, cell.overrides & ~kEdgeBits) << "the cell's own overrides";
      // Neighbours share a grid line, so we may hold more edge bits than the record names, but
      // none fewer. With 0x40 in the extract, 0xC0 passes and 0x80 fails.
      EXPECT_EQ(ours & cell.overrides & kEdgeBits, cell.overrides & kEdgeBits) << "the grid-line overrides";
      int rowMin, rowMax, colMin, colMax;
      // The range variables have no initial values and are read just where merged is true: after
      // the ASSERT below, and behind the && at the end.
      bool merged = table.GetJoinedRange(r, c, rowMin, rowMax, colMin, colMax);
      if (cell.width > 1 || cell.height > 1) {
        ASSERT_TRUE(merged);
        EXPECT_EQ(rowMax - rowMin + 1, cell.height);
        EXPECT_EQ(colMax - colMin + 1, cell.width);
      }
      // True for the covered cells of a merge and false for its first cell. For a title over (0,0)
      // and (0,1), the left cell must have 173 as 0 and the right one as 1.
      EXPECT_EQ(merged && !(rowMin == r && colMin == c), cell.merged == 1);
    }
}

class Sample : public ::testing::TestWithParam<fs::path> {
 protected:
  // The databases are locals of the test bodies and are gone by now, so what they left behind
  // shows against the baseline.
  void TearDown() override { expectInvariants(m_baseline); }
  // Taken while the fixture is constructed, before a test opens a drawing.
  InvariantBaseline m_baseline = InvariantBaseline::now();
};

TEST_P(Sample, OpensWithTheTablesItsTagsDescribe)
{
  // Has to come before GetParam() is used: without samples the parameter can be an empty path.
  SKIP_WITHOUT_SAMPLES();
  auto db = readDrawing(GetParam());
  fs::path extract = extractFor(GetParam());
  // A sample without an extract still has to show that its table was found.
  if (!fs::exists(extract)) {
    EXPECT_FALSE(firstTable(*db).isNull()) << "every sample has a table";
    return;
  }
  std::vector<ExtractTable> tables = readExtract(extract);
  // An extract that gave no tables would let the loop below pass without checking a thing.
  ASSERT_FALSE(tables.empty());
  for (const ExtractTable& expected : tables) {
    SCOPED_TRACE("table " + expected.handle);
    AcDbTable* table = tableWithHandle(*db, expected.handle);
    ASSERT_NE(table, nullptr);
    expectTableAsExtracted(*table, expected);
  }
}

// What ezdxf finds in each table's anonymous block: its name, the texts of its MTEXT and
// INSERT count, one table a line.
const char* kBlockContent = R"(
import sys, ezdxf
doc = ezdxf.readfile(sys.argv[1])
for t in doc.modelspace().query("ACAD_TABLE"):
    name = t.xtags.get_subclass("AcDbBlockReference").get_first_value(2)
    block = doc.blocks.get(name)
    texts = sorted(e.text for e in block if e.dxftype() == "MTEXT")
    inserts = sum(1 for e in block if e.dxftype() == "INSERT")
    print(t.dxf.handle + "\t" + str(inserts) + "\t" + "\x1f".join(texts))
)";

// The same as we hold it: the texts of the cells that show, and the blocks shown.
std::map<std::string, std::string> tablesAsHeld(AcDbDatabase& db)
{
  std::map<std::string, std::string> held;
  auto* model = dbtest::peekAs<AcDbBlockTableRecord>(db.modelSpaceId());
  for (const AcDbObjectId& id : model->entityIds()) {
    auto* table = dbtest::peekAs<AcDbTable>(id);
    if (table == nullptr || table->isErased())
      continue;
    std::vector<std::string> texts;
    int blocks = 0;
    for (int r = 0; r < table->GetRowCount(); ++r)
      for (int c = 0; c < table->GetColumnCount(); ++c) {
        // A covered cell draws nothing, so its text is left out; the first cell of the range
        // stands for the whole merge.
        int rowMin = r, rowMax, colMin = c, colMax;
        if (table->GetJoinedRange(r, c, rowMin, rowMax, colMin, colMax) && (rowMin != r || colMin != c))
          continue;
        // A block cell with no block set goes on to the text branch and counts like a text cell.
        if (table->GetCellKind(r, c) == AcDb::kBlockCell && !table->GetCellBlock(r, c).isNull())
          ++blocks;
        else if (!table->GetCellText(r, c).empty())
          texts.push_back(dxf::encodeValue(toUtf8(table->GetCellText(r, c))));
      }
    // The script sorts by code point, and byte order of UTF-8 is the same order, so both lists
    // line up.
    std::sort(texts.begin(), texts.end());
    std::string joined;
    for (const std::string& text : texts)
      joined += (joined.empty() ? "" : "\x1f") + text;
    // Built to equal the script's line after the handle: a table with one block and the texts Qty
    // and Total gives "1", a tab, then Qty and Total with \x1f between them.
    held[toUtf8(id.handle().toString())] = std::to_string(blocks) + "\t" + joined;
  }
  return held;
}

TEST_P(Sample, SavedByTheHostPassesTheIndependentChecksWithItsTablesDrawnAsHeld)
{
  SKIP_WITHOUT_SAMPLES();
  SKIP_WITHOUT_OUTSIDE_TOOLS();
  TempFolder folder("grivet-sample");
  fs::path saved = folder / "saved.dxf";
  // One answer a line: the command, then the path it asks for, so that blanks in a path do not
  // split it.
  HostRun run = runHostProcess({"--no-modules"}, "OPEN\n" + GetParam().string() + "\nSAVEAS\n" + saved.string() + "\n");
  ASSERT_EQ(run.status, 0) << run.out << run.err;
  ASSERT_THAT(run.out, HasSubstr("Saved " + saved.string()));

  ToolRun validate = runDxfTool("validate_tables.py", {saved.string()});
  EXPECT_EQ(validate.status, 0) << validate.output;
  ToolRun render = runDxfTool("render_tables.py", {saved.string(), (folder / "tables.png").string()});
  EXPECT_EQ(render.status, 0) << render.output;
  EXPECT_GT(fs::file_size(folder / "tables.png"), 1000u);

  // Read back from the saved file, so both sides of the comparison below describe the same bytes
  // and not the drawing in the host's memory.
  auto db = readDrawing(saved);
  std::map<std::string, std::string> held = tablesAsHeld(*db);
  ToolRun drawn = runPython(kBlockContent, {saved.string()});
  ASSERT_EQ(drawn.status, 0) << drawn.output;
  std::istringstream lines(drawn.output);
  std::string line;
  std::size_t seen = 0;
  while (std::getline(lines, line)) {
    std::size_t tab = line.find('\t');
    // The output can hold messages besides the table lines; those without a tab, or that begin
    // with findfont, are passed over.
    if (tab == std::string::npos || line.rfind("findfont", 0) == 0)
      continue;
    std::string handle = line.substr(0, tab);
    // Checked before held[handle] is read, since operator[] would add an empty entry and so change
    // the size compared at the end.
    ASSERT_TRUE(held.count(handle)) << line;
    EXPECT_EQ(line.substr(tab + 1), held[handle]) << "table " << handle;
    ++seen;
  }
  // Catches the tables we hold that the script never printed.
  EXPECT_EQ(seen, held.size());
}

INSTANTIATE_TEST_SUITE_P(Drawings, Sample, ::testing::ValuesIn(sampleDrawings()), [](const auto& param) {
  std::string name = param.param.empty() ? "no_samples" : param.param.stem().string();
  // Test names may hold letters, digits and underscores. The cast is needed because isalnum is
  // undefined for negative char values, as bytes beyond ASCII can be.
  std::replace_if(name.begin(), name.end(), [](char ch) { return !std::isalnum(static_cast<unsigned char>(ch)); }, '_');
  return name;
});

}  // namespace
