/*
 * Keeps the settings as a tree in memory, gives out handles on its keys and rewrites the whole
 * tree as text when a change is reported. attach swaps in a new root, loads the file and decides
 * whether this session may write: an empty m_file means memory only. Altering a RegistryKey writes
 * nothing by itself; the caller must then call changed, which leads to save. The tree and the
 * handles share ownership of keys, so a removed key is marked deleted and lives on until its last
 * handle is closed.
 */
#include "os/RegistryHive.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "ed/Editor.h"
#include "rx/AtomicFile.h"
#include "os/RegistryFile.h"
#include "rx/textconv.h"

namespace {

// Far above any real settings file; a larger file is not a hive.
constexpr std::uintmax_t kMaxFileSize = 64u << 20;

void warn(const std::wstring& text) { Editor::instance().print(L"\n" + text); }

std::wstring shown(const std::filesystem::path& path) { return fromUtf8(path.string()); }

}  // namespace

std::wstring foldRegistryName(std::wstring_view name)
{
  // Lookups and insertions must both fold, or a key stored under one spelling is not found under
  // another.
  return toUpper(std::wstring(name));
}

// ---- RegistryKey ---------------------------------------------------------------------------

RegistryKey* RegistryKey::subkey(std::wstring_view name) const
{
  auto it = m_subkeys.find(foldRegistryName(name));
  return it == m_subkeys.end() ? nullptr : it->second.get();
}

// Assigning to the map replaces an entry of the same folded name without marking the old key
// deleted, so the name must be new here. RegCreateKeyExW adds only the parts its walk did not
// find.
RegistryKey& RegistryKey::addSubkey(std::wstring name, bool isVolatile)
{
  std::wstring folded = foldRegistryName(name);
  auto key = std::make_shared<RegistryKey>(std::move(name), isVolatile);
  RegistryKey& added = *key;
  added.m_parent = this;
  m_subkeys[folded] = std::move(key);
  return added;
}

void RegistryKey::removeSubkey(std::wstring_view name)
{
  auto it = m_subkeys.find(foldRegistryName(name));
  if (it == m_subkeys.end())
    return;
  // Marking comes before the erase, which may destroy the key; handles that still share it then
  // see the flag.
  it->second->markDeleted();
  m_subkeys.erase(it);
}

std::vector<const RegistryKey*> RegistryKey::subkeys() const
{
  std::vector<const RegistryKey*> keys;
  keys.reserve(m_subkeys.size());
  for (const auto& [folded, key] : m_subkeys)
    keys.push_back(key.get());
  return keys;
}

std::size_t RegistryKey::depth() const
{
  std::size_t levels = 0;
  // Follows m_parent itself, since parent() answers null for a deleted key. For software\Maker
  // below the root the result is 2.
  for (const RegistryKey* key = m_parent; key != nullptr; key = key->m_parent)
    ++levels;
  return levels;
}

const RegistryValue* RegistryKey::value(std::wstring_view name) const
{
  auto it = m_valueIndex.find(foldRegistryName(name));
  return it == m_valueIndex.end() ? nullptr : &m_values[it->second];
}

void RegistryKey::setValue(RegistryValue value)
{
  // The index entry gets the place that push_back fills below: with three values stored, a new
  // name gets 3. For a known name emplace changes nothing and returns the existing entry.
  auto [it, added] = m_valueIndex.emplace(foldRegistryName(value.name), m_values.size());
  if (!added) {
    // The first spelling of the name stays, as it does on the desktop system.
    RegistryValue& existing = m_values[it->second];
    existing.type = value.type;
    existing.data = std::move(value.data);
    return;
  }
  m_values.push_back(std::move(value));
}

bool RegistryKey::removeValue(std::wstring_view name)
{
  auto it = m_valueIndex.find(foldRegistryName(name));
  if (it == m_valueIndex.end())
    return false;
  std::size_t place = it->second;
  m_valueIndex.erase(it);
  m_values.erase(m_values.begin() + static_cast<std::ptrdiff_t>(place));
  // Later values have moved down by one, so their places must follow: removing place 1 of 0 to 3
  // turns 2 and 3 into 1 and 2.
  for (auto& [folded, at] : m_valueIndex)
    if (at > place)
      --at;
  return true;
}

void RegistryKey::clear()
{
  for (auto& [folded, key] : m_subkeys)
    key->markDeleted();
  m_subkeys.clear();
  m_values.clear();
  m_valueIndex.clear();
}

// Goes through the whole subtree, because a handle may be open on a key at any level of it.
void RegistryKey::markDeleted()
{
  m_deleted = true;
  for (auto& [folded, key] : m_subkeys)
    key->markDeleted();
}

// ---- RegistryHive --------------------------------------------------------------------------

RegistryHive& RegistryHive::instance()
{
  static RegistryHive* hive = new RegistryHive;
  return *hive;
}

RegistryHive::RegistryHive() : m_root(std::make_shared<RegistryKey>(L"HKEY_CURRENT_USER"))
{
  // The predefined handle shares the root, so it has to be renewed whenever m_root is replaced.
  m_currentUser = {m_root, KEY_ALL_ACCESS};
}

