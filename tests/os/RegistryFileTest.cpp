// The hive's file: what is written, what is read back, and damaged or unwritable files.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "RegistryFixture.h"
#include "support/Files.h"

namespace fs = std::filesystem;

namespace {

// Binary mode keeps the bytes exactly as given, and the temporary stream is closed at the end of
// the statement, so the file is complete on return. The folder must exist already.
void spit(const fs::path& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

// The tests work on the shared hive() and treat attach() as a restart of the program: it drops the
// keys in memory and reads the file anew. Messages to the user arrive in m_output.
class RegistryFileTest : public RegistryFixture {
 protected:
  static void set(HKEY key, const wchar_t* name, DWORD type, std::vector<BYTE> data)
  {
    EXPECT_EQ(RegSetValueExW(key, name, 0, type, data.data(), static_cast<DWORD>(data.size())), ERROR_SUCCESS);
  }

  // Walks down from the root one name at a time: "Software\Maker" is cut at position 8, "Software"
  // is looked up, then "Maker". It reads the hive directly and not through the Reg functions, so
  // it sees the stored bytes as they are.
  static std::vector<BYTE> bytesOf(const char* path, const wchar_t* name)
  {
    RegistryKey* key = &hive().root();
    std::string rest = path;
    while (key != nullptr && !rest.empty()) {
      std::size_t cut = rest.find('\\');
      key = key->subkey(fromUtf8(rest.substr(0, cut)));
      rest = cut == std::string::npos ? "" : rest.substr(cut + 1);
    }
    const RegistryValue* value = key != nullptr ? key->value(name) : nullptr;
    // A missing key or value gives the single byte 0xEE, so that it cannot be confused with a
    // value that exists but holds no data.
    return value != nullptr ? value->data : std::vector<BYTE>{0xEE};
  }

  TempFolder m_dir{"registry"};
  // The "settings" folder does not exist at first. The hive makes it when it saves; a test that
  // puts its own file there has to create it beforehand.
  fs::path m_file = m_dir / "settings" / "registry.reg";
};

TEST_F(RegistryFileTest, EveryKindOfValueSurvivesARestart)
{
  hive().attach(m_file);
  std::vector<BYTE> binary(100);
  // The product wraps at 256, so entry 37 holds 259 - 256 = 3 and the data covers low and high
  // bytes alike.
  for (std::size_t i = 0; i < binary.size(); ++i)
    binary[i] = static_cast<BYTE>(i * 7);
  // Among the ordinary values are some whose data does not fit their type: text without a final
  // zero, text with an odd number of bytes, a dword of two bytes. They must come back byte for
  // byte, so the quoted and dword forms cannot hold them; the short dword, for one, is written as
  // hex(4):01,02.
  struct Case {
    const wchar_t* name;
    DWORD type;
    std::vector<BYTE> data;
  } const cases[] = {
      {L"Path", REG_SZ, registryText(L"C:\\Templates\\\"quoted\" db.db")},
      {L"Name \"with\" \\ marks", REG_SZ, registryText(L"Grüße \U0001F600")},
      {L"Empty", REG_SZ, registryText(L"")},
      {L"", REG_SZ, registryText(L"the default value")},
      {L"Lines", REG_SZ, registryText(L"one\ntwo")},
      {L"Unterminated", REG_SZ, {'a', 0, 'b', 0}},
      {L"Odd", REG_SZ, {'a', 0, 0}},
      {L"Count", REG_DWORD, {10, 0, 0, 0}},
      {L"Negative", REG_DWORD, {0xFF, 0xFF, 0xFF, 0xFF}},
      {L"Short", REG_DWORD, {1, 2}},
      {L"Blob", REG_BINARY, binary},
      {L"Nothing", REG_BINARY, {}},
      {L"Big", REG_QWORD, {1, 2, 3, 4, 5, 6, 7, 8}},
      {L"Custom", 0xCD3, {0x0A}},
  };
  {
    Key key = create(L"Software\\Maker\\Product");
    for (const Case& c : cases)
      set(key.h, c.name, c.type, c.data);
    // A key without values must have its own line in the file, or it would be lost at the restart.
    create(L"Software\\Maker\\Empty Key");
    Key passing;
    // A volatile key lives only as long as the program, so neither it nor the value below may
    // reach the file.
    ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, L"Software\\Passing", 0, nullptr, REG_OPTION_VOLATILE,
                              KEY_ALL_ACCESS, nullptr, &passing.h, nullptr),
              ERROR_SUCCESS);
    setText(passing.h, L"Gone", L"after the restart");
  }
  std::string text = readFile(m_file);
  EXPECT_NE(text.find("Windows Registry Editor Version 5.00\n\n[HKEY_CURRENT_USER\\Software]\n\n"), std::string::npos)
      << text;
  // Each entry is looked for with a line end after it, so extra characters behind the value would
  // be noticed. A name is escaped in the same way as text, and the empty name is written as @.
  for (const char* line : {R"("Path"="C:\\Templates\\\"quoted\" db.db")", R"("Count"=dword:0000000a)",
                           R"("Negative"=dword:ffffffff)", R"(@="the default value")", "[HKEY_CURRENT_USER\\Software\\Maker\\Empty Key]",
                           R"("Name \"with\" \\ marks"="Grüße 😀")", R"("Short"=hex(4):01,02)", R"("Nothing"=hex:)",
                           R"("Custom"=hex(cd3):0a)"})
    EXPECT_NE(text.find(std::string(line) + "\n"), std::string::npos) << line << "\n" << text;
  EXPECT_EQ(text.find("Passing"), std::string::npos) << "volatile keys are never saved";

  hive().attach(m_file);
  // Reading back its own file must give no complaint.
  EXPECT_TRUE(m_output.empty()) << m_output;
  for (const Case& c : cases)
    EXPECT_EQ(bytesOf("Software\\Maker\\Product", c.name), c.data) << toUtf8(c.name);
  // Keys are found in any letter case, but the name keeps the spelling it was created with.
  const RegistryKey* product = hive().root().subkey(L"software")->subkey(L"maker")->subkey(L"product");
  EXPECT_EQ(product->name(), L"Product");
  EXPECT_EQ(product->value(L"big")->type, REG_QWORD);
  EXPECT_NE(hive().root().subkey(L"Software")->subkey(L"Maker")->subkey(L"Empty Key"), nullptr);
  EXPECT_EQ(hive().root().subkey(L"Software")->subkey(L"Passing"), nullptr);
}

