// The registry calls: keys, values, buffer sizes, deletion and access rights, on a hive in memory.

#include <gtest/gtest.h>

#include <optional>

#include "RegistryFixture.h"
#include "os/winreg.h"

namespace {

using RegistryTest = RegistryFixture;

// The second call writes the same path in other letter case and with a trailing backslash, and
// still reaches the existing key. One separator at the end is therefore tolerated, while a leading
// or doubled one is a bad path.
TEST_F(RegistryTest, KeysAreCreatedAlongThePathAndFoundWithoutRegardToCase)
{
  DWORD disposition = 0;
  Key created;
  ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, L"software\\Maker\\Product\\Tool Bar", 0, nullptr,
                            REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS, nullptr, &created.h, &disposition),
            ERROR_SUCCESS);
  EXPECT_EQ(disposition, REG_CREATED_NEW_KEY);
  // Four path levels add just one to the count: it follows the handles given to callers, not the
  // keys passed or made on the way.
  EXPECT_EQ(hive().openKeyCount(), baseline() + 1);

  Key again;
  ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, L"SOFTWARE\\maker\\PRODUCT\\tool bar\\", 0, nullptr, 0, KEY_READ,
                            nullptr, &again.h, &disposition),
            ERROR_SUCCESS);
  EXPECT_EQ(disposition, REG_OPENED_EXISTING_KEY);
  Key opened;
  EXPECT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, L"Software\\MAKER", 0, KEY_READ, &opened.h), ERROR_SUCCESS);
  // The first spelling stays.
  EXPECT_EQ(hive().root().subkey(L"SOFTWARE")->subkey(L"maker")->name(), L"Maker");

  // Stays null through all the failing calls below, so a failed open or create leaves the caller
  // no handle to close.
  HKEY none = nullptr;
  struct {
    HKEY parent;
    const wchar_t* path;
    LSTATUS expected;
  } const failures[] = {
      {HKEY_CURRENT_USER, L"software\\Other", ERROR_FILE_NOT_FOUND},
      {HKEY_CURRENT_USER, L"\\software", ERROR_BAD_PATHNAME},
      {HKEY_CURRENT_USER, L"software\\\\Maker", ERROR_BAD_PATHNAME},
      {HKEY_CURRENT_USER, L"line\nbreak", ERROR_INVALID_PARAMETER},
      {HKEY_LOCAL_MACHINE, L"software", ERROR_INVALID_HANDLE},
      {reinterpret_cast<HKEY>(0x12345), L"software", ERROR_INVALID_HANDLE},
  };
  // The path is streamed into the message because the rows share one EXPECT line and could not be
  // told apart otherwise.
  for (const auto& f : failures)
    EXPECT_EQ(RegOpenKeyExW(f.parent, f.path, 0, KEY_READ, &none), f.expected) << toUtf8(f.path);
  // A single path component of 256 characters is one more than the 255 that a registry key name
  // may have, so even a caller with full rights is refused.
  EXPECT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, std::wstring(256, L'k').c_str(), 0, nullptr, 0, KEY_ALL_ACCESS,
                            nullptr, &none, nullptr),
            ERROR_INVALID_PARAMETER);
  EXPECT_EQ(none, nullptr);

  // release() empties the wrapper, so its destructor does not close the handle again. The raw
  // value is kept to show that a second close is refused as an invalid handle.
  HKEY closed = created.release();
  EXPECT_EQ(RegCloseKey(closed), ERROR_SUCCESS);
  EXPECT_EQ(RegCloseKey(closed), ERROR_INVALID_HANDLE);
}

