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

// A path inside the repository's folder.
std::filesystem::path sourcePath(const std::string& relative);
// A file the repository keeps for the tests in tests/data (the drawings there are written by
// grivet-drawings, see tools/drawings).
std::filesystem::path testData(const std::string& name);

// The optional corpus of drawings other programs wrote and of programs that check drawings:
// the folder $GRIVET_SAMPLES names, else ../shared beside the repository.
std::filesystem::path corpusFolder();
// The same as messages name it, without this machine's folders.
std::string corpusName();