TEST_F(RegistryFileTest, EachChangeIsWrittenAtOnceAndAtomically)
{
  hive().attach(m_file);
  EXPECT_FALSE(fs::exists(m_file)) << "nothing to write yet";
  Key key = create(L"Software\\Maker");
  // The file is read while the key is still open: saving does not wait for a close or a flush.
  EXPECT_NE(readFile(m_file).find("[HKEY_CURRENT_USER\\Software\\Maker]"), std::string::npos);
  setText(key.h, L"Step", L"one");
  EXPECT_NE(readFile(m_file).find("\"Step\"=\"one\""), std::string::npos);
  RegDeleteValueW(key.h, L"Step");
  EXPECT_EQ(readFile(m_file).find("Step"), std::string::npos);

  struct stat info {};
  ASSERT_EQ(::stat(m_file.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0600u) << "settings are the user's own";
  std::size_t entries = 0;
  // The save goes through a temporary file, so the folder is searched for anything other than the
  // hive's own file.
  for (const auto& entry : fs::directory_iterator(m_file.parent_path()))
    entries += entry.path() == m_file ? 0 : 1;
  EXPECT_EQ(entries, 0u) << "no temporary file is left beside the hive";
}

// Programs store the same settings at every close; the file is replaced only when its content
// would change (a replacement is a new file, with a new inode).
TEST_F(RegistryFileTest, StoringWhatTheFileHoldsLeavesTheFileAlone)
{
  // The inode tells a replaced file from an untouched one, which the content alone could not show
  // when the same text is written again.
  auto inode = [&] {
    struct stat info {};
    EXPECT_EQ(::stat(m_file.c_str(), &info), 0);
    return info.st_ino;
  };
  hive().attach(m_file);
  {
    Key key = create(L"Software\\Maker");
    setText(key.h, L"Place", L"left");
  }
  hive().attach(m_file);  // a restart: what the file holds is known from reading it
  Key key = create(L"Software\\Maker");
  // Taken after the key was opened again, so that only the stores below can change it.
  auto before = inode();
  setText(key.h, L"Place", L"left");
  EXPECT_EQ(inode(), before);
  setText(key.h, L"Place", L"right");
  EXPECT_NE(inode(), before);
  EXPECT_NE(readFile(m_file).find("\"Place\"=\"right\""), std::string::npos);
  before = inode();
  // The comparison must follow the hive's own last save as well as what was read at the start.
  setText(key.h, L"Place", L"right");
  EXPECT_EQ(inode(), before);
  EXPECT_TRUE(hive().saved());
}

TEST_F(RegistryFileTest, FilesFromElsewhereAreRead)
{
  fs::create_directories(m_file.parent_path());
  // Forms that the hive does not write itself but has to accept: a UTF-8 mark, CRLF endings, a
  // comment, the root name in lower case, blanks after a value, a dword of fewer than eight
  // digits, and hex data carried over to a second line with blanks in it.
  std::string utf8 =
      "\xEF\xBB\xBFWindows Registry Editor Version 5.00\r\n"
      "\r\n"
      "; written by hand\r\n"
      "[hkey_current_user\\Software\\Maker]\r\n"
      "\"Path\"=\"C:\\\\db.db\"   \r\n"
      "\"Mask\"=dword:ff\r\n"
      "\"Blob\"=hex:01,02,\\\r\n"
      "  03,  04\r\n"
      "@=hex(7):61,00,00,00,00,00\r\n";
  spit(m_file, utf8);
  hive().attach(m_file);
  EXPECT_TRUE(m_output.empty()) << m_output;
  EXPECT_EQ(bytesOf("Software\\Maker", L"Path"), registryText(L"C:\\db.db"));
  // The digits "ff" mean the number 255, stored as four bytes with the lowest first.
  EXPECT_EQ(bytesOf("Software\\Maker", L"Mask"), (std::vector<BYTE>{0xFF, 0, 0, 0}));
  EXPECT_EQ(bytesOf("Software\\Maker", L"Blob"), (std::vector<BYTE>{1, 2, 3, 4}));
  EXPECT_EQ(hive().root().subkey(L"Software")->subkey(L"Maker")->value(L"")->type, REG_MULTI_SZ);

  // The desktop's own export is UTF-16LE with a byte-order mark.
  std::vector<BYTE> utf16 = registryText(L"Windows Registry Editor Version 5.00\r\n\r\n[HKEY_CURRENT_USER\\A]\r\n\"B\"=\"c\"\r\n");
  // registryText ends with a two-byte zero, which belongs to a registry value and not to a text
  // file, so it is cut off before the byte-order mark is put in front.
  utf16.resize(utf16.size() - 2);
  utf16.insert(utf16.begin(), {0xFF, 0xFE});
  spit(m_file, std::string(utf16.begin(), utf16.end()));
  hive().attach(m_file);
  EXPECT_TRUE(m_output.empty()) << m_output;
  EXPECT_EQ(bytesOf("A", L"B"), registryText(L"c"));
}

// "\\K\\K..." for a key `levels` deep.
std::string deepPath(int levels)
{
  std::string path;
  for (int i = 0; i < levels; ++i)
    path += "\\K";
  return path;
}

TEST_F(RegistryFileTest, AKeyMayLieAsDeepAsTheRegistryAllows)
{
  fs::create_directories(m_file.parent_path());
  // 512 is the deepest level accepted; the table of damaged files below shows that 513 is refused.
  spit(m_file, "Windows Registry Editor Version 5.00\n\n[HKEY_CURRENT_USER" + deepPath(512) + "]\n\"x\"=dword:00000001\n");
  hive().attach(m_file);
  const RegistryKey* key = &hive().root();
  // Stops at the first missing level, so a hive that was cut short ends in the assertion and not
  // in a null access.
  for (int i = 0; i < 512 && key != nullptr; ++i)
    key = key->subkey(L"K");
  ASSERT_NE(key, nullptr);
  EXPECT_NE(key->value(L"x"), nullptr);
}

// One fault anywhere in the structure rejects the whole file: no key of it is kept, even those
// before the faulty line. The file is moved aside, so the user can still repair it.
TEST_F(RegistryFileTest, DamagedFileIsKeptAsideAndTheHiveStartsEmpty)
{
  const std::string header = "Windows Registry Editor Version 5.00\n\n";
  struct Case {
    std::string text;
    std::string where;
  } const cases[] = {
      {"REGEDIT4\n\n[HKEY_CURRENT_USER\\A]\n", "line 1: the file does not begin with"},
      {header + "\"Early\"=\"value\"\n", "line 3: a value comes before the first key"},
      {header + "[HKEY_LOCAL_MACHINE\\Software]\n", "line 3: only keys of HKEY_CURRENT_USER"},
      {header + "[HKEY_CURRENT_USER\\A\n", "line 3: a key line must end with"},
      {header + "[HKEY_CURRENT_USER\\A]\n\"x\"=\"open\n", "line 4: a quoted text has no closing quote"},
      {header + "[HKEY_CURRENT_USER\\A]\n\"x\"=\"a\\tb\"\n", "line 4: only \\\\ and \\\" may follow"},
      {header + "[HKEY_CURRENT_USER\\A]\n\"x\"=dword:123456789\n", "line 4: a dword needs"},
      {header + "[HKEY_CURRENT_USER\\A]\n\"x\"=hex:0g\n", "line 4: hex data must be bytes"},
      {header + "[HKEY_CURRENT_USER\\A]\n\"x\"=hex:01,\\", "line 4: hex data continues past the end"},
      {header + "[HKEY_CURRENT_USER\\A]\n\"x\"=hex:01,\\\n\n", "line 5: hex data ends with a comma"},
      {header + "[HKEY_CURRENT_USER\\A]\n\"x\"=-\n", "line 4: deleting a value"},
      {header + "[-HKEY_CURRENT_USER\\A]\n", "line 3: deleting a key"},
      {header + "[HKEY_CURRENT_USER\\A]\ngarbage\n", "line 4: this line is neither a key nor a value"},
      {"\xFF\xFE\x41", "the file is not UTF-8 or UTF-16 text"},
      {header + "[HKEY_CURRENT_USER" + deepPath(513) + "]\n", "line 3: a key lies deeper than 512 levels"},
  };
  fs::create_directories(m_file.parent_path());
  fs::path kept = m_file;
  // += appends to the file name itself, giving registry.reg.damaged, where the / operator would
  // have made a path below it.
  kept += ".damaged";
  for (const Case& c : cases) {
    // Otherwise a message from the case before could satisfy the checks.
    m_output.clear();
    spit(m_file, c.text);
    hive().attach(m_file);
    EXPECT_FALSE(hive().root().hasSubkeys()) << c.where;
    EXPECT_NE(m_output.find("The registry file " + m_file.string() + " is damaged"), std::string::npos) << m_output;
    EXPECT_NE(m_output.find(c.where), std::string::npos) << m_output;
    EXPECT_NE(m_output.find("kept as " + kept.string()), std::string::npos) << m_output;
    EXPECT_EQ(readFile(kept), c.text) << "the damaged file is kept as it was";
    // Moved, not copied: a damaged file left in place would be reported again at the next start.
    EXPECT_FALSE(fs::exists(m_file));
  }

  // The next change starts a sound file.
  Key key = create(L"Software\\Fresh");
  hive().attach(m_file);
  EXPECT_NE(hive().root().subkey(L"Software")->subkey(L"Fresh"), nullptr);
}

// Unlike a fault in the structure, bytes that are not valid UTF-8 cost only the line they stand
// on, and, if that is a key line, the values below it.
TEST_F(RegistryFileTest, LinesThatAreNoTextLoseTheirOwnSettingsOnly)
{
  const std::string text = "Windows Registry Editor Version 5.00\n\n[HKEY_CURRENT_USER\\A]\n\"good\"=\"kept\"\n"
                           "\"bad\"=\"\xC3\x28\"\n\n[HKEY_CURRENT_USER\\B\xFF]\n\"lost\"=dword:00000001\n\n"
                           "[HKEY_CURRENT_USER\\C]\n\"also\"=dword:00000002\n";
  fs::create_directories(m_file.parent_path());
  spit(m_file, text);
  hive().attach(m_file);
  EXPECT_EQ(bytesOf("A", L"good"), registryText(L"kept"));
  EXPECT_EQ(bytesOf("A", L"bad"), std::vector<BYTE>{0xEE});
  // The bad value must not be kept under another name either.
  EXPECT_EQ(hive().root().subkey(L"A")->values().size(), 1u);
  EXPECT_EQ(bytesOf("C", L"also"), (std::vector<BYTE>{2, 0, 0, 0})) << "a key after the lost one is read";
  // FFFD is the usual replacement character; the key must not turn up under a patched name.
  EXPECT_EQ(hive().root().subkey(L"B\xFFFD"), nullptr);
  fs::path kept = m_file;
  kept += ".damaged";
  EXPECT_EQ(readFile(kept), text) << "the damaged file is kept beside";
  EXPECT_NE(m_output.find("has 2 lines that are not text (from line 5)"), std::string::npos) << m_output;

  // What was read is in the file at once, and the next start reads it without a word.
  m_output.clear();
  // Silence here means that the file was already rewritten by the attach above, since nothing has
  // been changed in between.
  hive().attach(m_file);
  EXPECT_EQ(bytesOf("C", L"also"), (std::vector<BYTE>{2, 0, 0, 0}));
  EXPECT_EQ(m_output, "");
}

// The limit that applies when reading must hold when creating too; otherwise the program could
// save a file that it would reject as damaged at its next start.
TEST_F(RegistryFileTest, KeysAreNotMadeDeeperThanTheFileCanHold)
{
  hive().attach(m_file);
  HKEY key = nullptr;
  // substr(1) drops the leading backslash, as a path given to the Reg functions starts with a
  // name.
  std::wstring path = fromUtf8(deepPath(512).substr(1));
  ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, path.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr),
            ERROR_SUCCESS);
  HKEY deeper = nullptr;
  // From level 512, "One" would be level 513, so the call must fail as a whole.
  EXPECT_EQ(RegCreateKeyExW(key, L"One\\Two", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &deeper, nullptr),
            ERROR_INVALID_PARAMETER);
  EXPECT_EQ(RegCloseKey(key), ERROR_SUCCESS);
  m_output.clear();
  hive().attach(m_file);
  EXPECT_EQ(m_output, "") << "the next start finds the file sound";
  // The refusal must not have cost the keys that were made before it.
  EXPECT_TRUE(hive().root().hasSubkeys());
}

