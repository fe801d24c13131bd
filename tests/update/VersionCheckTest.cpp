// The version check as a person uses it in grivet-host: the update command's dialog, "Check up"
// against a real HTTP server on the loopback address, the status it shows and the link.

#include <gmock/gmock.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "afx/WindowFramework.h"
#include "base/Product.h"
#include "resources/resource.h"
#include "rx/textconv.h"
#include "support/Files.h"
#include "support/HostFixture.h"
#include "support/LoopbackServer.h"
#include "support/WindowFixture.h"
#include "table/CUtiCommonFunc.h"
#include "toolbar/ToolbarSettings.h"
#include "update/CHyperLink.h"
#include "update/CLiveUpdateDlg.h"
#include "update/UpdateFetch.h"
#include "update/UpdateServer.h"
#include "win/Screen.h"

using ::testing::HasSubstr;
using Reply = LoopbackServer::Reply;

namespace {

// Scripts a person's steps in the update dialog and compares what the dialog shows with what a
// local server was told to answer. serve() starts the server and publishes its address in the
// environment; openDialog(), checkUp() and closeDialog() queue steps, and settle() runs them.
// Until then m_dialog is null and m_seen is empty, so anything that needs the open dialog belongs
// in a queued lambda. The first entry of m_seen is the freshly opened dialog, and each check adds
// another.
const std::wstring kPrompt = L"Please click \"Check up\" button to check whether new version exists.";
const std::wstring kFailed = L"Network connection failed.";
const std::wstring kNoVersion = kNoPublishedVersion;

// The tests compare this with the control's text character by character, so wording, spacing and
// line breaks have to match the dialog's. The running version is written out, so it must follow
// when the product's version changes.
std::wstring checked(const std::wstring& latest)
{
  return L"The current version is 2.4.1.0\nThe lastest version is  " + latest +
         L"\nPlease download the new version by visiting";
}

// A whole HTTP response.
Reply answer(int status, const std::string& body, const std::string& extraHeaders = {})
{
  return LoopbackServer::send(LoopbackServer::response(status, status == 200 ? "OK" : "Not OK", body, extraHeaders));
}

// What a person sees of the dialog at one moment.
struct Seen {
  std::wstring status;
  bool linkShown = false;
  bool hintShown = false;
  bool checkUpEnabled = false;
  bool closeEnabled = false;
};

Seen look(HWND dialog)
{
  Seen seen;
  // Zeroed first, so a failed read leaves an empty status; a text of 512 characters or more would
  // be cut short.
  wchar_t text[512] = {};
  ::GetWindowTextW(::GetDlgItem(dialog, IDC_UPDATE_STATUS), text, 512);
  seen.status = text;
  // IsWindowVisible also looks at the parents, so this is true only while the dialog itself is
  // visible.
  seen.linkShown = ::IsWindowVisible(::GetDlgItem(dialog, IDC_HYPERLINK)) != FALSE;
  seen.hintShown = ::IsWindowVisible(::GetDlgItem(dialog, IDC_UPDATE_DOWNLOAD_HINT)) != FALSE;
  seen.checkUpEnabled = ::IsWindowEnabled(::GetDlgItem(dialog, IDC_CHECK_UP)) != FALSE;
  seen.closeEnabled = ::IsWindowEnabled(::GetDlgItem(dialog, IDOK)) != FALSE;
  return seen;
}

// Counts exact matches only. Pixels blended at the edge of a letter are not counted, which is why
// the tests ask for "some" or "none" and not for a number.
int pixelsOf(const Image& image, COLORREF color)
{
  int count = 0;
  for (int y = 0; y < image.height; ++y)
    for (int x = 0; x < image.width; ++x)
      count += image.color(x, y) == color ? 1 : 0;
  return count;
}

class VersionCheck : public HostFixture {
 protected:
  using Clock = std::chrono::steady_clock;

  void SetUp() override
  {
    HostFixture::SetUp();
    // The loopback server is never reached through a proxy of the machine's.
    setenv("no_proxy", "127.0.0.1,localhost", 1);
    // Programs differ in which spelling they read, so both are set.
    setenv("NO_PROXY", "127.0.0.1,localhost", 1);
    // A value left in the environment would outrank the setting in the tests that configure the
    // server that way.
    unsetenv(kUpdateServerVariable);
    // Set before start(), so the host runs with a registry file in this test's own folder.
    m_registryFile = (m_folder / "registry.reg").string();
    start();
    // Taken once the host is up and before a dialog is open; settle() compares the end of the test
    // with it.
    m_running = InvariantBaseline::now();
  }
  void TearDown() override
  {
    // The host is taken down before the server, so the server outlasts whatever might still talk
    // to it.
    HostFixture::TearDown();
    m_server.reset();
    unsetenv(kUpdateServerVariable);
  }

