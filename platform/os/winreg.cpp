/*
 * Carries out the registry calls on the hive's tree. A handle passes through lookUp, which yields
 * a live key or an error; follow and findKey then walk the path below it, and the call reads or
 * alters the RegistryKey found. After an alteration the call reports to the hive, which does the
 * writing. A failed write does not show in the status returned: the change stands in memory and
 * the hive gives the warning. The last two functions convert between wide text and the UTF-16LE
 * bytes that text values hold.
 */
#include "os/winreg.h"

#include <cstring>

#include "os/RegistryFile.h"
#include "os/RegistryHive.h"

namespace {

constexpr std::size_t kMaxKeyNameLength = 255;
constexpr std::size_t kMaxValueNameLength = 16383;

RegistryHive& hive() { return RegistryHive::instance(); }

// Names that the hive's file cannot hold are refused (line breaks and other control characters).
bool printable(std::wstring_view name)
{
  // An empty name passes, as it must for a key's default value.
  for (wchar_t c : name)
    if (c < 0x20 || c == 0x7F)
      return false;
  return true;
}

// A relative key path split at its backslashes; a trailing backslash is allowed.
LSTATUS splitKeyPath(LPCWSTR subKey, std::vector<std::wstring_view>& parts)
{
  // The parts are views into subKey, so that string must outlive them. A null or empty path gives
  // no parts and so means the handle's own key.
  parts.clear();
  if (subKey == nullptr)
    return ERROR_SUCCESS;
  std::wstring_view path(subKey);
  if (!path.empty() && path.front() == L'\\')
    return ERROR_BAD_PATHNAME;
  if (!path.empty() && path.back() == L'\\')
    path.remove_suffix(1);
  while (!path.empty()) {
    std::size_t cut = path.find(L'\\');
    std::wstring_view part = path.substr(0, cut);
    // Two backslashes in a row between names leave an empty part, and no key can be named by that.
    if (part.empty())
      return ERROR_BAD_PATHNAME;
    if (part.size() > kMaxKeyNameLength || !printable(part))
      return ERROR_INVALID_PARAMETER;
    parts.push_back(part);
    if (cut == std::wstring_view::npos)
      break;
    path.remove_prefix(cut + 1);
  }
  return ERROR_SUCCESS;
}

// The key behind a handle, or the reason there is none.
struct OpenKey {
  RegistryKey* key = nullptr;
  REGSAM access = 0;
  LSTATUS status = ERROR_SUCCESS;
};

OpenKey lookUp(HKEY hKey, REGSAM needed = 0)
{
  const RegistryHive::Handle* handle = hive().handle(hKey);
  if (handle == nullptr)
    return {nullptr, 0, ERROR_INVALID_HANDLE};
  if (handle->key->isDeleted())
    return {nullptr, 0, ERROR_KEY_DELETED};
  // All the needed bits must be present; with the default of 0 this test passes for any handle.
  if ((handle->access & needed) != needed)
    return {nullptr, 0, ERROR_ACCESS_DENIED};
  return {handle->key.get(), handle->access};
}

// How far a key path below a handle leads: the deepest key on it that exists.
struct PathWalk {
  OpenKey from;
  std::vector<std::wstring_view> parts;
  RegistryKey* deepest = nullptr;
  std::size_t existing = 0;  // parts that exist

  bool complete() const { return existing == parts.size(); }
};

LSTATUS follow(HKEY hKey, LPCWSTR subKey, PathWalk& walk)
{
  walk.from = lookUp(hKey);
  if (walk.from.status != ERROR_SUCCESS)
    return walk.from.status;
  if (LSTATUS status = splitKeyPath(subKey, walk.parts); status != ERROR_SUCCESS)
    return status;
  walk.deepest = walk.from.key;
  // A missing part is no error here. If only software exists, software\Maker\App ends with
  // existing at 1 and deepest at software, which is where RegCreateKeyExW starts adding.
  while (!walk.complete()) {
    RegistryKey* next = walk.deepest->subkey(walk.parts[walk.existing]);
    if (next == nullptr)
      break;
    walk.deepest = next;
    ++walk.existing;
  }
  return ERROR_SUCCESS;
}

// The key that subKey names below hKey (hKey's own key for an empty path).
LSTATUS findKey(HKEY hKey, LPCWSTR subKey, RegistryKey*& key)
{
  PathWalk walk;
  if (LSTATUS status = follow(hKey, subKey, walk); status != ERROR_SUCCESS)
    return status;
  // Set even when the path is incomplete, to the deepest key that exists, so callers may use it
  // only after ERROR_SUCCESS.
  key = walk.deepest;
  return walk.complete() ? ERROR_SUCCESS : ERROR_FILE_NOT_FOUND;
}

std::wstring valueName(LPCWSTR name) { return name == nullptr ? std::wstring() : std::wstring(name); }

LSTATUS removeKey(RegistryKey& key)
{
  RegistryKey* parent = key.parent();
  if (parent == nullptr)
    return ERROR_ACCESS_DENIED;  // the hive's root stays
  // removeSubkey drops the tree's ownership; without this reference the key could be gone before
  // changed reads it.
  std::shared_ptr<RegistryKey> keep = key.shared_from_this();
  parent->removeSubkey(key.name());
  hive().changed(*keep);
  return ERROR_SUCCESS;
}

}  // namespace