// The size argument works both ways: on entry it is the buffer's capacity in bytes, on return the
// size of the stored value. The steps go through no buffer, one a byte short and one with room to
// spare.
TEST_F(RegistryTest, QueryFollowsTheBufferSizeRules)
{
  Key key = create(L"software\\Maker");
  setText(key.h, L"Path", L"Hello");
  std::vector<BYTE> hello = registryText(L"Hello");
  ASSERT_EQ(hello.size(), 12u) << "five characters and the terminating null, two bytes each";

  DWORD type = 0;
  DWORD size = 0;
  // A null buffer turns the call into a size query: it succeeds although size is 0 on entry, and
  // reports both the type and the 12 bytes needed.
  EXPECT_EQ(RegQueryValueExW(key.h, L"PATH", nullptr, &type, nullptr, &size), ERROR_SUCCESS);
  EXPECT_EQ(type, REG_SZ);
  EXPECT_EQ(size, 12u);

  BYTE buffer[16] = {};
  // One byte less than the 12 needed. The type is cleared too, so that the REG_SZ left by the
  // query before cannot satisfy the check: a call failing for lack of room must still report type
  // and size.
  size = 11;
  type = 0;
  EXPECT_EQ(RegQueryValueExW(key.h, L"Path", nullptr, &type, buffer, &size), ERROR_MORE_DATA);
  EXPECT_EQ(size, 12u);
  EXPECT_EQ(type, REG_SZ);
  EXPECT_EQ(buffer[0], 0) << "a buffer that is too small stays untouched";

  // Size is set again because each call overwrites it. Here it goes in as 16 and comes back as 12,
  // and just those 12 bytes are compared.
  size = sizeof buffer;
  EXPECT_EQ(RegQueryValueExW(key.h, L"path", nullptr, nullptr, buffer, &size), ERROR_SUCCESS);
  EXPECT_EQ(size, 12u);
  EXPECT_EQ(std::vector<BYTE>(buffer, buffer + size), hello);

  EXPECT_EQ(RegQueryValueExW(key.h, L"Missing", nullptr, &type, nullptr, &size), ERROR_FILE_NOT_FOUND);
  // A buffer without a size pointer has no known capacity, so the call is refused even though the
  // value exists.
  EXPECT_EQ(RegQueryValueExW(key.h, L"Path", nullptr, nullptr, buffer, nullptr), ERROR_INVALID_PARAMETER);

  // The default value answers to a null name and to an empty one.
  EXPECT_EQ(RegQueryValueExW(key.h, nullptr, nullptr, nullptr, nullptr, &size), ERROR_FILE_NOT_FOUND);
  setText(key.h, nullptr, L"default");
  EXPECT_EQ(RegQueryValueExW(key.h, L"", nullptr, nullptr, nullptr, &size), ERROR_SUCCESS);
  // Seven characters and the null make eight UTF-16 units, 16 bytes.
  EXPECT_EQ(size, 16u);
}

