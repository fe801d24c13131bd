#pragma once
// The hive as text, in the registry export format: a header line, then one section a key
// ("[HKEY_CURRENT_USER\software\Maker]") followed by its values ("name"="text",
// "name"=dword:0000000a, "name"=hex(N):01,02,...), and a blank line after each section.

#include <cstddef>
#include <string>
#include <string_view>

class RegistryKey;

struct RegistryFileError {
  std::size_t line = 0;
  std::string message;
};

// Reads `text` (UTF-8, or UTF-16LE with its byte-order mark) into `root`, which should be empty.
// Stops at the first fault with false and *error set; `root` then holds what came before.
bool parseRegistryText(std::string_view text, RegistryKey& root, RegistryFileError* error);

// The text of every non-volatile key below `root` (and of `root` when it has values), UTF-8.
std::string formatRegistryText(const RegistryKey& root);
