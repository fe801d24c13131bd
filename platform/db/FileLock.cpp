/*
 * Holds a flock lock through a private open of the file, so closing that descriptor ends the lock.
 * Both acquire overloads drop the current lock, open, try to lock without waiting and only then
 * store the descriptor. A descriptor of -1 means nothing is held, and g_held follows the stored
 * descriptors for acdbHeldFileLockCount.
 */
#include "db/FileLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

#include "db/DatabaseTestApi.h"

namespace {

int g_held = 0;

FileLock::Result lockNow(int fd, FileLock::Mode mode)
{
  int operation = (mode == FileLock::Mode::Shared ? LOCK_SH : LOCK_EX) | LOCK_NB;
  while (::flock(fd, operation) != 0) {
    if (errno == EINTR)
      continue;
    return errno == EWOULDBLOCK ? FileLock::Result::Busy : FileLock::Result::Failed;
  }
  return FileLock::Result::Locked;
}

}  // namespace

// Taking the descriptor out of `other` leaves its destructor nothing to release, so g_held needs
// no change here.
FileLock::FileLock(FileLock&& other) noexcept
    : m_fd(std::exchange(other.m_fd, -1)), m_mode(other.m_mode)
{
}

FileLock& FileLock::operator=(FileLock&& other) noexcept
{
  if (this != &other) {
    release();
    m_fd = std::exchange(other.m_fd, -1);
    m_mode = other.m_mode;
  }
  return *this;
}

FileLock::Result FileLock::acquire(const std::filesystem::path& path, Mode mode)
{
  // Two opens of one file conflict even within a process, so an old lock kept here could make this
  // attempt Busy.
  release();
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0)
    return Result::Failed;
  Result result = lockNow(fd, mode);
  if (result != Result::Locked) {
    // close may change errno, which tells the caller why locking failed.
    int saved = errno;
    ::close(fd);
    errno = saved;
    return result;
  }
  m_fd = fd;
  m_mode = mode;
  ++g_held;
  return result;
}

FileLock::Result FileLock::acquire(int fd, Mode mode)
{
  release();
  // A fresh open of the same file, so the lock is this object's own.
  std::string path = "/proc/self/fd/" + std::to_string(fd);
  int own = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (own < 0)
    return Result::Failed;
  Result result = lockNow(own, mode);
  if (result != Result::Locked) {
    ::close(own);
    return result;
  }
  m_fd = own;
  m_mode = mode;
  ++g_held;
  return result;
}

FileLock::Result FileLock::convert(Mode mode)
{
  if (m_fd < 0)
    return Result::Failed;
  if (mode == m_mode)
    return Result::Locked;
  Result result = lockNow(m_fd, mode);
  if (result == Result::Locked)
    m_mode = mode;
  else
    lockNow(m_fd, m_mode);  // a refused change may have dropped the old lock on the way
  return result;
}

void FileLock::release()
{
  if (m_fd < 0)
    return;
  ::close(m_fd);  // closing the only descriptor of this open drops its lock
  m_fd = -1;
  --g_held;
}

int acdbHeldFileLockCount() { return g_held; }

bool FileLock::covers(const std::filesystem::path& path) const
{
  if (m_fd < 0)
    return false;
  // Device and inode identify the file: once a rename has put a new file at `path`, the numbers
  // differ and the answer is false.
  struct stat mine {}, named {};
  if (::fstat(m_fd, &mine) != 0 || ::stat(path.c_str(), &named) != 0)
    return false;
  return mine.st_dev == named.st_dev && mine.st_ino == named.st_ino;
}
