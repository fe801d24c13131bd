// A save killed halfway leaves the old file whole: grivet-host saves a large drawing over a
// small one and is killed by the system when the new file reaches a size limit.

#include <gmock/gmock.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <fstream>

#include "Drawings.h"
#include "DxfTestSupport.h"
#include "support/Drawing.h"
#include "support/Files.h"
#include "support/HostFixture.h"

namespace fs = std::filesystem;
using ::testing::HasSubstr;

namespace {

// Runs grivet-host on the script with files limited to `limit` bytes; the wait status.
int runWithFileSizeLimit(const fs::path& script, const fs::path& registry, rlim_t limit)
{
  pid_t child = ::fork();
  if (child == 0) {
    rlimit size{limit, limit};
    rlimit core{0, 0};
    ::setrlimit(RLIMIT_FSIZE, &size);
    ::setrlimit(RLIMIT_CORE, &core);
    std::string host = binPath("grivet-host");
    std::string reg = registry.string(), scr = script.string();
    ::freopen("/dev/null", "w", stdout);
    const char* argv[] = {host.c_str(), "--no-modules", "--registry", reg.c_str(), "--script", scr.c_str(), nullptr};
    ::execv(host.c_str(), const_cast<char**>(argv));
    ::_exit(127);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  return status;
}

// A drawing of some megabytes: a table with text in each of its 8000 cells.
void writeLargeDrawing(const fs::path& path)
{
  AcDbDatabase db;
  changeTable(addTable(db, 800, 10), [](AcDbTable& table) {
    for (int r = 0; r < 800; ++r)
      for (int c = 0; c < 10; ++c)
        table.PutCellText(r, c, (L"Row " + std::to_wstring(r) + L", column " + std::to_wstring(c)).c_str());
  });
  saveDrawing(db, path);
}

TEST(KilledSave, TheOldFileStaysWholeAndTheNextSaveWorks)
{
  TempFolder folder("grivet-killed");
  fs::path target = folder / "drawing.dxf";
  RichDrawing drawing;
  std::string old = saveDrawing(*drawing.db, target);
  fs::path large = folder / "large.dxf";
  writeLargeDrawing(large);
  ASSERT_GT(fs::file_size(large), 2 * old.size());
  ASSERT_GT(fs::file_size(large), 2u << 20) << "the save is to be killed halfway at 1 MB";

  std::ofstream(folder / "save.scr") << "OPEN\n" << large.string() << "\nSAVEAS\n" << target.string() << "\n";
  int status = runWithFileSizeLimit(folder / "save.scr", folder / "registry.reg", 1 << 20);
  ASSERT_TRUE(WIFSIGNALED(status)) << "the writer was to be killed halfway, status " << status;
  EXPECT_EQ(WTERMSIG(status), SIGXFSZ);
  EXPECT_EQ(readFile(target), old) << "the file the killed save was to replace";

  auto partials = [&] {
    std::vector<std::string> found;
    for (const auto& entry : fs::directory_iterator(folder.path()))
      if (entry.path().filename().string().starts_with(".drawing.dxf."))
        found.push_back(entry.path().filename().string());
    return found;
  };
  EXPECT_EQ(partials().size(), 1u) << "the killed save left its partial file";

  HostRun again = runHostProcess({"--no-modules"}, "OPEN\n" + large.string() + "\nSAVEAS\n" + target.string() + "\n");
  EXPECT_THAT(again.out, HasSubstr("Saved " + target.string()));
  EXPECT_EQ(partials(), std::vector<std::string>{}) << "the next save of the file clears it";
  auto db = readDrawing(target);
  EXPECT_FALSE(firstTable(*db).isNull());
}

}  // namespace
