#pragma once
// Splitting a path into drive, folder, file name and extension, as the C runtime of the desktop
// system does. Paths here have no drive: that part is always empty.

#include <cstddef>

#include "win/windef.h"

using errno_t = int;

inline constexpr std::size_t _MAX_DRIVE = 3;
inline constexpr std::size_t _MAX_DIR = 256;
inline constexpr std::size_t _MAX_FNAME = 256;
inline constexpr std::size_t _MAX_EXT = 256;

// Each part goes to its buffer (a null buffer with size 0 skips the part): the folder with its
// final separator ('/' or '\\'), the name, and the extension with its dot. Returns 0; EINVAL for
// a null path or a buffer that does not match its size; ERANGE (all buffers emptied) when a
// part does not fit.
errno_t _wsplitpath_s(const wchar_t* path, wchar_t* drive, std::size_t driveSize, wchar_t* dir,
                      std::size_t dirSize, wchar_t* fname, std::size_t fnameSize, wchar_t* ext, std::size_t extSize);
