#pragma once
// An editor session in the test process: the real module loaded through the loader, a scripted
// person, and the command line captured.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "host/HostSession.h"
#include "support/Invariants.h"
#include "user/Person.h"

std::string binPath(const std::string& file);
// The opener that tests use in place of the desktop's: it records what it was asked to open.
std::string recordingOpener();

class HostFixture : public ::testing::Test {
 protected:
  // Loads the plug-in unless a test asks for other modules before calling start().
  void SetUp() override;
  void TearDown() override;

  // Starts the session with the given modules (paths), or the plug-in when none are given.
  void start(std::vector<std::string> modules = {});
  // Starts the editor alone, without any module.
  void startBare();
  // Lets the person do everything queued, as the command loop would.
  void run();
  ScriptedPerson& person() { return *m_person; }
  // Everything printed on the command line so far.
  const std::string& output() const { return m_output; }
  // Output since the last call, to check one step at a time.
  std::string takeOutput();
  // The failures the person met so far (a script stops at the first); a new person takes over,
  // for steps after an expected failure.
  std::vector<std::string> takeFailures();

  std::unique_ptr<HostSession> m_session;
  std::string m_registryFile;  // the session's settings file; empty keeps settings in memory
  ScriptedPerson* m_person = nullptr;
  InvariantBaseline m_baseline;
  bool m_checkInvariants = true;

 private:
  std::string m_output;
  std::size_t m_taken = 0;
};

// Runs grivet-host as a separate process. `environment` changes its environment: "NAME=VALUE"
// sets, "-NAME" removes. Unless told otherwise it keeps its settings in a file of its own and
// opens nothing for real.
struct HostRun {
  int status = -1;
  std::string out;
  std::string err;
};
HostRun runHostProcess(const std::vector<std::string>& args, const std::string& scriptText = {},
                       const std::vector<std::string>& environment = {});
