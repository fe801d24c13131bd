/*
 * Gives tests a scratch folder, whole-file reads, and paths to the repository's files and the
 * sample corpus. Both corpus functions ask the same helper for the override, so the folder used
 * and the name shown in messages agree.
 */
#include "support/Files.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

TempFolder::TempFolder(const std::string& prefix)
{
  const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
  // The process id keeps test programs running side by side apart, and the test name separates the
  // tests within one process.
  std::string name = prefix + "-" + std::to_string(getpid());
  if (test != nullptr)
    name += std::string("-") + test->test_suite_name() + "." + test->name();
  m_path = std::filesystem::temp_directory_path() / name;
  std::filesystem::remove_all(m_path);
  std::filesystem::create_directories(m_path);
}

TempFolder::~TempFolder()
{
  // With an error code, remove_all reports a file system failure there instead of throwing out of
  // the destructor.
  std::error_code ec;
  std::filesystem::remove_all(m_path, ec);
}

std::string readFile(const std::filesystem::path& path)
{
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

std::filesystem::path sourcePath(const std::string& relative) { return std::filesystem::path(TEST_SOURCE_DIR) / relative; }

std::filesystem::path testData(const std::string& name) { return sourcePath("tests/data/" + name); }

namespace {

const char* chosenCorpus()
{
  const char* chosen = std::getenv("GRIVET_SAMPLES");
  // A variable set to an empty string counts as unset.
  return chosen != nullptr && *chosen != '\0' ? chosen : nullptr;
}

}  // namespace

std::filesystem::path corpusFolder()
{
  const char* chosen = chosenCorpus();
  return chosen != nullptr ? std::filesystem::path(chosen) : std::filesystem::path(TEST_SHARED_DIR);
}

std::string corpusName()
{
  const char* chosen = chosenCorpus();
  return chosen != nullptr ? std::string(chosen) + " (GRIVET_SAMPLES)"
                           : std::string("../shared beside the repository (or set GRIVET_SAMPLES)");
}
