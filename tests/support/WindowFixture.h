#pragma once
// A fresh window system for each test: a 640 x 480 screen, the automation layer, a scripted
// person, the command line captured; afterwards nothing may be captured or left open.

#include <gtest/gtest.h>

#include <string>

#include "support/Invariants.h"
#include "user/Person.h"
#include "win/Image.h"
#include "win/winuser.h"

class WindowTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  ScriptedPerson& person() { return *m_person; }
  // Dispatches everything waiting, the person's queued input included.
  static void pump();
  // Carries out ':' actions as a script would (each dispatched before the next).
  void act(const std::string& action);
  const std::string& output() const { return m_output; }
  // A test that makes the person fail on purpose takes the failures out before TearDown.
  std::vector<std::string> takeFailures();

 private:
  ScriptedPerson* m_person = nullptr;
  InvariantBaseline m_baseline;
  std::string m_output;
};

// The current person's failures; a new scripted person takes over (`person` points to it), so
// that a test can go on after a failure it made on purpose.
std::vector<std::string> takeFailures(ScriptedPerson*& person);

// Compares a picture with tests/data/golden/<name>.png. With GRIVET_UPDATE_GOLDENS=1 in the
// environment the picture is written there instead (scripts/update-goldens.sh).
void expectMatchesGolden(const Image& actual, const std::string& name);
