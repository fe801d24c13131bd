#include "support/Files.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <sstream>

TempFolder::TempFolder(const std::string& prefix)
{
  const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
  std::string name = prefix + "-" + std::to_string(getpid());
  if (test != nullptr)
    name += std::string("-") + test->test_suite_name() + "." + test->name();
  m_path = std::filesystem::temp_directory_path() / name;
  std::filesystem::remove_all(m_path);
  std::filesystem::create_directories(m_path);
}

TempFolder::~TempFolder()
{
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