TEST_F(RegistryFileTest, ALinkedFileIsWrittenWhereTheLinkLeadsAndAReadOnlyOneIsLeftAlone)
{
  fs::create_directories(m_file.parent_path());
  fs::path real = m_dir / "real.reg";
  // A relative link is resolved from the folder it lies in, so it leads to m_dir/real.reg, which
  // does not exist until the first save.
  fs::create_symlink("../real.reg", m_file);
  hive().attach(m_file);
  Key key = create(L"Software\\Linked");
  // Renaming a new file over m_file would put a plain file in the place of the link; the hive has
  // to follow the link first and replace its target.
  EXPECT_TRUE(fs::is_symlink(m_file));
  EXPECT_NE(readFile(real).find("[HKEY_CURRENT_USER\\Software\\Linked]"), std::string::npos);

  // Replacing a file needs rights to the folder, not to the file, so the system alone would not
  // prevent it. The hive has to respect the missing write permission itself.
  fs::permissions(real, fs::perms::owner_read);
  std::string before = readFile(real);
  setText(key.h, L"Refused", L"value");
  EXPECT_FALSE(hive().saved());
  // The message names both paths, because the user knows the link while the permission belongs to
  // the file behind it.
  EXPECT_NE(m_output.find(real.string() + " (where " + m_file.string() + " leads) is read-only"), std::string::npos)
      << m_output;
  EXPECT_EQ(readFile(real), before);
}