LSTATUS RegCreateKeyExW(HKEY hKey, LPCWSTR subKey, DWORD, LPWSTR, DWORD options, REGSAM desired,
                        LPSECURITY_ATTRIBUTES, PHKEY result, LPDWORD disposition)
{
  if (result == nullptr || subKey == nullptr)
    return ERROR_INVALID_PARAMETER;
  PathWalk walk;
  if (LSTATUS status = follow(hKey, subKey, walk); status != ERROR_SUCCESS)
    return status;
  RegistryKey* key = walk.deepest;
  bool creating = !walk.complete();
  bool isVolatile = (options & REG_OPTION_VOLATILE) != 0;
  if (creating) {
    // The right is needed only for making a key: a handle without it can still open an existing
    // one through this call.
    if ((walk.from.access & KEY_CREATE_SUB_KEY) == 0)
      return ERROR_ACCESS_DENIED;
    if (key->isVolatile() && !isVolatile)
      return ERROR_CHILD_MUST_BE_VOLATILE;
    // A deeper key could not be read back from the file at the next start.
    if (key->depth() + (walk.parts.size() - walk.existing) > kMaxRegistryKeyDepth)
      return ERROR_INVALID_PARAMETER;
    // The tests above come before the first addition, so a refusal leaves the tree as it was.
    // Below a key at depth 511 one new part is accepted and two, reaching 513, are not. The new
    // keys share one volatility, so a single report of the last one serves for all.
    for (std::size_t i = walk.existing; i < walk.parts.size(); ++i)
      key = &key->addSubkey(std::wstring(walk.parts[i]), isVolatile);
    hive().changed(*key);
  }
  *result = hive().openHandle(*key, desired);
  if (disposition != nullptr)
    *disposition = creating ? REG_CREATED_NEW_KEY : REG_OPENED_EXISTING_KEY;
  return ERROR_SUCCESS;
}

// The rights asked for are stored with the handle and tested when it is used. A null path opens a
// second handle on the same key.
LSTATUS RegOpenKeyExW(HKEY hKey, LPCWSTR subKey, DWORD, REGSAM desired, PHKEY result)
{
  if (result == nullptr)
    return ERROR_INVALID_PARAMETER;
  RegistryKey* key = nullptr;
  if (LSTATUS status = findKey(hKey, subKey, key); status != ERROR_SUCCESS)
    return status;
  *result = hive().openHandle(*key, desired);
  return ERROR_SUCCESS;
}

LSTATUS RegQueryValueExW(HKEY hKey, LPCWSTR name, LPDWORD, LPDWORD type, LPBYTE data, LPDWORD dataSize)
{
  if (data != nullptr && dataSize == nullptr)
    return ERROR_INVALID_PARAMETER;
  OpenKey open = lookUp(hKey, KEY_QUERY_VALUE);
  if (open.status != ERROR_SUCCESS)
    return open.status;
  const RegistryValue* value = open.key->value(valueName(name));
  if (value == nullptr)
    return ERROR_FILE_NOT_FOUND;
  if (type != nullptr)
    *type = value->type;
  if (dataSize == nullptr)
    return ERROR_SUCCESS;
  auto needed = static_cast<DWORD>(value->data.size());
  // dataSize carries the buffer's size in and the value's size out, so the first must be saved
  // before it is overwritten. With 10 bytes stored and room for 4, the caller gets ERROR_MORE_DATA
  // and 10.
  DWORD room = *dataSize;
  *dataSize = needed;
  if (data == nullptr)
    return ERROR_SUCCESS;
  if (room < needed)
    return ERROR_MORE_DATA;
  // An empty vector may have a null data pointer, which memcpy must not be given even for zero
  // bytes.
  if (needed != 0)
    std::memcpy(data, value->data.data(), needed);
  return ERROR_SUCCESS;
}

