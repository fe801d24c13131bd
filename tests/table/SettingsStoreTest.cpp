/*
 * Checks how CUtiCommonFunc reads, writes and deletes settings in the registry under
 * HKEY_CURRENT_USER. The fixture attaches an empty hive before a test and gives the store its
 * settings key. The tests then work through the store, and use raw registry calls where they must
 * see whether a key exists or plant a value of a chosen type. TearDown compares the invariants
 * with the baseline taken in SetUp.
 */
#include <gmock/gmock.h>

#include <cstring>

#include "os/RegistryHive.h"
#include "os/winreg.h"
#include "support/Invariants.h"
#include "table/CUtiCommonFunc.h"

namespace {

class SettingsStoreTest : public ::testing::Test {
 protected:
  void SetUp() override
  {
    RegistryHive::instance().attach({});  // a clean hive in memory
    m_baseline = InvariantBaseline::now();
    // The key is given without "software", which the store puts in front: its section "Grivet"
    // lies at software\Norvo\Norvo2007\Grivet, the path the raw calls spell out.
    store.SetSettingsKey(L"Norvo\\Norvo2007");
  }
  void TearDown() override { expectInvariants(m_baseline); }

  static bool keyExists(const wchar_t* path)
  {
    HKEY key = nullptr;
    // Opening, unlike RegCreateKeyExW, makes no key, so the probe can't create what it is asked
    // about.
    if (RegOpenKeyExW(HKEY_CURRENT_USER, path, 0, KEY_READ, &key) != ERROR_SUCCESS)
      return false;
    RegCloseKey(key);
    return true;
  }
  static void setRaw(const wchar_t* name, DWORD type, const std::vector<BYTE>& bytes)
  {
    HKEY key = nullptr;
    // A failed ASSERT leaves just this helper; the calling test runs on.
    ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, L"software\\Norvo\\Norvo2007\\Grivet", 0, nullptr, 0,
                              KEY_ALL_ACCESS, nullptr, &key, nullptr),
              ERROR_SUCCESS);
    RegSetValueExW(key, name, 0, type, bytes.data(), static_cast<DWORD>(bytes.size()));
    RegCloseKey(key);
  }

  CUtiCommonFunc store;
  InvariantBaseline m_baseline;
};

TEST_F(SettingsStoreTest, ReadingOnACleanHiveCreatesTheKeyPathAndGivesTheDefault)
{
  EXPECT_FALSE(keyExists(L"software\\Norvo\\Norvo2007\\Grivet\\ToolBar"));
  EXPECT_EQ(store.ReadSettingInt(L"Grivet\\ToolBar", L"PosX", 100), 100);
  EXPECT_TRUE(keyExists(L"software\\Norvo\\Norvo2007\\Grivet\\ToolBar"));
  EXPECT_EQ(store.ReadSettingString(L"Grivet", L"DBLocation", L""), L"");
}

TEST_F(SettingsStoreTest, ValuesRoundTrip)
{
  EXPECT_TRUE(store.WriteSettingInt(L"Grivet\\ToolBar", L"PosX", -42));
  EXPECT_TRUE(store.WriteSettingString(L"Grivet", L"DBLocation", L"/tmp/Tem plates/ü.db"));
  EXPECT_EQ(store.ReadSettingInt(L"Grivet\\ToolBar", L"PosX", 100), -42);
  EXPECT_EQ(store.ReadSettingString(L"Grivet", L"DBLocation", L""), L"/tmp/Tem plates/ü.db");
  EXPECT_TRUE(store.WriteSettingInt(L"", L"AtTheTop", 7)) << "an empty section is the settings key itself";
  // Null names the same place as the empty section: the 7 written there comes back.
  EXPECT_EQ(store.ReadSettingInt(nullptr, L"AtTheTop", 0), 7);
}

TEST_F(SettingsStoreTest, AnEmptySettingsKeyReadsDefaultsAndWritesNothing)
{
  CUtiCommonFunc fresh;
  EXPECT_EQ(fresh.ReadSettingInt(L"Grivet", L"X", 5), 5);
  EXPECT_EQ(fresh.ReadSettingString(L"Grivet", L"X", L"d"), L"d");
  EXPECT_FALSE(fresh.WriteSettingInt(L"Grivet", L"X", 1));
  EXPECT_FALSE(fresh.WriteSettingString(L"Grivet", L"X", L"t"));
  // Even the topmost key is missing, so neither the reads nor the writes created part of the path.
  EXPECT_FALSE(keyExists(L"software")) << "the registry is not touched";
}

TEST_F(SettingsStoreTest, ValuesAreReadWithoutRegardToTheirType)
{
  setRaw(L"Short", REG_SZ, registryText(L"a"));         // 4 bytes: 'a', 0
  setRaw(L"Long", REG_SZ, registryText(L"abc"));        // 8 bytes
  // The four bytes are the UTF-16 units 0x0041 and 0x0042 with no terminating null, so the reader
  // has to end the text itself.
  setRaw(L"Number", REG_DWORD, {0x41, 0x00, 0x42, 0x00});  // "AB" as text
  setRaw(L"Zero", REG_DWORD, {0x41, 0x00, 0x00, 0x00});
  // The bytes 61 00 00 00 of the text "a" make the little-endian number 0x61.
  EXPECT_EQ(store.ReadSettingInt(L"Grivet", L"Short", -1), 0x61);
  EXPECT_EQ(store.ReadSettingInt(L"Grivet", L"Long", -1), -1) << "longer than 4 bytes: the default";
  EXPECT_EQ(store.ReadSettingString(L"Grivet", L"Number", L"?"), L"AB");
  EXPECT_EQ(store.ReadSettingString(L"Grivet", L"Zero", L"?"), L"A") << "up to the first null";
  EXPECT_EQ(store.ReadSettingInt(L"Grivet", L"Missing", 9), 9);
}

TEST_F(SettingsStoreTest, NullTextDeletesTheValueAndNullNameTheWholeSection)
{
  store.WriteSettingInt(L"Grivet\\ToolBar", L"PosX", 1);
  store.WriteSettingInt(L"Grivet\\ToolBar", L"PosY", 2);
  EXPECT_TRUE(store.WriteSettingString(L"Grivet\\ToolBar", L"PosX", nullptr));
  EXPECT_EQ(store.ReadSettingInt(L"Grivet\\ToolBar", L"PosX", 100), 100);
  EXPECT_EQ(store.ReadSettingInt(L"Grivet\\ToolBar", L"PosY", 100), 2);
  EXPECT_FALSE(store.WriteSettingString(L"Grivet\\ToolBar", L"PosX", nullptr)) << "already gone";

  store.WriteSettingString(L"Grivet", L"DBLocation", L"x");
  // The section still has the subkey ToolBar with PosY in it, so the deletion has to take a whole
  // tree, yet stop below Norvo2007.
  EXPECT_TRUE(store.WriteSettingString(L"Grivet", nullptr, nullptr));
  EXPECT_FALSE(keyExists(L"software\\Norvo\\Norvo2007\\Grivet"));
  EXPECT_TRUE(keyExists(L"software\\Norvo\\Norvo2007"));
}

}  // namespace
