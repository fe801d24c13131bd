// grivet-host in a desktop window: a person's mouse and keyboard (xdotool, under Xvfb) reach the
// editor as a script's actions do, and the window shows what the window system drew.

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gmock/gmock.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <filesystem>
#include <functional>
#include <optional>
#include <thread>

#include "host/DisplayPerson.h"
#include "support/Files.h"
#include "support/HostFixture.h"
#include "support/Labels.h"
#include "support/OutsideTools.h"
#include "win/Automation.h"
#include "win/Image.h"

namespace fs = std::filesystem;

using ::testing::HasSubstr;
using ::testing::Not;

namespace {

constexpr auto kPatience = std::chrono::seconds(20);

std::size_t occurrencesIn(const std::string& text, const std::string& what)
{
  std::size_t n = 0;
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
    ++n;
  return n;
}

// Polls until `ready` holds or patience runs out.
bool eventually(const std::function<bool()>& ready)
{
  auto until = std::chrono::steady_clock::now() + kPatience;
  while (!ready()) {
    if (std::chrono::steady_clock::now() > until)
      return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return true;
}

std::string programPath(const std::string& name)
{
  const char* path = std::getenv("PATH");
  std::string folders = path != nullptr ? path : "/usr/bin:/bin";
  std::size_t start = 0;
  while (start <= folders.size()) {
    std::size_t end = folders.find(':', start);
    std::string candidate = folders.substr(start, end - start) + "/" + name;
    if (::access(candidate.c_str(), X_OK) == 0)
      return candidate;
    if (end == std::string::npos)
      break;
    start = end + 1;
  }
  return {};
}

// An X server of our own on a free display number, for the whole suite.
class VirtualDesktop {
 public:
  bool start(std::string* why)
  {
    std::string server = programPath("Xvfb");
    if (server.empty()) {
      *why = "Xvfb is not installed";
      return false;
    }
    int ends[2];
    if (::pipe(ends) != 0)
      return false;
    m_pid = ::fork();
    if (m_pid == 0) {
      // The server goes with the test program, however that ends.
      ::prctl(PR_SET_PDEATHSIG, SIGTERM);
      ::close(ends[0]);
      int devNull = ::open("/dev/null", O_RDWR);
      ::dup2(devNull, 1);
      ::dup2(devNull, 2);
      std::string fd = std::to_string(ends[1]);
      ::execl(server.c_str(), server.c_str(), "-displayfd", fd.c_str(), "-screen", "0", "1280x1024x24", "-nolisten",
              "tcp", static_cast<char*>(nullptr));
      ::_exit(127);
    }
    ::close(ends[1]);
    // The server writes the display number it took once it accepts clients.
    std::string number;
    pollfd fd{ends[0], POLLIN, 0};
    while (::poll(&fd, 1, 20000) > 0) {
      char c = 0;
      if (::read(ends[0], &c, 1) != 1 || c == '\n')
        break;
      number += c;
    }
    ::close(ends[0]);
    if (number.empty()) {
      *why = "Xvfb did not start";
      return false;
    }
    m_display = ":" + number;
    return true;
  }
  ~VirtualDesktop()
  {
    if (m_pid > 0) {
      ::kill(m_pid, SIGTERM);
      ::waitpid(m_pid, nullptr, 0);
    }
  }
  const std::string& display() const { return m_display; }

 private:
  pid_t m_pid = -1;
  std::string m_display;
};

// The picture in an X window dump of a 24-bit window (ZPixmap, 32 bits a pixel), as xwd writes it.
std::optional<Image> readWindowDump(const std::string& bytes)
{
  auto word = [&](std::size_t index) {
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data()) + index * 4;
    return std::uint32_t{p[0]} << 24 | std::uint32_t{p[1]} << 16 | std::uint32_t{p[2]} << 8 | p[3];
  };
  if (bytes.size() < 100)
    return std::nullopt;
  std::uint32_t headerSize = word(0), format = word(2), width = word(4), height = word(5), lsbFirst = word(7) == 0;
  std::uint32_t bitsPerPixel = word(11), bytesPerLine = word(12), colours = word(19);
  std::size_t start = headerSize + std::size_t{colours} * 12;
  if (format != 2 || bitsPerPixel != 32 || !lsbFirst || bytes.size() < start + std::size_t{bytesPerLine} * height)
    return std::nullopt;
  Image image(static_cast<int>(width), static_cast<int>(height));
  for (std::uint32_t y = 0; y < height; ++y)
    for (std::uint32_t x = 0; x < width; ++x) {
      const auto* p = reinterpret_cast<const unsigned char*>(bytes.data()) + start + y * bytesPerLine + x * 4;
      image.at(static_cast<int>(x), static_cast<int>(y)) = std::uint32_t{p[2]} << 16 | std::uint32_t{p[1]} << 8 | p[0];
    }
  return image;
}

class DisplayTest : public HostFixture {
 protected:
  static void SetUpTestSuite()
  {
    s_skip.clear();
    if (!displayAvailable()) {
      s_skip = "grivet-host was built without SDL2";
      return;
    }
    for (const char* tool : {"xdotool", "xwd"})
      if (programPath(tool).empty())
        s_skip = std::string(tool) + " is not installed";
    if (!s_skip.empty())
      return;
    s_desktop = new VirtualDesktop;
    if (!s_desktop->start(&s_skip)) {
      delete s_desktop;
      s_desktop = nullptr;
    }
  }
  static void TearDownTestSuite()
  {
    delete s_desktop;
    s_desktop = nullptr;
  }

