// Any bytes as a user's settings file: the reader refuses them with a reason or
// reads them, never crashes, hangs or leaks; what it reads it writes, and what it writes it
// reads back to the same text.

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

#include "os/RegistryFile.h"
#include "os/RegistryHive.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
  std::string_view text(reinterpret_cast<const char*>(data), size);
  auto root = std::make_shared<RegistryKey>(L"HKEY_CURRENT_USER");
  RegistryFileError error;
  if (!parseRegistryText(text, *root, &error)) {
    if (error.message.empty())
      std::abort();  // a refusal gives the reason
    return 0;
  }
  std::string written = formatRegistryText(*root);
  auto again = std::make_shared<RegistryKey>(L"HKEY_CURRENT_USER");
  if (!parseRegistryText(written, *again, &error))
    std::abort();  // a file we wrote must read
  if (formatRegistryText(*again) != written)
    std::abort();  // and write back the same
  return 0;
}