// A settings store reads numbers into a 4-byte buffer and text through a size query, whatever
// the stored type: both must see the very bytes the desktop system would give.
TEST_F(RegistryTest, ValuesAreReadByteForByteWhateverTheirType)
{
  Key key = create(L"software\\Maker\\Section");
  // The number is stored as its four bytes in memory order. ASSERT_EQ needs a function returning
  // void, and on failure it leaves this lambda, not the test.
  auto setNumber = [&](const wchar_t* name, DWORD number) {
    ASSERT_EQ(RegSetValueExW(key.h, name, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&number), 4), ERROR_SUCCESS);
  };
  // Passes no type pointer, so any stored type is accepted as long as it fits four bytes. Starting
  // from 0 matters for shorter values: the two bytes of an empty text fill the lower half and the
  // upper half stays 0.
  auto readNumber = [&](const wchar_t* name) -> std::optional<std::uint32_t> {
    std::uint32_t number = 0;
    DWORD size = 4;
    if (RegQueryValueExW(key.h, name, nullptr, nullptr, reinterpret_cast<BYTE*>(&number), &size) != ERROR_SUCCESS)
      return std::nullopt;
    return number;
  };
  // Two calls: the first learns the size, the second fills a buffer of just that size. The bytes
  // are then read as text whatever their type: 100 is stored as 64 00 00 00, which gives "d" and
  // then a null.
  auto readText = [&](const wchar_t* name) -> std::optional<std::wstring> {
    DWORD size = 0;
    if (RegQueryValueExW(key.h, name, nullptr, nullptr, nullptr, &size) != ERROR_SUCCESS)
      return std::nullopt;
    std::vector<BYTE> bytes(size);
    if (RegQueryValueExW(key.h, name, nullptr, nullptr, bytes.data(), &size) != ERROR_SUCCESS)
      return std::nullopt;
    return textFromRegistry(bytes.data(), size);
  };

  setText(key.h, L"One", L"a");
  setText(key.h, L"Two", L"ab");
  setText(key.h, L"Empty", L"");
  // In memory the bytes are 41 00 42 00, "A" and "B" with no null after them, so the text reader
  // has to stop at the reported size.
  setNumber(L"AB", 0x00420041);
  setNumber(L"A", 0x41);
  setNumber(L"Zero", 0);
  setNumber(L"Hundred", 100);

  // An empty optional means that the read must fail, which keeps a missing value apart from a
  // stored 0 or an empty text.
  struct {
    const wchar_t* name;
    std::optional<std::uint32_t> number;
    std::optional<std::wstring> text;
  } const cases[] = {
      {L"One", 0x61, L"a"},       // 'a' and the null fill four bytes exactly
      {L"Two", std::nullopt, L"ab"},  // six bytes do not fit a number
      {L"Empty", 0, L""},         // two bytes: the null alone
      {L"AB", 0x00420041, L"AB"},  // the number's bytes read as two characters
      {L"A", 0x41, L"A"},         // up to the first null
      {L"Zero", 0, L""},
      {L"Hundred", 100, L"d"},
      {L"Missing", std::nullopt, std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(readNumber(c.name), c.number) << toUtf8(c.name);
    EXPECT_EQ(readText(c.name), c.text) << toUtf8(c.name);
  }

  // Characters beyond the basic plane take two UTF-16 units.
  setText(key.h, L"Wide", L"x\U0001F600");
  DWORD size = 0;
  RegQueryValueExW(key.h, L"Wide", nullptr, nullptr, nullptr, &size);
  // One unit for the x, two for the emoji and one for the null: four units, 8 bytes.
  EXPECT_EQ(size, 8u);
  EXPECT_EQ(readText(L"Wide"), L"x\U0001F600");
}

// Handles to section and toolbar stay open while their keys are deleted. Calls through them must
// then report a deleted key, which differs from the "not found" given for a name that is no longer
// in the tree.
TEST_F(RegistryTest, ValuesAndKeysAreDeleted)
{
  Key section = create(L"software\\Maker\\Section");
  Key toolbar = create(L"software\\Maker\\Section\\ToolBar");
  setText(section.h, L"Name", L"x");
  setText(toolbar.h, L"PosX", L"1");
  Key maker = create(L"software\\Maker");

  EXPECT_EQ(RegDeleteValueW(section.h, L"NAME"), ERROR_SUCCESS);
  EXPECT_EQ(RegDeleteValueW(section.h, L"Name"), ERROR_FILE_NOT_FOUND);

  // A key with subkeys stays; its leaves go one by one.
  EXPECT_EQ(RegDeleteKeyW(maker.h, L"Section"), ERROR_ACCESS_DENIED);
  // The path may lead several levels below the handle; the last component is the key that goes,
  // and it can go because it has no subkeys.
  EXPECT_EQ(RegDeleteKeyW(maker.h, L"Section\\ToolBar"), ERROR_SUCCESS);
  EXPECT_EQ(RegDeleteKeyW(maker.h, L"Section\\ToolBar"), ERROR_FILE_NOT_FOUND);
  DWORD size = 0;
  EXPECT_EQ(RegQueryValueExW(toolbar.h, L"PosX", nullptr, nullptr, nullptr, &size), ERROR_KEY_DELETED);
  EXPECT_EQ(RegSetValueExW(toolbar.h, L"PosX", 0, REG_SZ, nullptr, 0), ERROR_KEY_DELETED);

  // The tree form takes everything below.
  create(L"software\\Maker\\Section\\A\\B");
  // The Key that create returned was a temporary, closed at the end of its statement, so no handle
  // is open on A or B here. The name is matched without regard to case, as in the other calls.
  EXPECT_EQ(RegDeleteTreeW(maker.h, L"SECTION"), ERROR_SUCCESS);
  EXPECT_EQ(maker.key().subkey(L"Section"), nullptr);
  HKEY none = nullptr;
  // The section handle was opened before the tree went, so nothing can be created through it, even
  // with full rights.
  EXPECT_EQ(RegCreateKeyExW(section.h, L"New", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &none, nullptr),
            ERROR_KEY_DELETED);

  // Without a subkey it empties the key and keeps it.
  create(L"software\\Maker\\Other");
  // With the subkey Other this gives maker both kinds of content, so the checks below cover
  // subkeys and values alike.
  setText(maker.h, L"Value", L"v");
  EXPECT_EQ(RegDeleteTreeW(maker.h, nullptr), ERROR_SUCCESS);
  EXPECT_FALSE(maker.key().hasSubkeys());
  EXPECT_TRUE(maker.key().values().empty());
  EXPECT_FALSE(maker.key().isDeleted());

  EXPECT_EQ(RegDeleteKeyW(HKEY_CURRENT_USER, L""), ERROR_ACCESS_DENIED) << "the hive's root stays";
}

