// grivet-host driven by a script with ':' lines: the demo window is clicked, dragged and pictured.

#include <gmock/gmock.h>

#include <filesystem>

#include "support/HostFixture.h"
#include "support/WindowFixture.h"

using ::testing::HasSubstr;

namespace {

// Runs the host as a process of its own on script text, then judges its exit status, its two
// output streams and the PNG pictures it wrote. The pictures go to a temporary directory named
// after the process id, so that test processes running side by side do not share files; each call
// here makes sure that it exists.
std::filesystem::path scratch(const std::string& name)
{
  auto dir = std::filesystem::temp_directory_path() / ("grivet-host-script-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  return dir / name;
}

TEST(HostScript, GoldenDemoWindowDrivenByActionLines)
{
  std::string picture = scratch("demo.png").string();
  std::string screen = scratch("screen.png").string();
  // The first snapshot names the window and the second takes the whole screen after the drag, so
  // the window can be looked for at its new place.
  HostRun run = runHostProcess({"--no-modules", "--screen", "480x320"},
                               "DEMOWINDOW\n:click 101\n:click cell 2\n:key Enter\n:snapshot " + picture +
                                   " Demo\n:drag 200,95 150,60\n:snapshot " + screen + "\n:click 2\n");
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_THAT(run.out, HasSubstr("Demo: count 1.\nDemo: cell 2 chosen.\nDemo: count 2.\nDemo closed after 2 counts."));
  std::optional<Image> demo = readPng(picture);
  ASSERT_TRUE(demo) << run.out;
  expectMatchesGolden(*demo, "demo-window");
  std::optional<Image> moved = readPng(screen);
  ASSERT_TRUE(moved);
  EXPECT_EQ(moved->width, 480);
  // The drag runs from 200,95 to 150,60, which puts the window's corner at 70,50.
  EXPECT_EQ(moved->crop(RECT{70, 50, 70 + demo->width, 50 + demo->height}), *demo)
      << "the drag moved the window by (-50, -35)";
  // An empty name gives the directory with a trailing separator, and its parent path is the
  // directory itself.
  std::filesystem::remove_all(scratch("").parent_path());
}

TEST(HostScript, AScriptEndingWhileTheWindowWaitsFailsNamingItAndNothingHangs)
{
  // No line closes the window, so the script runs out first.
  HostRun run = runHostProcess({"--no-modules"}, "DEMOWINDOW\n:click 101\n");
  EXPECT_NE(run.status, 0);
  EXPECT_THAT(run.err, HasSubstr("the script ended while window \"Demo\" waited"));
  EXPECT_THAT(run.out, HasSubstr("Demo closed after 1 counts."));
}

TEST(HostScript, AnActionAddressedToNothingOnScreenNamesTheLine)
{
  HostRun run = runHostProcess({"--no-modules"}, "DEMOWINDOW\n:click cell 9\n:click 2\n");
  EXPECT_NE(run.status, 0);
  EXPECT_THAT(run.err, HasSubstr(".scr:2: cannot carry out \":click cell 9\": no window on screen has a cell 9"));
}

TEST(HostScript, TheScreenSizeOptionIsChecked)
{
  HostRun run = runHostProcess({"--no-modules", "--screen", "10x10"});
  EXPECT_EQ(run.status, 2);
  EXPECT_THAT(run.err, HasSubstr("--screen needs a size such as 1024x768"));
}

}  // namespace
