// The settings half of CUtiCommonFunc: values below HKEY_CURRENT_USER\software\<key>\<section>.

#include <cstring>

#include "os/winreg.h"
#include "table/CUtiCommonFunc.h"

namespace {

constexpr REGSAM kAccess = KEY_READ | KEY_CREATE_SUB_KEY | KEY_SET_VALUE;

// A key created or opened for the lifetime of the object.
class Key {
 public:
  Key() = default;
  Key(HKEY parent, const std::wstring& path)
  {
    if (parent != nullptr &&
        RegCreateKeyExW(parent, path.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE, kAccess, nullptr, &m_key,
                        nullptr) != ERROR_SUCCESS)
      m_key = nullptr;
  }
  ~Key()
  {
    if (m_key != nullptr)
      RegCloseKey(m_key);
  }
  Key(Key&& other) noexcept : m_key(other.m_key) { other.m_key = nullptr; }
  Key& operator=(Key&& other) noexcept
  {
    std::swap(m_key, other.m_key);
    return *this;
  }
  HKEY get() const { return m_key; }
  explicit operator bool() const { return m_key != nullptr; }

 private:
  HKEY m_key = nullptr;
};

// software, then the settings key; each parent closes once its child is open. Reading creates
// the path on purpose: a first start leaves the keys the later writes fill.
Key openSettingsKey(const std::wstring& settingsKey)
{
  if (settingsKey.empty())
    return {};
  Key software(HKEY_CURRENT_USER, L"software");
  return Key(software.get(), settingsKey);
}

Key openSection(const std::wstring& settingsKey, const wchar_t* section)
{
  Key base = openSettingsKey(settingsKey);
  if (!base || section == nullptr || *section == L'\0')
    return base;
  return Key(base.get(), section);
}

}  // namespace

void CUtiCommonFunc::SetSettingsKey(const wchar_t* key) { m_settingsKey = key != nullptr ? key : L""; }

int CUtiCommonFunc::ReadSettingInt(const wchar_t* section, const wchar_t* name, int defaultValue) const
{
  Key key = openSection(m_settingsKey, section);
  if (!key)
    return defaultValue;
  // Whatever type the value has, its first 4 bytes are the number; a longer value is refused.
  BYTE bytes[4] = {};
  DWORD size = sizeof bytes;
  if (RegQueryValueExW(key.get(), name, nullptr, nullptr, bytes, &size) != ERROR_SUCCESS)
    return defaultValue;
  std::int32_t value;
  std::memcpy(&value, bytes, sizeof value);
  return value;
}

std::wstring CUtiCommonFunc::ReadSettingString(const wchar_t* section, const wchar_t* name,
                                               const wchar_t* defaultValue) const
{
  std::wstring fallback = defaultValue != nullptr ? defaultValue : L"";
  Key key = openSection(m_settingsKey, section);
  if (!key)
    return fallback;
  DWORD size = 0;
  if (RegQueryValueExW(key.get(), name, nullptr, nullptr, nullptr, &size) != ERROR_SUCCESS)
    return fallback;
  // A buffer of size/2 characters of two bytes each, whatever the value's type.
  std::vector<BYTE> bytes(size / 2 * 2);
  DWORD got = static_cast<DWORD>(bytes.size());
  if (RegQueryValueExW(key.get(), name, nullptr, nullptr, bytes.data(), &got) != ERROR_SUCCESS)
    return fallback;
  return textFromRegistry(bytes.data(), got);
}

bool CUtiCommonFunc::WriteSettingInt(const wchar_t* section, const wchar_t* name, int value) const
{
  Key key = openSection(m_settingsKey, section);
  if (!key)
    return false;
  BYTE bytes[4];
  std::memcpy(bytes, &value, sizeof bytes);
  return RegSetValueExW(key.get(), name, 0, REG_DWORD, bytes, sizeof bytes) == ERROR_SUCCESS;
}

bool CUtiCommonFunc::WriteSettingString(const wchar_t* section, const wchar_t* name, const wchar_t* text) const
{
  if (name == nullptr) {
    // The whole section goes, values and subkeys; with no section the key is emptied.
    Key base = openSettingsKey(m_settingsKey);
    bool whole = section == nullptr || *section == L'\0';
    return base && RegDeleteTreeW(base.get(), whole ? nullptr : section) == ERROR_SUCCESS;
  }
  Key key = openSection(m_settingsKey, section);
  if (!key)
    return false;
  if (text == nullptr)
    return RegDeleteValueW(key.get(), name) == ERROR_SUCCESS;
  std::vector<BYTE> bytes = registryText(text);  // the terminating null counts in the size
  return RegSetValueExW(key.get(), name, 0, REG_SZ, bytes.data(), static_cast<DWORD>(bytes.size())) ==
         ERROR_SUCCESS;
}