  void SetUp() override
  {
    HostFixture::SetUp();
    expectLabelled("display");
    if (!s_skip.empty())
      GTEST_SKIP() << "no desktop for the window: " << s_skip << " (scripts/deps.sh installs it)";
  }

  void TearDown() override
  {
    if (m_host > 0) {
      ::kill(m_host, SIGKILL);
      ::waitpid(m_host, nullptr, 0);
    }
    if (m_toHost >= 0)
      ::close(m_toHost);
    HostFixture::TearDown();
  }

  // Runs grivet-host in a desktop window, in the test's folder; its terminal is a pipe the test
  // writes lines into.
  void openWindow(const std::string& screen = "1024x768")
  {
    int ends[2];
    ASSERT_EQ(::pipe(ends), 0);
    std::string host = binPath("grivet-host");
    m_host = ::fork();
    if (m_host == 0) {
      ::prctl(PR_SET_PDEATHSIG, SIGKILL);
      ::setenv("DISPLAY", s_desktop->display().c_str(), 1);
      ::unsetenv("WAYLAND_DISPLAY");
      ::setenv("CADHOST_OPENER", recordingOpener().c_str(), 1);
      ::dup2(ends[0], 0);
      ::close(ends[0]);
      ::close(ends[1]);
      int out = ::open((m_folder / "out.txt").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      int err = ::open((m_folder / "err.txt").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      ::dup2(out, 1);
      ::dup2(err, 2);
      if (::chdir(m_folder.path().c_str()) != 0)
        ::_exit(126);
      std::string registry = (m_folder / "registry.reg").string();
      ::execl(host.c_str(), host.c_str(), "--display", "--screen", screen.c_str(), "--registry", registry.c_str(),
              static_cast<char*>(nullptr));
      ::_exit(127);
    }
    ::close(ends[0]);
    m_toHost = ends[1];
    // There is no window manager to give the window the keyboard: the test does.
    ASSERT_TRUE(eventually([&] {
      ToolRun found = xdotool({"search", "--onlyvisible", "--name", "^grivet-host$"});
      m_window = found.status == 0 ? found.output.substr(0, found.output.find('\n')) : std::string();
      return !m_window.empty() && xdotool({"windowfocus", "--sync", m_window}).status == 0;
    })) << "no window appeared: " << readFile(m_folder / "err.txt");
    ASSERT_TRUE(waitForOutput("Command: "));
  }

  ToolRun xdotool(std::vector<std::string> args)
  {
    args.insert(args.begin(), {programPath("env"), "DISPLAY=" + s_desktop->display(), programPath("xdotool")});
    return runProgram(args);
  }
  // A click at a point of the editor's screen, which the window shows one to one.
  void clickAt(POINT at)
  {
    // Until the pointer is there, a click would land where it was.
    xdotool({"mousemove", "--window", m_window, "--sync", std::to_string(at.x), std::to_string(at.y)});
    xdotool({"click", "1"});
  }
  void typeLine(const std::string& line)
  {
    xdotool({"type", "--delay", "5", line});
    xdotool({"key", "Return"});
  }
  // A line typed at the terminal beside the window.
  void terminalLine(const std::string& line)
  {
    std::string text = line + "\n";
    ASSERT_EQ(::write(m_toHost, text.data(), text.size()), static_cast<ssize_t>(text.size()));
  }
  // A drawing saved as `name` and then changed (a second table), so that closing asks about it.
  std::string savedThenChanged(const std::string& name)
  {
    std::string drawing = (m_folder / name).string();
    terminalLine("TABLE 2 2 1.5 10 0,0");
    terminalLine("SAVEAS");
    terminalLine(":file " + drawing);
    terminalLine("TABLE 2 2 1.5 10 0,20");
    EXPECT_TRUE(waitForOutput("Saved " + drawing)) << hostOutput();
    EXPECT_TRUE(waitForOutput("Command: TABLE", hostOutput().find("Saved ")));
    return drawing;
  }
  // The screen as the window system's own :snapshot writes it, asked for at the terminal.
  std::optional<Image> snapshotNow(const std::string& name)
  {
    std::string picture = (m_folder / name).string();
    terminalLine(":snapshot " + picture);
    std::optional<Image> image;
    eventually([&] { return (image = readPng(picture)).has_value(); });
    return image;
  }
  std::string hostOutput() const { return readFile(m_folder / "out.txt"); }
  bool waitForOutput(const std::string& text, std::size_t after = 0)
  {
    return eventually([&] { return hostOutput().find(text, after) != std::string::npos; });
  }
  // Where a place of the fresh editor's screen is, found by the automation in a session here.
  POINT placeOnFreshScreen(const std::function<std::optional<POINT>(std::string&)>& find)
  {
    start();
    std::string error;
    std::optional<POINT> at = find(error);
    EXPECT_TRUE(at.has_value()) << error;
    return at.value_or(POINT{0, 0});
  }
  // The window as the desktop shows it now.
  std::optional<Image> windowNow()
  {
    ToolRun dump = runProgram({programPath("env"), "DISPLAY=" + s_desktop->display(), programPath("xwd"), "-silent",
                               "-id", m_window});
    return dump.status == 0 ? readWindowDump(dump.output) : std::nullopt;
  }
  // Waits until the window shows what the window system holds: everything asked for is shown.
  std::optional<Image> settledWindow(const std::string& name)
  {
    std::optional<Image> held = snapshotNow(name);
    std::optional<Image> shown;
    if (!held || !eventually([&] { return (shown = windowNow()) == held; }))
      return std::nullopt;
    return shown;
  }
  // TABLEINFO, typed into the window, says the first row's three cells are one merged cell.
  ::testing::AssertionResult firstThreeCellsMerged()
  {
    std::size_t before = hostOutput().size();
    typeLine("TABLEINFO");
    xdotool({"key", "Return"});
    if (waitForOutput("\"merged\":[{\"colMax\":2,\"colMin\":0,\"rowMax\":0,\"rowMin\":0}]", before))
      return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << hostOutput().substr(before);
  }
  std::size_t occurrences(const std::string& text) const { return occurrencesIn(hostOutput(), text); }
  bool running() const { return m_host > 0 && ::waitpid(m_host, nullptr, WNOHANG) == 0; }
  int waitForExit()
  {
    int status = -1;
    bool ended = eventually([&] { return ::waitpid(m_host, &status, WNOHANG) == m_host; });
    if (!ended)
      return -1;
    m_host = -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  static inline VirtualDesktop* s_desktop = nullptr;
  static inline std::string s_skip;
  TempFolder m_folder{"display"};
  pid_t m_host = -1;
  int m_toHost = -1;
  std::string m_window;
};

TEST_F(DisplayTest, TheWindowTakesTheScreenSizeAndTypedCommandsMakeATable)
{
  openWindow("900x700");
  ToolRun geometry = xdotool({"getwindowgeometry", m_window});
  EXPECT_THAT(geometry.output, HasSubstr("Geometry: 900x700"));

  typeLine("TABLE 3 4 1.5 10 0,0");
  typeLine("TABLEINFO");
  xdotool({"key", "Return"});
  ASSERT_TRUE(waitForOutput("\"rows\"")) << hostOutput();
  EXPECT_THAT(hostOutput(), HasSubstr("Command: TABLE\n"));
  EXPECT_THAT(hostOutput(), HasSubstr("\"rows\":3"));
}

TEST_F(DisplayTest, AClickOnTheFloatingToolbarsCloseBoxHidesIt)
{
  POINT closeBox = placeOnFreshScreen(
      [](std::string& error) { return automation::captionPoint(L"Norvo Grivet", true, error); });
  openWindow();
  clickAt(closeBox);
  typeLine("TOOLBAR ?");
  ASSERT_TRUE(waitForOutput("Norvo Grivet  ")) << hostOutput();
  EXPECT_THAT(hostOutput(), HasSubstr("  hidden")) << readFile(m_folder / "err.txt");

  // Closing the window ends the session as QUIT does: no failure, and the toolbar's state kept.
  // (SDL turns the termination signal into the same quit event as the window's close box.)
  ::kill(m_host, SIGTERM);
  EXPECT_EQ(waitForExit(), 0) << readFile(m_folder / "err.txt");
  EXPECT_THAT(readFile(m_folder / "registry.reg"), HasSubstr("\\Grivet\\ToolBar]"));
}

TEST_F(DisplayTest, AClickOnAToolbarButtonRunsItsCommand)
{
  POINT properties = placeOnFreshScreen(
      [](std::string& error) { return automation::toolbarPoint(52787, false, error); });
  openWindow();
  clickAt(properties);
  ASSERT_TRUE(waitForOutput("Command: _properties\nNothing is selected.")) << hostOutput();
}

TEST_F(DisplayTest, ADragAcrossCellsSelectsThemAndAToolbarPressMergesThem)
{
  // The same table framed the same way in a session here tells where its cells and the button are.
  const char* table = "TABLE 3 4 1.5 10 0,0";
  POINT from{}, to{}, merge{};
  placeOnFreshScreen([&](std::string& error) -> std::optional<POINT> {
    for (const char* line : {"TABLE", "3", "4", "1.5", "10", "0,0", "ZOOM", "E"})
      person().type(line);
    run();
    std::optional<RECT> a = automation::partRect({"drawing", -1, L"5,-1"}, error);
    std::optional<RECT> b = a ? automation::partRect({"drawing", -1, L"15,-2"}, error) : std::nullopt;
    std::optional<POINT> button = b ? automation::toolbarPoint(52774, false, error) : std::nullopt;
    if (!button)
      return std::nullopt;
    from = {a->left, a->top};
    to = {b->left, b->top};
    merge = *button;
    return from;
  });
  openWindow();
  typeLine(table);
  typeLine("ZOOM E");
  ASSERT_TRUE(waitForOutput("[Extents/Window/Previous]: E")) << hostOutput();
  // By hand: press on one cell, move over to the other in steps, release.
  xdotool({"mousemove", "--window", m_window, "--sync", std::to_string(from.x), std::to_string(from.y)});
  xdotool({"mousedown", "1"});
  for (int step = 1; step <= 4; ++step)
    xdotool({"mousemove", "--window", m_window, "--sync", std::to_string(from.x + (to.x - from.x) * step / 4),
             std::to_string(from.y + (to.y - from.y) * step / 4)});
  xdotool({"mouseup", "1"});
  std::size_t before = hostOutput().size();
  typeLine("TABLEINFO");
  xdotool({"key", "Return"});
  ASSERT_TRUE(waitForOutput("\"selection\":{\"colMax\":1,\"colMin\":0,\"rowMax\":1,\"rowMin\":0}", before))
      << hostOutput().substr(before);

  clickAt(merge);
  before = hostOutput().size();
  typeLine("TABLEINFO");
  xdotool({"key", "Return"});
  ASSERT_TRUE(waitForOutput("\"merged\":[{\"colMax\":1,\"colMin\":0,\"rowMax\":1,\"rowMin\":0}]", before))
      << hostOutput().substr(before);
}

TEST_F(DisplayTest, ARightClickOnSelectedCellsOpensTheCellMenuAndItsKeysChooseAnItem)
{
  POINT cell{};
  placeOnFreshScreen([&](std::string& error) -> std::optional<POINT> {
    for (const char* line : {"TABLE", "3", "4", "1.5", "10", "0,0", "ZOOM", "E"})
      person().type(line);
    run();
    std::optional<RECT> r = automation::partRect({"drawing", -1, L"15,-1"}, error);
    if (!r)
      return std::nullopt;
    cell = {r->left, r->top};
    return cell;
  });
  openWindow();
  terminalLine("TABLE 3 4 1.5 10 0,0");
  terminalLine("ZOOM E");
  terminalLine("CELLSEL 1,-1 25,-1");
  ASSERT_TRUE(waitForOutput("Selected rows 0-0, columns 0-2")) << hostOutput();
  xdotool({"mousemove", "--window", m_window, "--sync", std::to_string(cell.x), std::to_string(cell.y)});
  xdotool({"click", "3"});
  // Borders, Alignment, then Merge Cells: the separator is stepped over.
  for (const char* key : {"Down", "Down", "Down", "Return"})
    xdotool({"key", key});
  EXPECT_TRUE(firstThreeCellsMerged());
}

TEST_F(DisplayTest, TheKeysAloneSelectCellsAndMergeThemFromTheToolbar)
{
  openWindow();
  terminalLine("TABLE 3 4 1.5 10 0,0");
  terminalLine("ZOOM E");
  terminalLine("CELLSEL 1,-1 1,-1");
  ASSERT_TRUE(waitForOutput("Selected rows 0-0, columns 0-0")) << hostOutput();
  // Two cells more to the right, then Alt+F10 and along the toolbar to Merge Cells, the sixth
  // control after the combo.
  for (const char* key : {"shift+Right", "shift+Right", "alt+F10", "Right", "Right", "Right", "Right", "Right",
                          "Right", "Return"})
    xdotool({"key", key});
  EXPECT_TRUE(firstThreeCellsMerged());
}

TEST_F(DisplayTest, ThePointerRestingOnAPopupsCellShowsItInTheDrawingAndEscapeRestoresIt)
{
  // Where the Alignment arrow, the popup's cell 8 and a selected cell's middle are, found with
  // the same table and the popup open here.
  POINT arrow{}, cell{}, selected{};
  placeOnFreshScreen([&](std::string& error) -> std::optional<POINT> {
    for (const char* line : {"TABLE", "3", "4", "1.5", "10", "0,0", "ZOOM", "E"})
      person().type(line);
    run();
    std::optional<RECT> inside = automation::partRect({"drawing", -1, L"20,-3.4"}, error);
    std::optional<POINT> found = inside ? automation::toolbarPoint(52786, true, error) : std::nullopt;
    if (!found)
      return std::nullopt;
    arrow = *found;
    selected = {inside->left, inside->top};
    person().act("click toolbar 52786 arrow").then([&] {
      if (std::optional<RECT> r = automation::partRect({"cell", 8, L""}, error))
        cell = {(r->left + r->right) / 2, (r->top + r->bottom) / 2};
    });
    person().act("key Escape");
    run();
    return cell;
  });
  openWindow();
  terminalLine("TABLE 3 4 1.5 10 0,0");
  terminalLine("CELLTEXT 15,-2 Hello");
  terminalLine("ZOOM E");
  terminalLine("CELLSEL 15,-2 25,-4");
  ASSERT_TRUE(waitForOutput("Selected rows 1-2, columns 1-2")) << hostOutput();
  clickAt(arrow);
  std::optional<Image> open = settledWindow("open.png");
  ASSERT_TRUE(open.has_value()) << hostOutput();
  xdotool({"mousemove", "--window", m_window, "--sync", std::to_string(cell.x), std::to_string(cell.y)});
  // The selected cells show the preview in place of their selection marks.
  auto atCell = [&](const Image& image) { return image.at(selected.x, selected.y); };
  EXPECT_TRUE(eventually([&] {
    std::optional<Image> now = windowNow();
    return now && atCell(*now) != atCell(*open);
  })) << "the window never showed the preview";
  xdotool({"key", "Escape"});
  std::optional<Image> closed = settledWindow("closed.png");
  ASSERT_TRUE(closed.has_value());
  EXPECT_EQ(atCell(*closed), atCell(*open)) << "Escape shows the cells as they were";
  std::size_t before = hostOutput().size();
  typeLine("TABLEINFO");
  xdotool({"key", "Return"});
  ASSERT_TRUE(waitForOutput("\"alignment\":", before)) << hostOutput().substr(before);
  EXPECT_THAT(hostOutput().substr(before), Not(HasSubstr("\"alignment\":9"))) << "the preview reached the drawing";
}

TEST_F(DisplayTest, ClosingTheWindowWhileAPopupWaitsCancelsItAndEnds)
{
  POINT arrow = placeOnFreshScreen(
      [](std::string& error) { return automation::toolbarPoint(52768, true, error); });
  openWindow();
  std::optional<Image> before = snapshotNow("before.png");
  ASSERT_TRUE(before.has_value()) << hostOutput();
  clickAt(arrow);
  // The pop-up is open once the screen shows more than before the click.
  int shot = 0;
  ASSERT_TRUE(eventually([&] { return snapshotNow("open" + std::to_string(++shot) + ".png") != before; }));
  ::kill(m_host, SIGTERM);
  EXPECT_EQ(waitForExit(), 0) << readFile(m_folder / "err.txt");
  EXPECT_THAT(readFile(m_folder / "err.txt"), Not(HasSubstr("grivet-host:")));
}

TEST_F(DisplayTest, TheWindowShowsWhatASnapshotOfTheSameMomentHolds)
{
  openWindow();
  typeLine("TABLE 2 2 1.5 10 0,0");
  ASSERT_TRUE(waitForOutput("Command: TABLE"));
  std::optional<Image> snapshot = snapshotNow("snapshot.png");
  ASSERT_TRUE(snapshot.has_value()) << hostOutput();

  ToolRun dump = runProgram({programPath("env"), "DISPLAY=" + s_desktop->display(), programPath("xwd"), "-silent",
                             "-id", m_window});
  ASSERT_EQ(dump.status, 0) << dump.output;
  std::optional<Image> shown = readWindowDump(dump.output);
  ASSERT_TRUE(shown.has_value()) << "xwd wrote no 24-bit picture";
  EXPECT_EQ(shown->width, snapshot->width);
  EXPECT_EQ(shown->height, snapshot->height);
  EXPECT_TRUE(*shown == *snapshot) << "the window differs from the snapshot";
}

TEST_F(DisplayTest, AToolbarPressShowsAtOnce)
{
  POINT merge = placeOnFreshScreen([](std::string& error) { return automation::toolbarPoint(52774, false, error); });
  openWindow();
  terminalLine("TABLE 3 4 1.5 10 0,0");
  terminalLine("ZOOM E");
  terminalLine("CELLSEL 1,-1 25,-1");
  ASSERT_TRUE(waitForOutput("Selected rows 0-0, columns 0-2")) << hostOutput();
  std::optional<Image> before = settledWindow("before.png");
  ASSERT_TRUE(before.has_value()) << "the window never showed the selection";
  clickAt(merge);
  // Nothing more happens in the window: the merged title must show all the same.
  EXPECT_TRUE(eventually([&] { return windowNow() != before; })) << "the press showed only at the next input";
  ASSERT_TRUE(waitForOutput("Command: ")) << hostOutput();
}

TEST_F(DisplayTest, TheFramesCloseBoxEndsTheSessionAndTheToolbarStaysShown)
{
  POINT closeBox = placeOnFreshScreen(
      [](std::string& error) { return automation::captionPoint(L"grivet-host", true, error); });
  openWindow();
  clickAt(closeBox);
  EXPECT_EQ(waitForExit(), 0) << readFile(m_folder / "err.txt");
  EXPECT_THAT(hostOutput(), HasSubstr("Command: _QUIT"));
  EXPECT_THAT(readFile(m_folder / "registry.reg"), HasSubstr("\"Visible\"=dword:00000001"));
}

TEST_F(DisplayTest, ClosingWithUnsavedChangesAsksAndCancelKeepsTheEditor)
{
  POINT closeBox = placeOnFreshScreen(
      [](std::string& error) { return automation::captionPoint(L"grivet-host", true, error); });
  openWindow();
  std::string drawing = savedThenChanged("kept.dxf");
  ASSERT_FALSE(HasFailure());
  const std::string question = "[grivet-host] Save changes to kept.dxf? (Yes/No/Cancel)";
  std::string before = readFile(drawing);

  clickAt(closeBox);
  ASSERT_TRUE(eventually([&] { return occurrences(question) == 1; })) << hostOutput();
  xdotool({"key", "Escape"});  // Cancel
  ASSERT_TRUE(eventually([&] { return occurrences("*Cancel*") >= 1; })) << hostOutput();
  EXPECT_TRUE(running()) << "Cancel keeps the editor open";

  clickAt(closeBox);
  ASSERT_TRUE(eventually([&] { return occurrences(question) == 2; })) << hostOutput();
  xdotool({"key", "Return"});  // Yes, the default
  EXPECT_EQ(waitForExit(), 0) << readFile(m_folder / "err.txt");
  EXPECT_NE(readFile(drawing), before) << "Yes saved the second table";
}

TEST_F(DisplayTest, ClosingTheDesktopWindowAsksTooAndNoLetsTheChangesGo)
{
  openWindow();
  std::string drawing = savedThenChanged("left.dxf");
  ASSERT_FALSE(HasFailure());
  std::string before = readFile(drawing);
  // SDL turns the termination signal into the same quit event as the window's close box.
  ::kill(m_host, SIGTERM);
  ASSERT_TRUE(waitForOutput("Save changes to left.dxf?")) << hostOutput();
  xdotool({"key", "Tab"});
  xdotool({"key", "Return"});  // No
  EXPECT_EQ(waitForExit(), 0) << readFile(m_folder / "err.txt");
  EXPECT_EQ(readFile(drawing), before);
}

TEST_F(DisplayTest, AFileNameTypedIntoTheDialogsFieldMakesTheTemplateDatabase)
{
  openWindow();
  terminalLine("SaveTableAsTemplate");
  ASSERT_TRUE(waitForOutput("Can't find the Database of the templates.")) << hostOutput();
  xdotool({"key", "Return"});  // Yes: create or select one
  ASSERT_TRUE(waitForOutput("[Create/Open Table Template Database] File name: ")) << hostOutput();
  xdotool({"type", "--delay", "5", "mine"});
  xdotool({"key", "Return"});
  EXPECT_TRUE(eventually([&] { return fs::exists(m_folder / "mine.db"); })) << hostOutput();
  EXPECT_TRUE(waitForOutput((m_folder / "mine.db").string())) << hostOutput();
  // The template dialog comes next; its Cancel ends the command. A key sent by the desktop could
  // arrive before the dialog opens on a slow machine; the terminal's line waits for it.
  terminalLine(":key Escape");
  terminalLine("QUIT");
  EXPECT_EQ(waitForExit(), 0) << readFile(m_folder / "err.txt");
  EXPECT_THAT(hostOutput(), Not(HasSubstr("Unknown command"))) << "keys typed into the dialog came back later";
}

TEST_F(DisplayTest, LinesTypedAtARealTerminalAreShownOnce)
{
  std::string script = programPath("script");
  if (script.empty())
    GTEST_SKIP() << "script (util-linux) is not installed to give grivet-host a terminal";
  std::string registry = (m_folder / "registry.reg").string();
  std::string command = "env DISPLAY=" + s_desktop->display() + " " + binPath("grivet-host") +
                        " --display --no-modules --registry " + registry;
  // The pseudo-terminal echoes what is typed into it, as a person's terminal does.
  ToolRun run = runProgram({"/bin/sh", "-c", "printf 'TABLEINFO\\n\\nQUIT\\n' | " + script + " -qfec '" + command + "' /dev/null"});
  EXPECT_EQ(run.status, 0) << run.output;
  EXPECT_EQ(occurrencesIn(run.output, "TABLEINFO"), 1u) << run.output;
}

TEST(DisplayOption, WithoutADesktopEndsWithAMessageAndAStatus)
{
  HostRun run = runHostProcess({"--display"}, {}, {"-DISPLAY", "-WAYLAND_DISPLAY", "XDG_RUNTIME_DIR=/nonexistent"});
  EXPECT_EQ(run.status, 3) << run.out;
  EXPECT_THAT(run.err, HasSubstr(displayAvailable() ? "cannot open a display" : "built without a display"));
}

// SDL and the libraries it brings cost every start tens of milliseconds: a run without a window
// never loads them, and --display still finds them.
TEST(DisplayOption, OnlyARunWithAWindowLoadsSdl)
{
  HostRun headless = runHostProcess({"--no-modules"}, "", {"LD_DEBUG=files"});
  EXPECT_EQ(headless.status, 0) << headless.err;
  EXPECT_THAT(headless.err, HasSubstr("libcadplatform"));  // the loader's trace is there
  EXPECT_THAT(headless.err, Not(HasSubstr("libSDL2")));
  if (!displayAvailable())
    return;
  HostRun shown = runHostProcess({"--display"}, {},
                                 {"LD_DEBUG=files", "-DISPLAY", "-WAYLAND_DISPLAY", "XDG_RUNTIME_DIR=/nonexistent"});
  EXPECT_THAT(shown.err, HasSubstr("libSDL2"));
  EXPECT_THAT(shown.err, HasSubstr("cannot open a display"));
}

}  // namespace
