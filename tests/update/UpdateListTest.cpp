// The update list's rules on their own: which lines publish a version, how versions compare,
// which one is the latest, and which update-server addresses are taken.

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "base/Product.h"
#include "os/winreg.h"
#include "rx/textconv.h"
#include "table/CUtiCommonFunc.h"
#include "update/UpdateList.h"
#include "update/UpdateServer.h"

namespace {

// Feeds tables of strings to the update list's pure functions and compares each answer with the
// one written in the row. The line, comparison and address tests need no window, network or
// settings, so their rows can be reordered or extended freely. The last test is different: it
// changes the process environment and a settings key, each step builds on the state the previous
// one left, and it removes both at the end.
struct LineCase {
  const wchar_t* line;
  // Nullopt means the line publishes nothing, while an empty string means the key was there with
  // nothing after it, as in "grivet:". The two must stay distinct.
  std::optional<std::wstring> version;
};

TEST(UpdateList, OnlyLinesThatBeginWithTheKeyPublishAVersion)
{
  // Exactly as long as a version may be; one more digit makes it too long.
  const std::wstring longest(kMaxVersionLength, L'9');
  const LineCase cases[] = {
      {L"Grivet: 2.4.2.0", L"2.4.2.0"},
      {L"grivet:2.5.0.0", L"2.5.0.0"},
      {L"GRIVET: \t2.6 \t", L"2.6"},
      {L"Grivet: 2.5 Beta", L"2.5 beta"},  // the version keeps the lower-case reading
      {L"grivet:", L""},
      {L"grivet: 2.5\r", L"2.5"},
      {L" grivet: 2.5", std::nullopt},  // the key elsewhere than at the start
      {L"Talvo, Grivet: 9.9", std::nullopt},
      {L"grivet 2.5", std::nullopt},
      {L"grive", std::nullopt},
      {L"", std::nullopt},
      {L"Talvo: 1.2.0", std::nullopt},
      {L"grivet: 2.\x01\x02", std::nullopt},  // junk is no version
      {L"grivet: 2.\uFFFD", std::nullopt},
      {L"grivet: 2.\x9B", std::nullopt},
  };
  for (const LineCase& c : cases)
    EXPECT_EQ(VersionOfLine(c.line), c.version) << toUtf8(c.line);
  // The limit is inclusive and counts the version alone, without the key. A longer one is refused
  // whole, not cut down to size.
  EXPECT_EQ(VersionOfLine(L"grivet: " + longest), longest);
  EXPECT_EQ(VersionOfLine(L"grivet: " + longest + L"9"), std::nullopt) << "longer than any version";
}

struct CompareCase {
  const wchar_t* a;
  const wchar_t* b;
  // 1 when a is the later version, -1 when b is, 0 when they tie. The test compares for equality,
  // so CompareVersions must return exactly these values, not just the right sign.
  int order;  // of a against b
};

TEST(UpdateList, MoreComponentsWinThenTheFirstComponentThatDiffers)
{
  // For example "2.4.10" and "2.4.9" have three components each, 2 and 4 tie, and 10 exceeds 9,
  // which gives 1; as text "10" would sort before "9".
  const CompareCase cases[] = {
      {L"2.5.0.0", L"2.4.2.0", 1},
      {L"3.0", L"2.4.2.0", -1},  // fewer components lose, whatever their values
      {L"2.4.1.0", L"2.4.1.0", 0},
      {L"2.4.10", L"2.4.9", 1},  // numbers, not text
      {L"2.05", L"2.5", 0},
      {L"1.2.", L"1.2", 0},  // a trailing empty component is dropped
      {L"1..2", L"1.0.2", 0},  // an empty one between dots counts, as 0
      {L"1..2", L"1.2", 1},
      {L"2.a", L"2.0", 0},  // no leading digits: 0
      {L"2.5b", L"2.5", 0},
      {L"2.4.2.0 beta", L"2.4.2.0", 0},
      {L"99999999999999999999999.0", L"1.0", 1},  // past any integer type
      {L"", L"0", 0},
      {L"", L"0.0", -1},
  };
  for (const CompareCase& c : cases) {
    EXPECT_EQ(CompareVersions(c.a, c.b), c.order) << toUtf8(c.a) << " against " << toUtf8(c.b);
    // The swapped pair must give the opposite answer, so each row also checks the rule from the
    // other side.
    EXPECT_EQ(CompareVersions(c.b, c.a), -c.order) << toUtf8(c.b) << " against " << toUtf8(c.a);
  }
}

TEST(UpdateList, TheLatestIsTheFirstVersionThatNoLaterOneExceeds)
{
  using Versions = std::vector<std::wstring>;
  EXPECT_EQ(LatestVersion(Versions{L"2.4.2.0", L"2.5.0.0"}), L"2.5.0.0");
  EXPECT_EQ(LatestVersion(Versions{L"3.0", L"2.4.2.0"}), L"2.4.2.0");
  EXPECT_EQ(LatestVersion(Versions{L"2.4.2.0", L"3.0"}), L"2.4.2.0");
  EXPECT_EQ(LatestVersion(Versions{L"2.5", L"2.05"}), L"2.5") << "an equal version does not replace";
  // An empty list is not an error: it gives an empty string.
  EXPECT_EQ(LatestVersion(Versions{}), L"");
}

struct ServerCase {
  const wchar_t* address;
  const wchar_t* host;  // null: refused
  // The rows that are accepted state a port, 80 or 443 where the address has none; the default 0
  // is left to refused rows, which never reach the comparison.
  INTERNET_PORT port = 0;
  bool secure = false;
  // The expected folder begins and ends with a slash, so "/norvo" is stored as "/norvo/" and a
  // file name can be appended directly.
  const wchar_t* folder = L"/";
};

TEST(UpdateServer, AddressesOfTheFormHttpHostPortAreTaken)
{
  const ServerCase cases[] = {
      {L"http://127.0.0.1:8080/", L"127.0.0.1", 8080},
      {L"http://updates.norvo.example", L"updates.norvo.example", 80},
      {L"  https://www.norvo.example/ ", L"www.norvo.example", 443, true},
      {L"HTTP://Mirror.Example:81/norvo", L"Mirror.Example", 81, false, L"/norvo/"},
      {L"http://mirror.example/a/b/", L"mirror.example", 80, false, L"/a/b/"},
      {L"http://[::1]:9000/", L"[::1]", 9000},
      {L"http://[::1]/", L"[::1]", 80},
      {L"ftp://mirror.example/", nullptr},
      {L"127.0.0.1:8080", nullptr},
      {L"http://", nullptr},
      {L"http://:80/", nullptr},
      {L"http://host:0/", nullptr},
      {L"http://host:65536/", nullptr},
      {L"http://host:80x/", nullptr},
      {L"http://host:/", nullptr},
      {L"http://user@host/", nullptr},
      {L"http://host/?list=1", nullptr},
      {L"http://host/#top", nullptr},
      {L"http://ho st/", nullptr},
      {L"http://host/a b/", nullptr},
      {L"", nullptr},
  };
  for (const ServerCase& c : cases) {
    std::optional<UpdateServer> server = ParseUpdateServer(c.address);
    if (c.host == nullptr) {
      EXPECT_FALSE(server) << toUtf8(c.address);
      continue;
    }
    // The lines below dereference the optional, so an address wrongly refused ends the test here.
    ASSERT_TRUE(server) << toUtf8(c.address);
    EXPECT_EQ(server->host, c.host);
    EXPECT_EQ(server->port, c.port) << toUtf8(c.address);
    EXPECT_EQ(server->secure, c.secure) << toUtf8(c.address);
    EXPECT_EQ(server->folder, c.folder) << toUtf8(c.address);
  }
  // The folder "/norvo/" is followed by the file name, whose backslash stays as it is.
  EXPECT_EQ(ParseUpdateServer(L"http://m.example/norvo")->ListPath(), L"/norvo/updatelist\\checkforupdate.txt");
  EXPECT_TRUE(ParseUpdateServer(kMakerSite)) << "the default must be usable";
}

TEST(UpdateServer, TheEnvironmentOverridesTheSettingWhichOverridesTheMakersSite)
{
  CUtiCommonFunc settings;
  settings.SetSettingsKey(L"Norvo\\UpdateServerTest");
  // The variable outranks the setting, so a value inherited from the shell would hide the cases
  // that follow.
  unsetenv(kUpdateServerVariable);
  EXPECT_EQ(ConfiguredUpdateServer(settings), kMakerSite);
  settings.WriteSettingString(kGrivetSection, kUpdateServerValue, L"   ");
  EXPECT_EQ(ConfiguredUpdateServer(settings), kMakerSite) << "a blank setting is no address";
  settings.WriteSettingString(kGrivetSection, kUpdateServerValue, L"http://mirror.example:8080/");
  EXPECT_EQ(ConfiguredUpdateServer(settings), L"http://mirror.example:8080/");
  setenv(kUpdateServerVariable, "", 1);
  EXPECT_EQ(ConfiguredUpdateServer(settings), L"http://mirror.example:8080/") << "an empty variable is not set";
  setenv(kUpdateServerVariable, "http://127.0.0.1:9/", 1);
  // The setting still holds the mirror's address, so this shows the variable winning over it.
  EXPECT_EQ(ConfiguredUpdateServer(settings), L"http://127.0.0.1:9/");
  unsetenv(kUpdateServerVariable);
  settings.WriteSettingString(kGrivetSection, nullptr, nullptr);
  // RegDeleteKeyW does not delete a key that still has subkeys, hence the section is cleared
  // first.
  RegDeleteKeyW(HKEY_CURRENT_USER, L"software\\Norvo\\UpdateServerTest");
}

}  // namespace
