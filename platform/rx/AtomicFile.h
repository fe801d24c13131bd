#pragma once
// Replacing a file so that readers see either the old or the new content, never a mix, even if
// the program or the machine stops half way.

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

// The file a save of `file` replaces: through any symbolic links to the file they lead to, so
// that the links stay. False, with the reason in *error, for what a save must leave alone: a
// device, a pipe, a folder or anything else that is not a regular file, and a file the user
// may not write (a read-only file even when the user could override that).
bool saveTarget(const std::filesystem::path& file, std::filesystem::path& target, std::string* error);

// Writes `content` beside the file `saveTarget` gives, flushes it to disk and renames it over
// that file, creating the folder when missing. New files get `mode`. What earlier saves of the
// file that were killed while writing left beside it is cleared. On failure returns false with
// a reason in *error and leaves the file as it was.
bool writeFileAtomically(const std::filesystem::path& file, std::string_view content, std::string* error,
                         unsigned mode = 0644);
// The same; `beforeRename` is given the new file's open descriptor once its content is on disk
// and before it takes the old file's place (to lock it, for example).
bool writeFileAtomically(const std::filesystem::path& file, std::string_view content, std::string* error,
                         unsigned mode, const std::function<void(int fd)>& beforeRename);
