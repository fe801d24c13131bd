/*
 * Gives each window test a new window system, a scripted person and captured command-line output,
 * and compares the state at the end with the one noted at the start. SetUp hands the person over
 * as the current one and keeps a plain pointer to it; takeFailures swaps in a new person and moves
 * that pointer along. The picture check stands apart: it compares an image with a stored PNG, or
 * writes that PNG when the environment asks for it.
 */
#include "support/WindowFixture.h"

#include <cstdlib>
#include <filesystem>

#include "ed/Editor.h"
#include "support/Labels.h"
#include "win/Automation.h"
#include "win/ModalLoop.h"
#include "win/WindowSystem.h"

void WindowTest::SetUp()
{
  ResetWindowSystem();
  StartWindowSystem(640, 480);
  m_output.clear();
  // The callback captures this fixture, so TearDown has to clear it before the fixture goes.
  Editor::instance().setOutput([this](const std::string& text) { m_output += text; });
  auto person = std::make_unique<ScriptedPerson>();
  m_person = person.get();
  setCurrentPerson(std::move(person));
  m_baseline = InvariantBaseline::now();
}

void WindowTest::TearDown()
{
  // Compared before the reset, while what the test left behind can still be seen.
  expectInvariants(m_baseline);
  const auto& failures = currentPerson().failures();
  // The message is built only when the check fails, so front() is not called on an empty list.
  EXPECT_TRUE(failures.empty()) << "the person could not finish: " << failures.front();
  ResetWindowSystem();
  setCurrentPerson(nullptr);
  Editor::instance().setOutput(nullptr);
}

void WindowTest::pump() { PumpWaitingMessages(); }

void WindowTest::act(const std::string& action)
{
  automation::Result result = automation::perform(action);
  EXPECT_TRUE(result.ok) << ":" << action << ": " << result.error;
}

std::vector<std::string> takeFailures(ScriptedPerson*& person)
{
  // A copy, so the list does not depend on the person who is replaced below.
  std::vector<std::string> failures = currentPerson().failures();
  auto fresh = std::make_unique<ScriptedPerson>();
  person = fresh.get();
  setCurrentPerson(std::move(fresh));
  return failures;
}

std::vector<std::string> WindowTest::takeFailures() { return ::takeFailures(m_person); }

void expectMatchesGolden(const Image& actual, const std::string& name)
{
  expectLabelled("pictures");
  namespace fs = std::filesystem;
  fs::path golden = fs::path(TEST_SOURCE_DIR) / "tests" / "data" / "golden" / (name + ".png");
  const char* update = std::getenv("GRIVET_UPDATE_GOLDENS");
  if (update != nullptr && std::string(update) == "1") {
    fs::create_directories(golden.parent_path());
    std::string error;
    ASSERT_TRUE(writePng(actual, golden.string(), &error)) << error;
    return;
  }
  std::string error;
  std::optional<Image> expected = readPng(golden.string(), &error);
  // A fatal assertion returns from this function only; the calling test goes on.
  ASSERT_TRUE(expected) << error << " (scripts/update-goldens.sh makes it)";
  if (*expected == actual)
    return;
  fs::path kept = fs::path(TEST_BIN_DIR) / ".." / "golden-actual" / (name + ".png");
  fs::create_directories(kept.parent_path());
  writePng(actual, kept.string());
  int differing = 0;
  std::string first;
  // Pixels are compared only when the sizes match; otherwise the count stays 0 and the message
  // reports the sizes. `first` keeps the earliest difference in row order.
  if (expected->width == actual.width && expected->height == actual.height) {
    for (int y = 0; y < actual.height; ++y)
      for (int x = 0; x < actual.width; ++x)
        if (expected->at(x, y) != actual.at(x, y) && differing++ == 0)
          first = "first at (" + std::to_string(x) + "," + std::to_string(y) + ")";
  }
  ADD_FAILURE() << "the picture differs from " << golden.string() << ": "
                << (differing > 0 ? std::to_string(differing) + " pixels, " + first
                                  : "size " + std::to_string(actual.width) + "x" + std::to_string(actual.height) +
                                        " instead of " + std::to_string(expected->width) + "x" +
                                        std::to_string(expected->height))
                << "; what was drawn is in " << kept.string();
}