  // Starts the server and points the check at it, as a person behind a mirror would.
  void serve(LoopbackServer::Handler handler)
  {
    // Handlers in these tests capture locals by reference, which relies on the checks being over
    // when settle() returns, while those locals still exist.
    m_server = std::make_unique<LoopbackServer>(std::move(handler));
    // The address is known only once the server exists, and the variable has to be set before the
    // check runs.
    setenv(kUpdateServerVariable, m_server->address().c_str(), 1);
  }
  void serve(Reply reply)
  {
    // Captured by value, because the lambda outlives the parameter. Each request gets the same
    // reply, so a retry would show up in the request count.
    serve([reply](const std::string&) { return reply; });
  }

  void openDialog()
  {
    person().type("NORVO_GRIVET_UPDATE").then([this] {
      m_dialog = ::GetActiveWindow();
      // A second baseline, taken with the dialog open: checkUp() compares with this one, since the
      // state without a dialog is no measure while it is up.
      m_opened = InvariantBaseline::now();
      m_seen.push_back(look(m_dialog));
    });
  }
  // Presses "Check up" and notes what the dialog shows once the check is over.
  void checkUp()
  {
    // The clock is read in a queued step, just before the click. Read directly in checkUp(), it
    // would include the time until the script runs.
    person().then([this] { m_pressed = Clock::now(); });
    person().act("click 202").then([this] {
      m_took.push_back(Clock::now() - m_pressed);
      m_seen.push_back(look(m_dialog));
      expectInvariants(m_opened);
    });
  }
  // 1 is IDOK, the same button that look() reports as closeEnabled.
  void closeDialog() { person().act("click 1"); }
  // Lets the person do it all; then nothing may be left open, locked or captured.
  void settle()
  {
    // The steps run here; comparing with the baseline earlier would check nothing.
    run();
    expectInvariants(m_running);
  }
  // The status after one check with the dialog opened and closed around it.
  Seen checkOnce()
  {
    openDialog();
    checkUp();
    closeDialog();
    settle();
    // If the dialog never opened there is no entry, and back() on an empty vector is undefined. A
    // blank Seen makes the caller's comparisons fail instead.
    return m_seen.empty() ? Seen{} : m_seen.back();
  }