TEST_F(RegistryFileTest, APipeOrDeviceIsNoSettingsFile)
{
  fs::create_directories(m_file.parent_path());
  ASSERT_EQ(::mkfifo(m_file.c_str(), 0600), 0);
  hive().attach(m_file);  // would wait for a writer for ever if it read the pipe
  EXPECT_NE(m_output.find("is not a regular file"), std::string::npos) << m_output;
  Key key = create(L"Software\\Maker");
  // The created key causes a save, which must not replace the pipe with a regular file.
  EXPECT_TRUE(fs::is_fifo(m_file));
}

TEST_F(RegistryFileTest, UnwritableFileWarnsOnceAndKeepsTheSettings)
{
  // A plain file has the name of the folder, so the folder cannot be made and each save fails.
  spit(m_dir / "settings", "a file where the folder should be");
  hive().attach(m_file);
  Key key = create(L"Software\\Maker");
  // This is the second failing save after the one for the new key, yet only one warning may
  // appear.
  setText(key.h, L"Kept", L"in memory");
  EXPECT_FALSE(hive().saved());
  std::string warning = "The settings could not be saved to " + m_file.string();
  std::size_t first = m_output.find(warning);
  EXPECT_NE(first, std::string::npos) << m_output;
  EXPECT_EQ(m_output.find(warning, first + 1), std::string::npos) << "warned once";

  DWORD size = 0;
  // Without a buffer the call only reports the size, which is enough to show that the value is
  // still in memory.
  EXPECT_EQ(RegQueryValueExW(key.h, L"Kept", nullptr, nullptr, nullptr, &size), ERROR_SUCCESS);

  // Once the place is free again, the end of the program writes everything.
  fs::remove(m_dir / "settings");
  // No setting changes after the obstacle is removed, so flush() has to remember by itself that
  // earlier changes are still unsaved.
  hive().flush();
  EXPECT_TRUE(hive().saved());
  EXPECT_NE(readFile(m_file).find("\"Kept\"=\"in memory\""), std::string::npos);
}

}  // namespace
