/*
 * Replaces a file by writing a hidden sibling and renaming it over the target. The short overload
 * passes an empty callback to the full one, which keeps a fixed order: create, set permissions,
 * write, fsync, callback, close, rename, sync the folder. A failure once the sibling exists
 * removes it.
 */
#include "db/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace {

// Reads errno, so it has to run before close or unlink can overwrite the value.
bool fail(std::string* error, const std::string& what)
{
  if (error != nullptr)
    *error = what + ": " + std::strerror(errno);
  return false;
}

bool writeAll(int fd, std::string_view content)
{
  // write may take fewer bytes than offered: of 10 bytes with 4 taken, the next round offers the
  // other 6.
  while (!content.empty()) {
    ssize_t n = ::write(fd, content.data(), content.size());
    if (n < 0) {
      if (errno == EINTR)
        continue;
      return false;
    }
    content.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

// Makes the rename itself durable.
void syncFolder(const std::filesystem::path& folder)
{
  int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0)
    return;
  ::fsync(fd);
  ::close(fd);
}

}  // namespace

bool writeFileAtomically(const std::filesystem::path& file, std::string_view content, std::string* error,
                         unsigned mode)
{
  return writeFileAtomically(file, content, error, mode, {});
}

bool writeFileAtomically(const std::filesystem::path& file, std::string_view content, std::string* error,
                         unsigned mode, const std::function<void(int fd)>& beforeRename)
{
  std::filesystem::path folder = file.parent_path();
  if (folder.empty())
    folder = ".";
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  if (ec) {
    if (error != nullptr)
      *error = "cannot create the folder " + folder.string() + ": " + ec.message();
    return false;
  }

  // In the target's own folder, because rename cannot cross file systems.
  std::string name = ".";
  name += file.filename().string();
  name += ".XXXXXX";
  std::string temp = (folder / name).string();
  int fd = ::mkstemp(temp.data());
  if (fd < 0)
    return fail(error, "cannot create a file in " + folder.string());
  // mkstemp creates the file as 0600. The mask drops the type bits, so an existing 0100640 gives
  // 0640.
  struct stat existing {};
  ::fchmod(fd, ::stat(file.c_str(), &existing) == 0 ? existing.st_mode & 07777 : mode);
  if (!writeAll(fd, content) || ::fsync(fd) != 0) {
    fail(error, "cannot write " + temp);
    ::close(fd);
    ::unlink(temp.c_str());
    return false;
  }
  // The descriptor is closed right after, so the callback must not close it.
  if (beforeRename)
    beforeRename(fd);
  if (::close(fd) != 0) {
    fail(error, "cannot write " + temp);
    ::unlink(temp.c_str());
    return false;
  }
  if (::rename(temp.c_str(), file.c_str()) != 0) {
    fail(error, "cannot replace " + file.string());
    ::unlink(temp.c_str());
    return false;
  }
  syncFolder(folder);
  return true;
}
