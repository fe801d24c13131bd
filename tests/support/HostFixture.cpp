/*
 * Runs the editor for tests in two ways: inside the test process through the fixture, and as a
 * separate host process whose output goes to files. SetUp installs the output callback and a
 * scripted person and records the resource counters. After that start or startBare makes the
 * session, run works through what the person has queued, and TearDown checks for leftovers before
 * and after the session shuts down. A test that wants a settings file sets m_registryFile before
 * start, which copies it into the options.
 */
#include "support/HostFixture.h"

#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "ed/Editor.h"
#include "ed/SystemVariables.h"
#include "support/Files.h"
#include "support/Labels.h"
#include "support/WindowFixture.h"

std::string binPath(const std::string& file) { return std::string(TEST_BIN_DIR) + "/" + file; }

std::string recordingOpener() { return std::string(TEST_SOURCE_DIR) + "/tests/support/record-open.sh"; }

void HostFixture::SetUp()
{
  // A test never opens a browser or a mail program.
  setenv("CADHOST_OPENER", recordingOpener().c_str(), 0);
  m_output.clear();
  m_taken = 0;
  Editor::instance().setOutput([this](const std::string& text) { m_output += text; });
  SystemVariables::instance().reset();
  auto person = std::make_unique<ScriptedPerson>();
  // The plain pointer is kept before ownership moves away, and person() relies on it.
  m_person = person.get();
  setCurrentPerson(std::move(person));
  // Taken before a session exists, so whatever start() opens must be released again by shutDown()
  // to pass the check in TearDown.
  m_baseline = InvariantBaseline::now();
}

void HostFixture::start(std::vector<std::string> modules)
{
  expectLabelled("e2e");
  HostOptions options;
  options.modules = modules.empty() ? std::vector<std::string>{binPath("Grivet.arx")} : std::move(modules);
  options.registryFile = m_registryFile;
  m_session = std::make_unique<HostSession>(options);
  ASSERT_TRUE(m_session->start()) << output();
}

void HostFixture::startBare()
{
  HostOptions options;
  options.noModules = true;
  m_session = std::make_unique<HostSession>(options);
  ASSERT_TRUE(m_session->start()) << output();
}

void HostFixture::run()
{
  ASSERT_TRUE(m_session) << "start() the session first";
  m_session->run();
}

std::string HostFixture::takeOutput()
{
  // With "ab" already taken and the output grown to "abc", this gives "c"; m_output itself keeps
  // everything.
  std::string part = m_output.substr(m_taken);
  m_taken = m_output.size();
  return part;
}

std::vector<std::string> HostFixture::takeFailures() { return ::takeFailures(m_person); }

void HostFixture::TearDown()
{
  // The session's windows go with it, so a capture left behind must be seen before.
  if (m_checkInvariants)
    expectNothingCaptured();
  if (m_session)
    m_session->shutDown();
  if (m_checkInvariants)
    expectInvariants(m_baseline);
  // The streamed message is evaluated only when the check fails, so front() is not reached on an
  // empty list.
  EXPECT_TRUE(currentPerson().failures().empty())
      << "the person could not finish: " << currentPerson().failures().front();
  m_session.reset();
  setCurrentPerson(nullptr);
  // The callback captures this fixture, so it must be gone before the fixture is.
  Editor::instance().setOutput(nullptr);
}

HostRun runHostProcess(const std::vector<std::string>& args, const std::string& scriptText,
                       const std::vector<std::string>& environment)
{
  expectLabelled("e2e");
  namespace fs = std::filesystem;
  static int counter = 0;
  fs::path dir = fs::temp_directory_path() / ("grivet-test-" + std::to_string(getpid()));
  fs::create_directories(dir);
  // The first run in process 4321 uses grivet-test-4321/1.reg, 1.scr, 1.out and 1.err, the next
  // run 2.reg and so on.
  std::string base = (dir / std::to_string(++counter)).string();

  auto mentions = [&](const std::string& name) {
    // The "=" is part of the match, so "CADHOST_REGISTRY_X=1" does not count as mentioning
    // CADHOST_REGISTRY.
    for (const auto& e : environment)
      if (e == "-" + name || e.rfind(name + "=", 0) == 0)
        return true;
    return false;
  };
  std::vector<std::string> argv = {"env"};
  // env accepts its options only ahead of the assignments, so the removals are gathered in a pass
  // of their own.
  for (const auto& e : environment)
    if (!e.empty() && e[0] == '-')
      argv.insert(argv.end(), {"-u", e.substr(1)});
  if (!mentions("CADHOST_REGISTRY"))
    argv.push_back("CADHOST_REGISTRY=" + base + ".reg");
  if (!mentions("CADHOST_OPENER"))
    argv.push_back("CADHOST_OPENER=" + recordingOpener());
  for (const auto& e : environment)
    if (!e.empty() && e[0] != '-')
      argv.push_back(e);
  argv.push_back(binPath("grivet-host"));
  argv.insert(argv.end(), args.begin(), args.end());
  if (!scriptText.empty()) {
    std::ofstream(base + ".scr") << scriptText;
    argv.push_back("--script");
    argv.push_back(base + ".scr");
  }
  std::string command;
  for (const auto& a : argv) {
    command += "'";
    // Inside single quotes the shell changes nothing but the quote itself, which has to close,
    // escape and reopen the string: it's becomes 'it'\''s'.
    for (char c : a)
      command += c == '\'' ? std::string("'\\''") : std::string(1, c);
    command += "' ";
  }
  command += "</dev/null >" + base + ".out 2>" + base + ".err";
  HostRun run;
  int raw = std::system(command.c_str());
  // The result of system() is a wait status, not an exit code; -1 means there was no normal exit.
  run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  run.out = readFile(base + ".out");
  run.err = readFile(base + ".err");
  return run;
}
