#pragma once
// Advisory locks on files between the processes that honour them, standing in for the sharing
// modes of the desktop's file functions: while someone holds a shared lock nobody else can
// take an exclusive one, which a writer needs; an exclusive lock keeps everyone else out.
// Locks belong to this object (its own open of the file) and go with it.

#include <filesystem>

class FileLock {
 public:
  enum class Mode { Shared, Exclusive };
  enum class Result { Locked, Busy, Failed };

  FileLock() = default;
  ~FileLock() { release(); }
  FileLock(FileLock&& other) noexcept;
  FileLock& operator=(FileLock&& other) noexcept;
  FileLock(const FileLock&) = delete;
  FileLock& operator=(const FileLock&) = delete;

  // Opens the file and locks it without waiting. Busy when another holder is in the way,
  // Failed when the file cannot be opened (errno tells why).
  Result acquire(const std::filesystem::path& path, Mode mode);
  // Locks a file that `fd` has open (the descriptor is duplicated, the caller keeps its own).
  Result acquire(int fd, Mode mode);
  // Changes the mode of the held lock without waiting; Busy when another holder is in the way.
  Result convert(Mode mode);
  void release();

  bool held() const { return m_fd >= 0; }
  Mode mode() const { return m_mode; }
  // Whether the lock is on the very file that `path` names now.
  bool covers(const std::filesystem::path& path) const;

 private:
  int m_fd = -1;
  Mode m_mode = Mode::Shared;
};