// Rights belong to the handle and are fixed when it is opened: reader and writer refer to the same
// key and differ in what they may do with it.
TEST_F(RegistryTest, AccessRightsOfTheHandleAreEnforced)
{
  create(L"software\\Maker");
  Key reader;
  ASSERT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, L"software", 0, KEY_READ, &reader.h), ERROR_SUCCESS);
  EXPECT_EQ(RegSetValueExW(reader.h, L"x", 0, REG_SZ, nullptr, 0), ERROR_ACCESS_DENIED);
  // No value x exists yet, and the answer is still "access denied" rather than "not found": the
  // right is checked before the name is looked up.
  EXPECT_EQ(RegDeleteValueW(reader.h, L"x"), ERROR_ACCESS_DENIED);

  // Creating needs the right to create; opening an existing key through the same call does not.
  HKEY child = nullptr;
  // Both levels are missing. The check after it makes sure that the refusal left no New behind,
  // half of the path created.
  EXPECT_EQ(RegCreateKeyExW(reader.h, L"New\\Deeper", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &child, nullptr),
            ERROR_ACCESS_DENIED);
  EXPECT_EQ(hive().root().subkey(L"software")->subkey(L"New"), nullptr);
  Key existing;
  EXPECT_EQ(RegCreateKeyExW(reader.h, L"Maker", 0, nullptr, 0, KEY_READ, nullptr, &existing.h, nullptr), ERROR_SUCCESS);

  Key writer;
  ASSERT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, L"software", 0, KEY_WRITE, &writer.h), ERROR_SUCCESS);
  setText(writer.h, L"x", L"y");
  DWORD size = 0;
  // The value was just written, so the refusal comes from the handle: KEY_WRITE does not include
  // the right to query, not even for the size alone.
  EXPECT_EQ(RegQueryValueExW(writer.h, L"x", nullptr, nullptr, nullptr, &size), ERROR_ACCESS_DENIED);
}

// The two child calls use the same parent and the same rights and differ in the volatile option,
// so that option alone decides the outcome.
TEST_F(RegistryTest, VolatileKeysHoldOnlyVolatileKeys)
{
  Key session;
  // The hive's root is not volatile, yet it accepts a volatile key: the rule restricts what goes
  // below a volatile key, not where one may be placed.
  ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, L"Volatile Environment", 0, nullptr, REG_OPTION_VOLATILE,
                            KEY_ALL_ACCESS, nullptr, &session.h, nullptr),
            ERROR_SUCCESS);
  HKEY child = nullptr;
  EXPECT_EQ(RegCreateKeyExW(session.h, L"Lasting", 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS, nullptr,
                            &child, nullptr),
            ERROR_CHILD_MUST_BE_VOLATILE);
  Key passing;
  EXPECT_EQ(RegCreateKeyExW(session.h, L"Passing", 0, nullptr, REG_OPTION_VOLATILE, KEY_ALL_ACCESS, nullptr,
                            &passing.h, nullptr),
            ERROR_SUCCESS);
}

}  // namespace