void RegistryHive::attach(const std::filesystem::path& file)
{
  // Handles into the previous hive now answer ERROR_KEY_DELETED.
  m_root->markDeleted();
  m_root = std::make_shared<RegistryKey>(L"HKEY_CURRENT_USER");
  m_currentUser = {m_root, KEY_ALL_ACCESS};
  m_file = file;
  m_dirty = false;
  m_warnedSave = false;
  // Text written to the previous file must be forgotten, or save could take an equal text for one
  // the new file already holds.
  m_written.reset();
  if (file.empty())
    return;

  std::error_code ec;
  if (!std::filesystem::exists(file, ec) && !ec)
    return;  // the first run: nothing stored yet
  if (!std::filesystem::is_regular_file(file, ec)) {
    // A pipe would keep the start waiting, a device never ends.
    warn(L"The registry file " + shown(file) + L" is not a regular file; the settings start empty and are not saved.");
    // With m_file empty, changed returns early and nothing is written for the rest of the session,
    // unless attach is called again.
    m_file.clear();
    return;
  }
  std::uintmax_t size = std::filesystem::file_size(file, ec);
  std::ifstream in(file, std::ios::binary);
  if (ec || !in) {
    // Replacing a file we cannot read could destroy settings: keep this session in memory.
    warn(L"The registry file " + shown(file) + L" cannot be read; the settings start empty and are not saved.");
    m_file.clear();
    return;
  }

  RegistryFileError error;
  bool parsed = false;
  std::vector<std::size_t> skipped;
  // Exactly 67108864 bytes are still read; one more and parsed stays false, which sends the file
  // down the path for damaged ones. error.line stays 0, so the warning names no line.
  if (size > kMaxFileSize) {
    error.message = "the file is larger than " + std::to_string(kMaxFileSize >> 20) + " MiB";
  } else {
    std::ostringstream text;
    text << in.rdbuf();
    parsed = parseRegistryText(text.str(), *m_root, &error, &skipped);
  }
  if (parsed && skipped.empty()) {
    // Taken from the tree and not from the file's bytes, so a file laid out differently is left
    // alone until a setting really changes.
    m_written = formatRegistryText(*m_root);
    return;
  }

  std::filesystem::path kept = file;
  kept += ".damaged";
  if (parsed) {
    // Lines that are no text lose their own settings, not the others: what was read is
    // written back at once, the damaged file kept beside it.
    std::filesystem::rename(file, kept, ec);
    // The file is still in its place, and saving would overwrite the lines that could not be read.
    // The settings read stay usable in memory.
    if (ec) {
      warn(L"The registry file " + shown(file) + L" has lines that are not text; the settings read from the rest are not saved.");
      m_file.clear();
      return;
    }
    std::wstring lines = skipped.size() == 1 ? L"a line that is not text (line " + std::to_wstring(skipped.front()) + L")"
                                             : std::to_wstring(skipped.size()) + L" lines that are not text (from line " +
                                                   std::to_wstring(skipped.front()) + L")";
    warn(L"The registry file " + shown(file) + L" has " + lines +
         L"; the settings there are left out and the rest are read. The damaged file is kept as " + shown(kept) + L".");
    // m_written is empty at this point, so save cannot skip the write.
    save();
    return;
  }

  // The parser leaves what it read before the fault in the root; half a set of settings is not
  // kept.
  m_root->clear();
  std::wstring reason = fromUtf8(error.message);
  if (error.line != 0)
    reason = L"line " + std::to_wstring(error.line) + L": " + reason;
  std::filesystem::rename(file, kept, ec);
  if (ec) {
    warn(L"The registry file " + shown(file) + L" is damaged (" + reason +
         L"); the settings start empty and are not saved.");
    m_file.clear();
    return;
  }
  warn(L"The registry file " + shown(file) + L" is damaged (" + reason +
       L"); the settings start empty. The damaged file is kept as " + shown(kept) + L".");
}

void RegistryHive::flush()
{
  if (m_dirty)
    save();
}

// The key may already be detached from the tree, as after removeKey; only its volatile flag is
// read. m_dirty is set before saving so that a failed write leaves it set for flush to try again.
void RegistryHive::changed(const RegistryKey& key)
{
  if (key.isVolatile() || m_file.empty())
    return;
  m_dirty = true;
  save();
}

bool RegistryHive::save()
{
  std::string error;
  std::string text = formatRegistryText(*m_root);
  // Programs store the same settings again and again (a window's place at every close); each
  // write costs a flush to the disk, so one that would change nothing is left out.
  if (m_written == text) {
    // A change that failed to be written and was then undone ends here: the file already matches
    // the tree.
    m_dirty = false;
    return true;
  }
  if (writeFileAtomically(m_file, text, &error, 0600)) {
    m_dirty = false;
    m_warnedSave = false;
    m_written = std::move(text);
    return true;
  }
  // One warning covers a run of failures; a successful write resets the flag, so a later failure
  // is reported again.
  if (!m_warnedSave)
    warn(L"The settings could not be saved to " + shown(m_file) + L" (" + fromUtf8(error) +
         L"); they are kept until the program ends.");
  m_warnedSave = true;
  return false;
}

// Every call makes a new handle, even for a key already open, and each needs its own close. The
// key must be owned by a shared_ptr for shared_from_this to work.
HKEY RegistryHive::openHandle(RegistryKey& key, REGSAM access)
{
  auto handle = reinterpret_cast<HKEY>(m_nextHandle);
  m_nextHandle += 4;
  m_handles[handle] = {key.shared_from_this(), access};
  return handle;
}

// A deleted key's handle is still found here, so the caller must test isDeleted. The pointer holds
// until that handle is closed.
const RegistryHive::Handle* RegistryHive::handle(HKEY key)
{
  if (key == HKEY_CURRENT_USER)
    return &m_currentUser;
  auto it = m_handles.find(key);
  return it == m_handles.end() ? nullptr : &it->second;
}

bool RegistryHive::closeHandle(HKEY key)
{
  if (key == HKEY_CURRENT_USER)
    return true;
  return m_handles.erase(key) == 1;
}
