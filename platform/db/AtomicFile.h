#pragma once
// Replacing a file so that readers see either the old or the new content, never a mix, even if
// the program or the machine stops half way.

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

// Writes `content` beside `file`, flushes it to disk and renames it over `file`, creating the
// folder when missing. New files get `mode`. On failure returns false with a reason in *error
// and leaves `file` as it was.
bool writeFileAtomically(const std::filesystem::path& file, std::string_view content, std::string* error,
                         unsigned mode = 0644);
// The same; `beforeRename` is given the new file's open descriptor once its content is on disk
// and before it takes the old file's place (to lock it, for example).
bool writeFileAtomically(const std::filesystem::path& file, std::string_view content, std::string* error,
                         unsigned mode, const std::function<void(int fd)>& beforeRename);
