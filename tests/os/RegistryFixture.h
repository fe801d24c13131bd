#pragma once
// A fresh registry hive for each test, the command line captured, and no key left open.

#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "ed/Editor.h"
#include "os/RegistryHive.h"
#include "os/winreg.h"
#include "rx/textconv.h"
#include "support/Invariants.h"

inline RegistryHive& hive() { return RegistryHive::instance(); }

// An open key, closed when it goes.
struct Key {
  HKEY h = nullptr;
  Key() = default;
  Key(Key&& other) noexcept : h(std::exchange(other.h, nullptr)) {}
  Key& operator=(Key&&) = delete;
  ~Key()
  {
    if (h != nullptr)
      RegCloseKey(h);
  }
  HKEY release() { return std::exchange(h, nullptr); }
  RegistryKey& key() const { return *hive().handle(h)->key; }
};

class RegistryFixture : public ::testing::Test {
 protected:
  void SetUp() override
  {
    Editor::instance().setOutput([this](const std::string& text) { m_output += text; });
    hive().attach({});
    m_baseline = InvariantBaseline::now();
  }
  void TearDown() override
  {
    expectInvariants(m_baseline);
    hive().attach({});
    Editor::instance().setOutput(nullptr);
  }

  std::size_t baseline() const { return m_baseline.openRegistryKeys; }

  // Creates or opens a key below HKEY_CURRENT_USER, with every right.
  static Key create(const wchar_t* path)
  {
    Key key;
    EXPECT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, path, 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS,
                              nullptr, &key.h, nullptr),
              ERROR_SUCCESS);
    return key;
  }

  static void setText(HKEY key, const wchar_t* name, std::wstring_view text)
  {
    std::vector<BYTE> bytes = registryText(text);
    EXPECT_EQ(RegSetValueExW(key, name, 0, REG_SZ, bytes.data(), static_cast<DWORD>(bytes.size())), ERROR_SUCCESS);
  }

  InvariantBaseline m_baseline;
  std::string m_output;
};