LSTATUS RegSetValueExW(HKEY hKey, LPCWSTR name, DWORD, DWORD type, const BYTE* data, DWORD dataSize)
{
  if (data == nullptr && dataSize != 0)
    return ERROR_INVALID_PARAMETER;
  std::wstring wanted = valueName(name);
  if (wanted.size() > kMaxValueNameLength || !printable(wanted))
    return ERROR_INVALID_PARAMETER;
  OpenKey open = lookUp(hKey, KEY_SET_VALUE);
  if (open.status != ERROR_SUCCESS)
    return open.status;
  // Type and bytes are stored as given, without a check that they agree; a text's terminator is
  // there only if the caller counted it in dataSize.
  RegistryValue value{std::move(wanted), type, {}};
  if (dataSize != 0)
    value.data.assign(data, data + dataSize);
  open.key->setValue(std::move(value));
  hive().changed(*open.key);
  return ERROR_SUCCESS;
}

LSTATUS RegDeleteValueW(HKEY hKey, LPCWSTR name)
{
  OpenKey open = lookUp(hKey, KEY_SET_VALUE);
  if (open.status != ERROR_SUCCESS)
    return open.status;
  if (!open.key->removeValue(valueName(name)))
    return ERROR_FILE_NOT_FOUND;
  hive().changed(*open.key);
  return ERROR_SUCCESS;
}

LSTATUS RegDeleteKeyW(HKEY hKey, LPCWSTR subKey)
{
  if (subKey == nullptr)
    return ERROR_INVALID_PARAMETER;
  RegistryKey* key = nullptr;
  if (LSTATUS status = findKey(hKey, subKey, key); status != ERROR_SUCCESS)
    return status;
  // Values do not stand in the way and go with the key; a key with subkeys needs RegDeleteTreeW.
  if (key->hasSubkeys())
    return ERROR_ACCESS_DENIED;
  return removeKey(*key);
}

LSTATUS RegDeleteTreeW(HKEY hKey, LPCWSTR subKey)
{
  RegistryKey* key = nullptr;
  if (LSTATUS status = findKey(hKey, subKey, key); status != ERROR_SUCCESS)
    return status;
  // Only a null path empties the key and keeps it, so handles on it stay good while those on its
  // subkeys fail. An empty string names the same key but removes it.
  if (subKey != nullptr)
    return removeKey(*key);
  key->clear();
  hive().changed(*key);
  return ERROR_SUCCESS;
}

LSTATUS RegCloseKey(HKEY hKey) { return hive().closeHandle(hKey) ? ERROR_SUCCESS : ERROR_INVALID_HANDLE; }

std::vector<BYTE> registryText(std::wstring_view text)
{
  std::vector<BYTE> bytes;
  bytes.reserve(text.size() * 2 + 2);
  auto unit = [&](char32_t u) {
    bytes.push_back(static_cast<BYTE>(u & 0xFF));
    bytes.push_back(static_cast<BYTE>(u >> 8));
  };
  for (wchar_t wc : text) {
    auto c = static_cast<char32_t>(wc);
    // Surrogates and numbers past the Unicode range are no characters, so U+FFFD takes their
    // place.
    if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
      unit(0xFFFD);
    } else if (c >= 0x10000) {
      // U+1F600 leaves 0xF600, which splits into 0xD83D and 0xDE00 and is stored as the bytes 3D
      // D8 00 DE.
      c -= 0x10000;
      unit(0xD800 + (c >> 10));
      unit(0xDC00 + (c & 0x3FF));
    } else {
      unit(c);
    }
  }
  unit(0);
  return bytes;
}

std::wstring textFromRegistry(const BYTE* data, std::size_t size)
{
  std::wstring text;
  // An odd last byte is ignored: five bytes make two units.
  std::size_t units = data == nullptr ? 0 : size / 2;
  auto unitAt = [&](std::size_t i) { return static_cast<char32_t>(data[2 * i] | (data[2 * i + 1] << 8)); };
  for (std::size_t i = 0; i < units; ++i) {
    char32_t c = unitAt(i);
    // Text ends at the first zero unit or at the end of the data, so a missing terminator does no
    // harm.
    if (c == 0)
      break;
    // The bound is tested before the next unit is read. A high surrogate without its partner falls
    // to the branch below and becomes U+FFFD.
    if (c >= 0xD800 && c <= 0xDBFF && i + 1 < units && unitAt(i + 1) >= 0xDC00 && unitAt(i + 1) <= 0xDFFF) {
      c = 0x10000 + ((c - 0xD800) << 10) + (unitAt(i + 1) - 0xDC00);
      ++i;
    } else if (c >= 0xD800 && c <= 0xDFFF) {
      c = 0xFFFD;
    }
    text += static_cast<wchar_t>(c);
  }
  return text;
}
