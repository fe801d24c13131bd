// The editor's table commands driven as a person would: make tables, select and fill cells,
// make table styles, and read everything back with TABLEINFO.

#include <gmock/gmock.h>
#include <nlohmann/json.hpp>
#include <sys/resource.h>
#include <unistd.h>

#include <fstream>

#include "db/AcDbDatabase.h"
#include "db/AcDbObjectPointer.h"
#include "db/ChangeCount.h"
#include "db/dict/AcDbDictionary.h"
#include "db/dict/AcDbTableStyle.h"
#include "db/symtab/AcDbBlockTableRecord.h"
#include "db/table/AcDbTable.h"
#include "ed/SystemVariables.h"
#include "support/HostFixture.h"

using ::testing::ElementsAre;
using ::testing::HasSubstr;

namespace {

// The JSON that the last TABLEINFO printed.
nlohmann::json lastTableInfo(const std::string& output)
{
  // Searching backwards for the prompt skips the dumps of earlier TABLEINFO calls, since the
  // output keeps growing. A missing prompt gives npos, and the find from there gives npos too, so
  // both failures end in the null value, whose size() is 0.
  std::size_t prompt = output.rfind("Enter table handle or <all>:");
  std::size_t start = output.find("\n[", prompt);
  if (prompt == std::string::npos || start == std::string::npos)
    return nullptr;
  // The array is read as one line: start is the newline before the bracket, so the text runs from
  // start + 1 up to the next newline. With no such newline, substr stops at the end of the output.
  std::size_t end = output.find('\n', start + 1);
  return nlohmann::json::parse(output.substr(start + 1, end - start - 1));
}

class TableCommandsTest : public HostFixture {
 protected:
  void SetUp() override
  {
    HostFixture::SetUp();
    start();
  }
  // Only queues the answers; no table exists until run() or info() plays them. Each row is 1.5
  // high and each column 10 wide, and the point is the top left corner, from which rows go down.
  // The other tests work out their cell points from these numbers.
  ScriptedPerson& makeTable(const std::string& at, int rows = 3, int cols = 4)
  {
    return person().type("TABLE").type(std::to_string(rows)).type(std::to_string(cols)).type("1.5").type("10").type(at);
  }
  nlohmann::json info()
  {
    // The empty answer takes the prompt's default, all tables. The run also plays whatever the
    // test queued before, so a test can queue commands and call info() directly.
    person().type("TABLEINFO").type("");
    run();
    return lastTableInfo(output());
  }
};

TEST_F(TableCommandsTest, ATableThatWouldNotFitInMemoryIsRefusedBeforeItIsMade)
{
  // The process may have 256 MB more than it holds: 20 million cells need some gigabytes.
  rlimit old{};
  ASSERT_EQ(::getrlimit(RLIMIT_AS, &old), 0);
  unsigned long long pages = 0;
  ASSERT_TRUE(std::ifstream("/proc/self/statm") >> pages);
  // statm counts pages of address space, the same quantity RLIMIT_AS limits. 256 MB over 20
  // million cells leaves about 13 bytes a cell. Only the soft limit drops; keeping the hard limit
  // lets the process raise it again after the run.
  rlimit tight{static_cast<rlim_t>(pages * ::sysconf(_SC_PAGESIZE) + (256ull << 20)), old.rlim_max};
  ASSERT_EQ(::setrlimit(RLIMIT_AS, &tight), 0);
  makeTable("0,0", 20'000, 1'000);
  run();
  ::setrlimit(RLIMIT_AS, &old);
  EXPECT_THAT(takeFailures(), ElementsAre(HasSubstr("A table of 20000 rows and 1000 columns would not fit in memory.")))
      << output();
  EXPECT_EQ(info().size(), 0u);
}

TEST_F(TableCommandsTest, ATableFromPromptsIsPlacedAndListed)
{
  makeTable("5,5");
  nlohmann::json tables = info();
  ASSERT_EQ(tables.size(), 1u);
  const auto& t = tables[0];
  EXPECT_EQ(t["rows"], 3);
  EXPECT_EQ(t["columns"], 4);
  EXPECT_EQ(t["rowHeights"], nlohmann::json({1.5, 1.5, 1.5}));
  EXPECT_EQ(t["position"], nlohmann::json({5.0, 5.0, 0.0}));
  EXPECT_EQ(t["style"], "Standard");
  EXPECT_EQ(t["horizontalMargin"], 0.06);
  // 3 rows of 4 columns.
  EXPECT_EQ(t["cells"].size(), 12u);
  EXPECT_TRUE(t["selection"].is_null());
  EXPECT_NE(output().find("Table " + t["handle"].get<std::string>() + " created with 3 rows and 4 columns."),
            std::string::npos);
}

TEST_F(TableCommandsTest, CellSelectionAndTextAsAPersonMakesThem)
{
  makeTable("0,0");
  // Row 0 spans y 0..-1.5, row 1 -1.5..-3; column 1 spans x 10..20.
  person().type("CELLSEL").type("12,-2").type("35,-4");
  // The point 15,-1 lies in row 0, column 1. Cells are listed row by row, so with 4 columns that
  // is index 0 * 4 + 1 = 1.
  person().type("CELLTEXT").type("15,-1").type("Part number 7");
  nlohmann::json t = info()[0];
  EXPECT_EQ(t["selection"], nlohmann::json({{"rowMin", 1}, {"rowMax", 2}, {"colMin", 1}, {"colMax", 3}}));
  EXPECT_EQ(t["cells"][1]["text"], "Part number 7");
  // An empty answer in place of the first point clears the selection.
  person().type("CELLSEL").type("");
  EXPECT_TRUE(info()[0]["selection"].is_null());
}

TEST_F(TableCommandsTest, SelectingInOneTableClearsTheOthers)
{
  makeTable("0,0");
  makeTable("0,20");
  person().type("CELLSEL").type("1,-1").type("1,-1");
  // The second table starts at y 20, so row 0 spans 20 to 18.5 and row 1 18.5 to 17: the points
  // hit row 0, column 0 and row 1, column 1.
  person().type("CELLSEL").type("1,19").type("11,17.5");
  nlohmann::json tables = info();
  EXPECT_TRUE(tables[0]["selection"].is_null());
  EXPECT_EQ(tables[1]["selection"], nlohmann::json({{"rowMin", 0}, {"rowMax", 1}, {"colMin", 0}, {"colMax", 1}}));
}

TEST_F(TableCommandsTest, SelectingWritesOnlyTheTablesWhoseSelectionChanges)
{
  // Each table written draws its graphics again: a third table far away must stay untouched.
  makeTable("0,0");
  makeTable("0,20");
  makeTable("0,40");
  // Makes the tables now, so that their own writes are not counted below.
  run();
  struct Case {
    const char* first;
    const char* second;
    std::uint64_t written;  // tables closed after a write
  } cases[] = {
      {"1,-1", "1,-1", 1},    // the first table gets a selection
      {"1,-1", "1,-1", 0},    // the same again changes nothing
      {"1,-1", "11,-1", 1},   // another range of the same table
      {"1,19", "1,19", 2},    // the second table: the first loses its selection
  };
  // The cases build on each other: each starts from the selection the one before left, so their
  // order matters. Running inside the loop keeps each count to one command.
  for (const Case& c : cases) {
    std::uint64_t before = acdbChangeCount();
    person().type("CELLSEL").type(c.first).type(c.second);
    run();
    EXPECT_EQ(acdbChangeCount() - before, c.written) << c.first << " " << c.second;
  }
  std::uint64_t before = acdbChangeCount();
  person().type("CELLSEL").type("");
  run();
  EXPECT_EQ(acdbChangeCount() - before, 1u) << "clearing writes only the selected table";
}

TEST_F(TableCommandsTest, SelectingPartOfAMergedCellSelectsAllOfIt)
{
  makeTable("0,0");
  run();
  AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
  {
    // The block closes both objects before CELLSEL runs, so the command does not meet a table
    // still open for write.
    AcDbObjectPointer<AcDbBlockTableRecord> model(db->modelSpaceId(), AcDb::kForRead);
    AcDbObjectPointer<AcDbTable> table(model->entityIds()[0], AcDb::kForWrite);
    ASSERT_EQ(table->JoinRange(1, 2, 2, 3), Acad::eOk);
  }
  // The points hit row 1, columns 1 and 2. Column 2 belongs to the merged cell over rows 1 to 2
  // and columns 2 to 3, so the range grows to rows 1 to 2 and columns 1 to 3.
  person().type("CELLSEL").type("15,-2").type("25,-2");
  EXPECT_EQ(info()[0]["selection"], nlohmann::json({{"rowMin", 1}, {"rowMax", 2}, {"colMin", 1}, {"colMax", 3}}));
}

TEST_F(TableCommandsTest, PointsOutsideTablesChangeNothing)
{
  makeTable("0,0");
  // The first point is a good cell; the failing second one must leave nothing selected.
  person().type("CELLSEL").type("1,-1").type("500,500");
  run();
  EXPECT_THAT(takeFailures(), ElementsAre(HasSubstr("\"500,500\": No table cell at that point.")));
  person().type("CELLTEXT").type("-20,-20");
  run();
  EXPECT_THAT(takeFailures(), ElementsAre(HasSubstr("\"-20,-20\": No table cell at that point.")));
  nlohmann::json t = info()[0];
  EXPECT_TRUE(t["selection"].is_null());
}

TEST_F(TableCommandsTest, ATableGoesIntoTheCurrentLayout)
{
  SystemVariables::instance().set(L"CTAB", std::wstring(L"Layout1"));
  makeTable("0,0");
  run();
  AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
  AcDbObjectPointer<AcDbBlockTableRecord> paper(db->paperSpaceId(), AcDb::kForRead);
  EXPECT_EQ(paper->entityIds().size(), 1u);
}

TEST_F(TableCommandsTest, TableStylesAreCopiesOfStandardWithTheirOwnMargins)
{
  // The first number is the horizontal margin; the empty answer keeps the vertical one at
  // Standard's 0.06.
  person().type("TABLESTYLE").type("Wide rows").type("0.25").type("");
  // Names match without regard to case. The refusal comes right after the name, so no margins are
  // queued.
  person().type("TABLESTYLE").type("wide ROWS");
  run();
  EXPECT_NE(output().find("Table style \"Wide rows\" created."), std::string::npos);
  EXPECT_THAT(takeFailures(), ElementsAre(HasSubstr("Table style \"wide ROWS\" already exists.")));
  person().type("TABLESTYLE").type("bad:name");
  run();
  EXPECT_THAT(takeFailures(), ElementsAre(HasSubstr("Invalid table style name.")));
  AcDbDictionary* styles = nullptr;
  ASSERT_EQ(acdbHostApplicationServices()->workingDatabase()->getTableStyleDictionary(styles, AcDb::kForRead),
            Acad::eOk);
  AcDbObjectPointer<AcDbDictionary> dictionary;
  // The smart pointer takes over the opened dictionary and closes it at the end of the test.
  dictionary.acquire(styles);
  AcDbObjectId id;
  ASSERT_EQ(dictionary->getAt(L"Wide rows", id), Acad::eOk);
  AcDbObjectPointer<AcDbTableStyle> style(id, AcDb::kForRead);
  EXPECT_EQ(style->horzCellMargin(), 0.25);
  EXPECT_EQ(style->vertCellMargin(), 0.06);
}

TEST_F(TableCommandsTest, TableInfoByHandleAndListOfAPickedTable)
{
  makeTable("0,0", 2, 2);
  person().type("TABLEINFO").type("FFFF");
  run();
  EXPECT_THAT(takeFailures(), ElementsAre(HasSubstr("No table has handle FFFF.")));
  person().type("LIST").type("5,-1");
  run();
  EXPECT_NE(output().find("ACAD_TABLE"), std::string::npos);
  EXPECT_NE(output().find("Table style: Standard"), std::string::npos);
  std::string handle = info()[0]["handle"];
  person().type("TABLEINFO").type(handle);
  run();
  // info() has already printed one dump, so this must read the later one, asked for by handle.
  EXPECT_EQ(lastTableInfo(output()).size(), 1u);
}

TEST(TableCommandsProgram, AScriptCreatesSelectsAndDumps)
{
  // Columns start at x 10, 18 and 26, rows at y 10 and 8. So 11,9 is row 0, column 0; 19,7 is row
  // 1, column 1; and 20,9 is row 0, column 1, again index 1. The last blank line answers TABLEINFO
  // with all tables.
  HostRun run = runHostProcess({"--no-modules"}, "TABLE\n2\n3\n2\n8\n10,10\n"
                                                 "CELLSEL\n11,9\n19,7\n"
                                                 "CELLTEXT\n20,9\nTotal cost\n"
                                                 "TABLEINFO\n\n");
  ASSERT_EQ(run.status, 0) << run.out << run.err;
  nlohmann::json tables = lastTableInfo(run.out);
  ASSERT_EQ(tables.size(), 1u);
  EXPECT_EQ(tables[0]["selection"], nlohmann::json({{"rowMin", 0}, {"rowMax", 1}, {"colMin", 0}, {"colMax", 1}}));
  EXPECT_EQ(tables[0]["cells"][1]["text"], "Total cost");
  EXPECT_EQ(tables[0]["cells"][1]["edges"]["top"]["visible"], true);
}

}  // namespace
