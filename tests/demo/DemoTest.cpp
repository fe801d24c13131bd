// The demo is the main job as a user meets it, so it runs here as a user runs it:
// scripts/run-demo.sh with the grivet-host and Grivet.arx of this build, in a folder of its
// own. Every picture it takes is compared with its golden picture in tests/data/golden/demo.

#include <gmock/gmock.h>

#include <cstdlib>
#include <filesystem>
#include <set>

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

TEST(Demo, RunsEveryScriptSavesItsResultsAndEveryPictureMatchesItsGolden)
{
  TempFolder out("demo");
  ToolRun run = runProgram({sourcePath("scripts/run-demo.sh").string(), binPath(""), out.path().string()});
  ASSERT_EQ(run.status, 0) << run.output;
  EXPECT_THAT(run.output, HasSubstr("\nDemo done: "));
  EXPECT_THAT(run.output, HasSubstr(outsideToolsMissing().empty() ? "validate_tables.py read the drawing"
                                                                  : "Skipped the independent DXF checks"));
  EXPECT_TRUE(fs::is_regular_file(out / "parts-table-formatted.dxf"));
  EXPECT_TRUE(fs::is_regular_file(out / "parts-templates.db"));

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