  TempFolder m_folder{"grivet-update"};
  // Stays null in tests that do not call serve(), so only tests that do may ask it for requests.
  std::unique_ptr<LoopbackServer> m_server;
  InvariantBaseline m_running;
  InvariantBaseline m_opened;
  HWND m_dialog = nullptr;
  Clock::time_point m_pressed;
  // One duration for each checkUp(), in order.
  std::vector<Clock::duration> m_took;
  std::vector<Seen> m_seen;
};

TEST_F(VersionCheck, TheLatestPublishedVersionIsShownWithTheLinkAfterAConnectingStateWithBothButtonsDisabled)
{
  // Filled in by the server's handler in the middle of the check and examined after settle().
  Seen during;
  serve([&](const std::string&) {
    // The dialog's thread waits for this very answer, so its windows hold still to be read.
    during = look(m_dialog);
    return answer(200, "Norvo update list\nGrivet: 2.4.2.0\nTalvo: 1.2.0\ngrivet:2.5.0.0\n");
  });
  openDialog();
  checkUp();
  // Queued between the check and the closing, the only time the window shows the result.
  person().then([this] {
    std::optional<Image> picture = CaptureWindow(m_dialog);
    // ASSERT returns from the lambda only; the rest of the script and the test go on.
    ASSERT_TRUE(picture);
    expectMatchesGolden(*picture, "live-update-checked");
  });
  closeDialog();
  settle();

  // One entry for the opening and one for the check; the indexing below depends on it.
  ASSERT_EQ(m_seen.size(), 2u);
  EXPECT_EQ(m_seen[0].status, kPrompt);
  EXPECT_FALSE(m_seen[0].linkShown) << "hidden until a check succeeds";
  EXPECT_FALSE(m_seen[0].hintShown);
  EXPECT_EQ(during.status, L"Connecting...");
  EXPECT_FALSE(during.checkUpEnabled);
  EXPECT_FALSE(during.closeEnabled);
  EXPECT_FALSE(during.linkShown);
  EXPECT_EQ(m_seen[1].status, checked(L"2.5.0.0"));
  EXPECT_TRUE(m_seen[1].linkShown);
  EXPECT_FALSE(m_seen[1].hintShown) << "the status and the link say it";
  EXPECT_TRUE(m_seen[1].checkUpEnabled);
  EXPECT_TRUE(m_seen[1].closeEnabled);
  std::vector<std::string> requests = m_server->requests();
  ASSERT_EQ(requests.size(), 1u);
  // rfind with position 0 can match only at the very start, so this tests a prefix without
  // searching the rest of the request.
  EXPECT_EQ(requests[0].rfind("GET /updatelist\\checkforupdate.txt HTTP/1.1\r\n", 0), 0u)
      << "one GET, the path sent as written: " << requests[0];
}

// ---- Whatever the server does ----------------------------------------------------------------

struct ServerCase {
  // Becomes the last part of the test's name, so it must be unique and hold only letters, digits
  // and underscores.
  const char* name;
  Reply reply;
  // The test also derives from this whether the link should be visible.
  std::wstring status;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// ServerCase. Without it a parameter would be printed as raw bytes.
void PrintTo(const ServerCase& c, std::ostream* out) { *out << c.name; }

std::string sized(std::string text, std::size_t size)
{
  text.resize(size, 'x');
  return text;
}

const std::string kJunk("\x00\xff\xfe\x01grivet: 9.9\n\xc3\x28 grivet: 8.8\ngrivet:\x01\x02\n\x80\x81\x82\xfd", 34);

std::vector<ServerCase> serverCases()
{
    return {
      {"FewerComponentsLose", answer(200, "Grivet: 3.0\nGrivet: 2.4.2.0\n"), checked(L"2.4.2.0")},
      {"NoLineForGrivetIsAFailedCheck", answer(200, "Talvo: 1.2.0\n"), kNoVersion},
      {"APortalsLoginPage", answer(200, "<html><body><form>Room number: <input name=room></form></body></html>\n"),
       kNoVersion},
      {"CarriageReturnsAndBlanks", answer(200, "GRIVET:  2.4.5.0 \r\n"), checked(L"2.4.5.0")},
      {"NotFound", answer(404, "Grivet: 9.9.9.9\n"), kFailed},
      {"ServerError", answer(500, "Grivet: 9.9.9.9\n"), kFailed},
      {"ClosesWithoutAWord", LoopbackServer::close(), kFailed},
      {"FiveMebibytes", answer(200, sized("Grivet: 9.9.9.9\n", 5u << 20)), kFailed},
      {"OneByteOverTheLimit", answer(200, sized("Grivet: 9.9.9.9\n", kMaxUpdateListSize + 1)), kFailed},
      {"ExactlyTheLimit", answer(200, sized("Grivet: 2.4.3.0\n", kMaxUpdateListSize)), checked(L"2.4.3.0")},
      {"BinaryJunkAroundAVersion", answer(200, kJunk + "\ngrivet: 2.4.2.1\n" + kJunk), checked(L"2.4.2.1")},
      {"OneEndlessLine", answer(200, sized("x", 1000000) + "grivet: 9.9"), kNoVersion},
      {"AnEndlessVersionLine", answer(200, sized("grivet: 9", 900000) + "\n"), kNoVersion},
      {"BinaryJunkAlone", answer(200, kJunk), kNoVersion},
      {"JunkInsteadOfHttp", LoopbackServer::send(kJunk + kJunk), kFailed},
  };
}

// The base already brings in the GoogleTest fixture, so only the parameter interface is added.
class ServerBehaviour : public VersionCheck, public ::testing::WithParamInterface<ServerCase> {};

TEST_P(ServerBehaviour, EndsWithTheRightStatusAndTheButtonsEnabled)
{
  const ServerCase& c = GetParam();
  serve(c.reply);
  Seen seen = checkOnce();
  EXPECT_EQ(seen.status, c.status);
  // Only a status that names a version counts as success, and only then may the link appear.
  bool succeeded = c.status != kFailed && c.status != kNoVersion;
  EXPECT_EQ(seen.linkShown, succeeded);
  EXPECT_FALSE(seen.hintShown);
  EXPECT_TRUE(seen.checkUpEnabled);
  EXPECT_TRUE(seen.closeEnabled);
  EXPECT_EQ(m_server->requests().size(), 1u) << "a redirect is not followed, a failure not retried";
}

INSTANTIATE_TEST_SUITE_P(Server, ServerBehaviour, ::testing::ValuesIn(serverCases()),
                         [](const ::testing::TestParamInfo<ServerCase>& param) { return param.param.name; });

TEST_F(VersionCheck, ARedirectIsNotFollowed)
{
  // The target of the redirect does offer a version, so following it would change the status, show
  // the link and add a second request.
  serve([](const std::string& request) {
    if (request.find("/elsewhere.txt") != std::string::npos)
      return answer(200, "grivet: 9.9.9.9\n");
    return answer(302, "", "Location: /elsewhere.txt\r\n");
  });
  Seen seen = checkOnce();
  EXPECT_EQ(seen.status, kFailed);
  EXPECT_FALSE(seen.linkShown);
  EXPECT_EQ(m_server->requests().size(), 1u);
}

TEST_F(VersionCheck, AServerThatNeverAnswersFailsWithinTheBound)
{
  // This test takes about as long as the check's own timeout, since nothing else ends the wait.
  serve(LoopbackServer::silence());
  Seen seen = checkOnce();
  EXPECT_EQ(seen.status, kFailed);
  EXPECT_FALSE(seen.linkShown);
  EXPECT_TRUE(seen.checkUpEnabled && seen.closeEnabled);
  ASSERT_EQ(m_took.size(), 1u);
  // The bound itself plus room for a busy machine; without it the check would wait for ever.
  EXPECT_LT(m_took[0], std::chrono::milliseconds(kUpdateCheckTimeoutMs + 3000));
}

TEST_F(VersionCheck, AClosedPortFails)
{
  // No server is started, so the variable is set by hand; TearDown() clears it.
  setenv(kUpdateServerVariable, ("http://127.0.0.1:" + std::to_string(LoopbackServer::closedPort()) + "/").c_str(), 1);
  Seen seen = checkOnce();
  EXPECT_EQ(seen.status, kFailed);
  EXPECT_FALSE(seen.linkShown);
  EXPECT_TRUE(seen.checkUpEnabled && seen.closeEnabled);
}

TEST_F(VersionCheck, TheCheckCanBeRepeatedAndEachTimeShowsOnlyItsOwnOutcome)
{
  int calls = 0;
  serve([&](const std::string&) {
    // Counted before the choice, so the first request is case 1. Failure, success, failure covers
    // the link both appearing and disappearing.
    switch (++calls) {
      case 1: return answer(404, "");
      case 2: return answer(200, "grivet: 2.5.0.0\n");
      default: return LoopbackServer::close();
    }
  });
  openDialog();
  checkUp();
  checkUp();
  checkUp();
  closeDialog();
  settle();
  // The opening and three checks, all in the same dialog.
  ASSERT_EQ(m_seen.size(), 4u);
  EXPECT_EQ(m_seen[1].status, kFailed);
  EXPECT_FALSE(m_seen[1].linkShown);
  EXPECT_EQ(m_seen[2].status, checked(L"2.5.0.0"));
  EXPECT_TRUE(m_seen[2].linkShown);
  EXPECT_EQ(m_seen[3].status, kFailed);
  EXPECT_FALSE(m_seen[3].linkShown) << "a failure hides the link an earlier check showed";
  EXPECT_FALSE(m_seen[3].hintShown);
  for (const Seen& seen : m_seen)
    EXPECT_TRUE(seen.checkUpEnabled && seen.closeEnabled);
}

TEST_F(VersionCheck, TheLinkIsRedWithTheCaptureWhileThePointerIsOverItAndOpensTheSiteOnRelease)
{
  std::string log = (m_folder / "opened.log").string();
  // Set before the link is clicked; it belongs to the whole process, so it is unset again after
  // the run.
  setenv("CADHOST_OPENER_LOG", log.c_str(), 1);
  int calls = 0;
  serve([&](const std::string&) {
    // The first check brings the link up; the second, started from the keyboard, fails and takes
    // it away.
    return ++calls == 1 ? answer(200, "grivet: 2.5.0.0\n") : answer(404, "");
  });
  // Assigned in the first step and read by later ones, so the lambdas must capture it by
  // reference.
  HWND link = nullptr;
  openDialog();
  checkUp();
  person().then([&] {
    link = ::GetDlgItem(m_dialog, IDC_HYPERLINK);
    std::optional<Image> picture = CaptureWindow(link);
    ASSERT_TRUE(picture);
    EXPECT_GT(pixelsOf(*picture, CHyperLink::kColor), 0);
    EXPECT_EQ(pixelsOf(*picture, CHyperLink::kHotColor), 0);
    EXPECT_EQ(::GetCapture(), nullptr);
  });
  person().act("move 20019").then([&] {
    // With the capture the link goes on receiving mouse moves outside its own area, which lets it
    // notice that the pointer has left.
    EXPECT_EQ(::GetCapture(), link) << "held while the pointer is over the link";
    std::optional<Image> picture = CaptureWindow(link);
    ASSERT_TRUE(picture);
    EXPECT_GT(pixelsOf(*picture, CHyperLink::kHotColor), 0);
    EXPECT_EQ(pixelsOf(*picture, CHyperLink::kColor), 0);
    ICONINFO cursor{};
    ASSERT_TRUE(GetIconInfo(::GetCursor(), &cursor)) << "the link's own cursor";
    EXPECT_FALSE(cursor.fIcon);
    EXPECT_EQ(cursor.xHotspot, 5u) << "the hand points with its fingertip";
    EXPECT_EQ(cursor.yHotspot, 0u);
    // GetIconInfo hands out copies of both bitmaps, which the caller has to delete.
    DeleteObject(cursor.hbmColor);
    DeleteObject(cursor.hbmMask);
  });
  person().act("move 1").then([&] {
    EXPECT_EQ(::GetCapture(), nullptr) << "let go once the pointer left";
    std::optional<Image> picture = CaptureWindow(link);
    ASSERT_TRUE(picture);
    EXPECT_EQ(pixelsOf(*picture, CHyperLink::kHotColor), 0);
  });
  person().act("click 20019");
  // Checked again from the keyboard while the link holds the capture: the failed check hides
  // the link, and a hidden link must not keep the mouse from the dialog.
  person().act("key Space").then([&] {
    EXPECT_EQ(look(m_dialog).status, kFailed);
    EXPECT_EQ(::GetCapture(), nullptr);
  });
  person().act("click 1");
  settle();
  unsetenv("CADHOST_OPENER_LOG");

  std::string opened;
  // The log may be written after the click has returned, so it is polled for up to 500 times 10
  // ms, about 5 seconds. While "arg=" is missing the inner find gives npos, the outer one then
  // finds nothing, and the wait goes on; it ends only when the argument's line is complete.
  for (int i = 0; i < 500 && opened.find('\n', opened.find("arg=")) == std::string::npos; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    opened = readFile(log);
  }
  EXPECT_EQ(opened, "argc=1\narg=" + std::string("https://www.norvo.example/") + "\n") << "opened once, on release";
  EXPECT_THAT(takeOutput(), HasSubstr("Opened: https://www.norvo.example/"));
}

// ---- Where the server is ----------------------------------------------------------------------

TEST_F(VersionCheck, TheSettingNamesTheServerWhenTheEnvironmentDoesNot)
{
  // No variable is set here, so only the setting can lead the check to this server.
  LoopbackServer server([](const std::string&) { return answer(200, "grivet: 2.4.9.0\n"); });
  CUtiCommonFunc settings;
  // The host's own settings key, so the dialog reads what is written here.
  settings.SetSettingsKey(kSettingsKey);
  ASSERT_TRUE(settings.WriteSettingString(kGrivetSection, kUpdateServerValue,
                                          fromUtf8(server.address()).c_str()));
  EXPECT_EQ(checkOnce().status, checked(L"2.4.9.0"));
  EXPECT_EQ(server.requests().size(), 1u);
}

TEST_F(VersionCheck, AnUnusableSettingIsNamedOnTheCommandLineAndTheCheckFails)
{
  CUtiCommonFunc settings;
  settings.SetSettingsKey(kSettingsKey);
  ASSERT_TRUE(settings.WriteSettingString(kGrivetSection, kUpdateServerValue, L"ftp://mirror.example/"));
  // Drops earlier output, so the message found below comes from this check.
  takeOutput();
  Seen seen = checkOnce();
  EXPECT_EQ(seen.status, kFailed);
  EXPECT_FALSE(seen.linkShown);
  EXPECT_THAT(takeOutput(),
              HasSubstr("\nThe update server \"ftp://mirror.example/\" is not an address like http://host:port/."));
}

}  // namespace
