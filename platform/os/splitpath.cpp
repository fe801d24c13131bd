/*
 * Cuts a path at its last separator and at the last dot in the name after it, and copies the
 * pieces out only once all of them are known to fit.
 */
#include "os/splitpath.h"

#include <cerrno>
#include <cwchar>
#include <string_view>

namespace {

struct Part {
  wchar_t* buffer;
  std::size_t size;
  std::wstring_view text;
};

}  // namespace

errno_t _wsplitpath_s(const wchar_t* path, wchar_t* drive, std::size_t driveSize, wchar_t* dir,
                      std::size_t dirSize, wchar_t* fname, std::size_t fnameSize, wchar_t* ext, std::size_t extSize)
{
  Part parts[] = {{drive, driveSize, {}}, {dir, dirSize, {}}, {fname, fnameSize, {}}, {ext, extSize, {}}};
  for (const Part& part : parts)
    if ((part.buffer == nullptr) != (part.size == 0))
      return EINVAL;
  for (const Part& part : parts)
    if (part.buffer != nullptr)
      part.buffer[0] = L'\0';
  if (path == nullptr)
    return EINVAL;

  std::wstring_view text(path);
  std::size_t slash = text.find_last_of(L"/\\");
  std::size_t nameStart = slash == std::wstring_view::npos ? 0 : slash + 1;
  std::size_t dot = text.rfind(L'.');
  // A dot before the name belongs to a folder: in "/a.b/c" the dot is at 2 and the name starts at
  // 5, so the extension is empty. ".profile" is all extension, with an empty name.
  std::size_t extStart = dot == std::wstring_view::npos || dot < nameStart ? text.size() : dot;
  parts[1].text = text.substr(0, nameStart);
  parts[2].text = text.substr(nameStart, extStart - nameStart);
  parts[3].text = text.substr(extStart);

  // Equality fails too, since the terminator needs a place: three characters take a buffer of
  // four.
  for (const Part& part : parts)
    if (part.buffer != nullptr && part.text.size() >= part.size)
      return ERANGE;
  for (const Part& part : parts) {
    if (part.buffer == nullptr)
      continue;
    std::wmemcpy(part.buffer, part.text.data(), part.text.size());
    part.buffer[part.text.size()] = L'\0';
  }
  return 0;
}
