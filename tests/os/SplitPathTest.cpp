// Splitting a path into its parts.

#include <gtest/gtest.h>

#include <cerrno>

#include "os/splitpath.h"
#include "rx/textconv.h"

namespace {

// Folder, name and extension joined again give the path: the folder keeps its last separator and
// the extension its dot. Both slashes separate, and just the last dot after the last separator
// counts, so the dot in my.tools starts no extension.
TEST(SplitPathTest, PathsSplitIntoFolderNameAndExtension)
{
  struct {
    const wchar_t* path;
    const wchar_t* dir;
    const wchar_t* name;
    const wchar_t* ext;
  } const cases[] = {
      {L"/opt/cad/Grivet.arx", L"/opt/cad/", L"Grivet", L".arx"},
      {L"/opt/my.tools/Grivet", L"/opt/my.tools/", L"Grivet", L""},
      {L"relative\\win\\file.tar.gz", L"relative\\win\\", L"file.tar", L".gz"},
      {L"/folder/", L"/folder/", L"", L""},
      {L"/folder/.hidden", L"/folder/", L"", L".hidden"},
      {L"plain", L"", L"plain", L""},
      {L"", L"", L"", L""},
  };
  for (const auto& c : cases) {
    // Drive starts as "x" so that the check proves the call wrote an empty string.
    wchar_t drive[_MAX_DRIVE] = L"x", dir[_MAX_DIR], name[_MAX_FNAME], ext[_MAX_EXT];
    ASSERT_EQ(_wsplitpath_s(c.path, drive, _MAX_DRIVE, dir, _MAX_DIR, name, _MAX_FNAME, ext, _MAX_EXT), 0);
    EXPECT_STREQ(drive, L"") << toUtf8(c.path);
    EXPECT_STREQ(dir, c.dir) << toUtf8(c.path);
    EXPECT_STREQ(name, c.name) << toUtf8(c.path);
    EXPECT_STREQ(ext, c.ext) << toUtf8(c.path);
  }
}

TEST(SplitPathTest, PartsCanBeSkippedButNeverOverflow)
{
  wchar_t name[_MAX_FNAME];
  EXPECT_EQ(_wsplitpath_s(L"/a/b.c", nullptr, 0, nullptr, 0, name, _MAX_FNAME, nullptr, 0), 0);
  EXPECT_STREQ(name, L"b");

  // Room for three characters and the null, while "/long/" needs seven units. The failure also
  // empties name, which would have fitted and still held "b".
  wchar_t dir[4] = L"old";
  EXPECT_EQ(_wsplitpath_s(L"/long/b.c", nullptr, 0, dir, 4, name, _MAX_FNAME, nullptr, 0), ERANGE);
  EXPECT_STREQ(dir, L"");
  EXPECT_STREQ(name, L"");
  // A skipped part needs a null buffer and a size of 0 together; null with size 3 is refused.
  EXPECT_EQ(_wsplitpath_s(L"/a/b.c", nullptr, 3, nullptr, 0, nullptr, 0, nullptr, 0), EINVAL);
  EXPECT_EQ(_wsplitpath_s(nullptr, nullptr, 0, dir, 4, nullptr, 0, nullptr, 0), EINVAL);
}

}  // namespace
