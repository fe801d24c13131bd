#pragma once
// The current user's registry hive: a tree of keys holding typed values, the handles open on
// it, and the file it persists in. Every change to a non-volatile key is written to that file at
// once, atomically, so a crash never loses a setting nor leaves a half-written file.

#include <cstddef>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "os/winreg.h"

struct RegistryValue {
  std::wstring name;  // empty: the key's default value
  DWORD type = REG_NONE;
  std::vector<BYTE> data;
};

class RegistryKey : public std::enable_shared_from_this<RegistryKey> {
 public:
  explicit RegistryKey(std::wstring name, bool isVolatile = false)
      : m_name(std::move(name)), m_volatile(isVolatile)
  {
  }

  const std::wstring& name() const { return m_name; }
  // Levels below the hive's root: 0 for the root itself.
  std::size_t depth() const;
  // Null for the hive's root and for a deleted key.
  RegistryKey* parent() const { return m_deleted ? nullptr : m_parent; }
  bool isVolatile() const { return m_volatile; }
  // A deleted key stays reachable through handles opened before; every use of them then fails.
  bool isDeleted() const { return m_deleted; }

  // Names compare without regard to case.
  RegistryKey* subkey(std::wstring_view name) const;
  RegistryKey& addSubkey(std::wstring name, bool isVolatile);
  // Detaches the subkey and marks it and everything below it deleted.
  void removeSubkey(std::wstring_view name);
  // Subkeys in the order of their names, compared without regard to case.
  std::vector<const RegistryKey*> subkeys() const;
  bool hasSubkeys() const { return !m_subkeys.empty(); }

  const RegistryValue* value(std::wstring_view name) const;
  // Replaces a value of the same name (keeping its place) or adds one at the end.
  void setValue(RegistryValue value);
  bool removeValue(std::wstring_view name);
  const std::vector<RegistryValue>& values() const { return m_values; }

  // Removes every subkey and value.
  void clear();
  void markDeleted();

 private:
  std::wstring m_name;
  RegistryKey* m_parent = nullptr;
  bool m_volatile = false;
  bool m_deleted = false;
  std::vector<RegistryValue> m_values;
  std::unordered_map<std::wstring, std::size_t> m_valueIndex;  // folded name -> place in m_values
  std::map<std::wstring, std::shared_ptr<RegistryKey>> m_subkeys;  // by folded name
};

// Case folding used for key and value names.
std::wstring foldRegistryName(std::wstring_view name);

class RegistryHive {
 public:
  static RegistryHive& instance();

  // Starts over with the content of `file` and writes every later change there. A missing file
  // is an empty hive; a damaged one is kept aside as FILE.damaged and the hive starts empty,
  // with a warning on the command line. An empty path keeps the hive in memory only.
  void attach(const std::filesystem::path& file);
  const std::filesystem::path& file() const { return m_file; }
  // Writes the hive if a change could not be written before (the program is about to end).
  void flush();

  RegistryKey& root() { return *m_root; }
  const RegistryKey& root() const { return *m_root; }
  // Whether the last change reached the file (always true without a file).
  bool saved() const { return !m_dirty; }

  // ---- Handles ---------------------------------------------------------------------------
  struct Handle {
    std::shared_ptr<RegistryKey> key;
    REGSAM access = 0;
  };
  HKEY openHandle(RegistryKey& key, REGSAM access);
  // The handle's key and rights; null for an unknown handle. The predefined current-user key
  // is always valid, with every right.
  const Handle* handle(HKEY key);
  bool closeHandle(HKEY key);
  // Handles opened and not yet closed: an operation must leave this as it found it.
  std::size_t openKeyCount() const { return m_handles.size(); }

  // Called after every change to `key`; writes the hive unless the key is volatile.
  void changed(const RegistryKey& key);

 private:
  RegistryHive();
  bool save();

  std::shared_ptr<RegistryKey> m_root;
  std::filesystem::path m_file;
  bool m_dirty = false;
  bool m_warnedSave = false;
  std::optional<std::string> m_written;  // what the file holds, as far as this program knows
  std::unordered_map<HKEY, Handle> m_handles;
  std::uintptr_t m_nextHandle = 0x1000;
  Handle m_currentUser;
};
