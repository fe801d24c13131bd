#include "rx/AtomicFile.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstring>

namespace {

bool fail(std::string* error, const std::string& what)
{
  if (error != nullptr)
    *error = what + ": " + std::strerror(errno);
  return false;
}

bool writeAll(int fd, std::string_view content)
{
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

// The hidden name a save writes under before the rename: ".NAME." and mkstemp's six letters.
std::string hiddenPrefix(const std::filesystem::path& file) { return "." + file.filename().string() + "."; }

bool isHiddenPartial(const std::string& name, const std::string& prefix)
{
  if (name.size() != prefix.size() + 6 || name.compare(0, prefix.size(), prefix) != 0)
    return false;
  for (std::size_t i = prefix.size(); i < name.size(); ++i)
    if (!std::isalnum(static_cast<unsigned char>(name[i])))
      return false;
  return true;
}

// Removes the partial files that saves of `file` killed while writing left. A save in progress
// holds a lock on its partial file, and the lock goes with the process that held it, so only
// what nobody holds is removed.
void clearKilledSaves(const std::filesystem::path& folder, const std::filesystem::path& file)
{
  std::string prefix = hiddenPrefix(file);
  std::error_code ec;
  for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    std::string name = it->path().filename().string();
    if (!isHiddenPartial(name, prefix))
      continue;
    int fd = ::open(it->path().c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
      continue;
    struct stat info {};
    if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && ::flock(fd, LOCK_EX | LOCK_NB) == 0)
      ::unlink(it->path().c_str());
    ::close(fd);
  }
}

}  // namespace

bool saveTarget(const std::filesystem::path& file, std::filesystem::path& target, std::string* error)
{
  auto refuse = [&](const std::string& why) {
    if (error != nullptr)
      *error = why;
    return false;
  };
  // Followed by hand rather than by canonical(): the last link may lead to a file not made yet.
  target = file;
  for (int links = 0;; ++links) {
    struct stat info {};
    if (::lstat(target.c_str(), &info) != 0) {
      if (errno == ENOENT)
        return true;  // a new file
      return refuse("cannot reach " + target.string() + ": " + std::strerror(errno));
    }
    if (S_ISLNK(info.st_mode)) {
      if (links == 40)
        return refuse(file.string() + " is a circle of symbolic links");
      std::error_code ec;
      std::filesystem::path next = std::filesystem::read_symlink(target, ec);
      if (ec)
        return refuse("cannot read the symbolic link " + target.string() + ": " + ec.message());
      target = (next.is_absolute() ? next : target.parent_path() / next).lexically_normal();
      continue;
    }
    std::string named = target == file ? file.string() : target.string() + " (where " + file.string() + " leads)";
    if (S_ISDIR(info.st_mode))
      return refuse(named + " is a folder, not a file");
    if (!S_ISREG(info.st_mode))
      return refuse(named + " is not a regular file (a device, a pipe or a socket); only files are saved over");
    if ((info.st_mode & 0222) == 0 || ::faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0)
      return refuse(named + " is read-only");
    return true;
  }
}

bool writeFileAtomically(const std::filesystem::path& file, std::string_view content, std::string* error,
                         unsigned mode)
{
  return writeFileAtomically(file, content, error, mode, {});
}

bool writeFileAtomically(const std::filesystem::path& given, std::string_view content, std::string* error,
                         unsigned mode, const std::function<void(int fd)>& beforeRename)
{
  std::filesystem::path file;
  if (!saveTarget(given, file, error))
    return false;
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
  clearKilledSaves(folder, file);

  std::string temp;
  int fd = -1;
  // Locked from its making to its rename, so that another save's clearing leaves it alone; one
  // cleared in the instant before its lock is made again.
  for (int attempt = 0; fd < 0 && attempt < 3; ++attempt) {
    temp = (folder / (hiddenPrefix(file) + "XXXXXX")).string();
    fd = ::mkstemp(temp.data());
    if (fd < 0)
      return fail(error, "cannot create a file in " + folder.string());
    struct stat info {};
    if (::flock(fd, LOCK_EX) != 0 || ::fstat(fd, &info) != 0 || info.st_nlink == 0) {
      ::close(fd);
      fd = -1;
    }
  }
  if (fd < 0)
    return fail(error, "cannot create a file in " + folder.string());
  struct stat existing {};
  ::fchmod(fd, ::stat(file.c_str(), &existing) == 0 ? existing.st_mode & 07777 : mode);
  if (!writeAll(fd, content) || ::fsync(fd) != 0) {
    fail(error, "cannot write " + temp);
    ::close(fd);
    ::unlink(temp.c_str());
    return false;
  }
  if (beforeRename) {
    // Its own lock would keep the caller from locking the new file in whatever way it wants;
    // the instant without one is too short for another save's clearing to matter.
    ::flock(fd, LOCK_UN);
    beforeRename(fd);
  }
  if (::rename(temp.c_str(), file.c_str()) != 0) {
    fail(error, "cannot replace " + file.string());
    ::unlink(temp.c_str());
    ::close(fd);
    return false;
  }
  ::close(fd);
  syncFolder(folder);
  return true;
}
