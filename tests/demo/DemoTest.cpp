// The demo is the main job as a user meets it, so it runs here as a user runs it:
// scripts/run-demo.sh with the grivet-host and Grivet.arx of this build, in a folder of its
// own. Every picture it takes is compared with its golden picture in tests/data/golden/demo.

#include <gmock/gmock.h>

#include <cstdlib>
#include <filesystem>
#include <set>

#include "db/AcDbDatabase.h"
#include "db/AcDbObjectPointer.h"
#include "db/dict/AcDbTableStyle.h"
#include "db/symtab/AcDbBlockTableRecord.h"
#include "db/table/AcDbTable.h"
#include "rx/textconv.h"
#include "support/Files.h"
#include "support/HostFixture.h"
#include "support/OutsideTools.h"
#include "support/WindowFixture.h"
#include "win/Image.h"

namespace fs = std::filesystem;
using ::testing::HasSubstr;

namespace {

std::set<std::string> picturesIn(const fs::path& folder)
{
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder))
    if (entry.is_regular_file() && entry.path().extension() == ".png")
      names.insert(entry.path().stem().string());
  return names;
}

// What the story did is in the file it saved, not only on the screen: read back with the
// editor's own reader.
void expectFormattedDrawing(const fs::path& file)
{
  AcDbDatabase saved(false, true);
  ASSERT_EQ(saved.readDwgFile(fromUtf8(file.string()).c_str(), 0x40), Acad::eOk);
  AcDbObjectPointer<AcDbBlockTableRecord> model(saved.modelSpaceId(), AcDb::kForRead);
  std::vector<AcDbObjectId> tables;
  for (AcDbObjectId id : model->entityIds())
    if (AcDbObjectPointer<AcDbTable>(id, AcDb::kForRead))
      tables.push_back(id);
  ASSERT_EQ(tables.size(), 3u) << "the parts table, the revisions table and the one from the template";

  AcDbObjectPointer<AcDbTable> parts(tables[0], AcDb::kForRead);
  ASSERT_EQ(parts->GetRowCount(), 6);
  ASSERT_EQ(parts->GetColumnCount(), 5);
  int rowMin, rowMax, colMin, colMax;
  ASSERT_TRUE(parts->GetJoinedRange(0, 0, rowMin, rowMax, colMin, colMax));
  EXPECT_EQ(colMax, 4) << "the title over the whole width";
  EXPECT_EQ(parts->GetCellText(1, 2), L"Material");
  EXPECT_EQ(parts->GetCellText(5, 1), L"Spring washer 8");
  for (int row = 2; row <= 5; ++row) {
    EXPECT_DOUBLE_EQ(parts->GetRowHeight(row), parts->GetRowHeight(2)) << row;
    ASSERT_EQ(parts->GetCellKind(row, 3), 2) << "BLK1 in the Symbol cell of row " << row;
    auto attributes = parts->GetCellBlockAttributes(row, 3);
    ASSERT_EQ(attributes.size(), 1u);
    EXPECT_EQ(attributes[0].second, L"S");
  }
  AcDbObjectPointer<AcDbTable> copy(tables[2], AcDb::kForRead);
  AcDbObjectPointer<AcDbTableStyle> style(copy->GetTableStyle(), AcDb::kForRead);
  ASSERT_TRUE(style);
  EXPECT_STREQ(style->description(), L"Roomy");
  EXPECT_EQ(copy->GetCellText(1, 2), L"Material");
}

TEST(Demo, RunsEveryScriptSavesItsResultsAndEveryPictureMatchesItsGolden)
{
  TempFolder out("demo");
  ToolRun run = runProgram({sourcePath("scripts/run-demo.sh").string(), binPath(""), out.path().string()});
  ASSERT_EQ(run.status, 0) << run.output;
  EXPECT_THAT(run.output, HasSubstr("\nDemo done: "));
  const char* checks = outsideToolsMissing().empty() ? "validate_tables.py read the drawing and the template database"
                                                     : "Skipped the independent DXF checks";
  EXPECT_THAT(run.output, HasSubstr(checks));
  EXPECT_TRUE(fs::is_regular_file(out / "parts-templates.db"));
  expectFormattedDrawing(out / "parts-table-formatted.dxf");

  const std::set<std::string> taken = picturesIn(out.path());
  EXPECT_GE(taken.size(), 25u) << "the story takes a picture after each step";
  for (const std::string& name : taken) {
    SCOPED_TRACE(name + ".png");
    std::string error;
    std::optional<Image> picture = readPng((out / (name + ".png")).string(), &error);
    ASSERT_TRUE(picture) << error;
    expectMatchesGolden(*picture, "demo/" + name);
  }
  // A golden that the demo no longer takes would go stale unnoticed; remaking the goldens
  // removes it.
  fs::path goldens = sourcePath("tests/data/golden/demo");
  const char* update = std::getenv("GRIVET_UPDATE_GOLDENS");
  const bool updating = update != nullptr && std::string(update) == "1";
  if (fs::is_directory(goldens)) {
    for (const std::string& name : picturesIn(goldens)) {
      if (taken.count(name))
        continue;
      if (updating)
        fs::remove(goldens / (name + ".png"));
      else
        ADD_FAILURE() << "the demo took no " << name << ".png any more (scripts/update-goldens.sh removes its golden)";
    }
  }
}

}  // namespace
