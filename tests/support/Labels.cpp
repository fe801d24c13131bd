#include "support/Labels.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

void expectLabelled(const char* label)
{
  // ctest hands each test its labels; a program run by hand checks nothing.
  const char* labels = std::getenv("GRIVET_TEST_LABELS");
  const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
  if (labels == nullptr || test == nullptr)
    return;
  if ((std::string(",") + labels + ",").find(std::string(",") + label + ",") != std::string::npos)
    return;
  ADD_FAILURE() << test->test_suite_name() << "." << test->name() << " needs the label " << label
                << " in tests/labels.cmake (it has " << labels << ")";
}
