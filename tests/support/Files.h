#pragma once
// Files in tests: a fresh folder for each test, and reading a file whole.

#include <filesystem>
#include <string>

// A folder of its own for the running test, empty at the start and removed at the end.
class TempFolder {
 public:
  explicit TempFolder(const std::string& prefix);
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::filesystem::path& path() const { return m_path; }
  std::filesystem::path operator/(const std::string& name) const { return m_path / name; }

 private:
  std::filesystem::path m_path;
};

// The file's bytes; empty when it cannot be read.
std::string readFile(const std::filesystem::path& path);
