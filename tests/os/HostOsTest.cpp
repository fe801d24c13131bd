// The operating-system services through grivet-host, the way a module and a person use them.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "support/Files.h"
#include "support/HostFixture.h"

namespace fs = std::filesystem;

namespace {

// Most tests start a separate host process, feed it a script and examine its output, exit status
// and files. Two runs therefore share nothing but what was written to disk.
class HostOsTest : public HostFixture {
 protected:
  HostRun host(const std::string& script, std::vector<std::string> args = {}, std::vector<std::string> environment = {})
  {
    // The module is loaded ahead of the caller's own options, so each script can use its commands.
    args.insert(args.begin(), {"--load", module()});
    return runHostProcess(args, script, environment);
  }
  static std::string module() { return binPath("os_services_module.arx"); }

  TempFolder m_dir{"host-os"};
};

constexpr const char* kSection = "software\\Maker\\Product\\Section\\ToolBar";

// Builds the lines of one REGSET command: section, name, data. Data beginning with "#" is stored
// as a number, so "#120" becomes dword 0x78; other data is stored as text.
std::string setting(const std::string& name, const std::string& data)
{
  return std::string("REGSET\n") + kSection + "\n" + name + "\n" + data + "\n";
}

// Asks for a value in the same section that setting() writes to, so the two can be joined into one
// script.
std::string reading(const std::string& name) { return std::string("REGGET\n") + kSection + "\n" + name + "\n"; }

TEST_F(HostOsTest, SettingsSurviveARestart)
{
  std::string file = (m_dir / "registry.reg").string();
  // Both runs name the same file, the only link between them.
  HostRun first = host(setting("DBLocation", "/data/My Templates.db") + setting("PosX", "#120"), {"--registry", file});
  ASSERT_EQ(first.status, 0) << first.out << first.err;
  EXPECT_NE(readFile(file).find("\"PosX\"=dword:00000078"), std::string::npos) << readFile(file);

  // "posx" is asked for in lower case although "PosX" was stored, because names are matched
  // without regard to case.
  HostRun second = host(reading("DBLocation") + reading("posx") + reading("Missing"), {"--registry", file});
  ASSERT_EQ(second.status, 0) << second.out << second.err;
  EXPECT_NE(second.out.find("REG_SZ \"/data/My Templates.db\""), std::string::npos) << second.out;
  EXPECT_NE(second.out.find("REG_DWORD 120"), std::string::npos) << second.out;
  EXPECT_NE(second.out.find("No such value."), std::string::npos) << second.out;
}

// The four runs go down the order of places: the --registry option, CADHOST_REGISTRY, the folder
// in XDG_CONFIG_HOME, and .config under HOME. Each writes a different word, so a setting that
// lands in the wrong file is noticed.
TEST_F(HostOsTest, SettingsFileComesFromTheEnvironmentOrTheUsersConfigFolder)
{
  std::string fromVariable = (m_dir / "variable.reg").string();
  ASSERT_EQ(host(setting("Where", "variable"), {}, {"CADHOST_REGISTRY=" + fromVariable}).status, 0);
  EXPECT_NE(readFile(fromVariable).find("\"Where\"=\"variable\""), std::string::npos);

  // The option wins over the variable.
  std::string fromOption = (m_dir / "option.reg").string();
  ASSERT_EQ(host(setting("Where", "option"), {"--registry", fromOption}, {"CADHOST_REGISTRY=" + fromVariable}).status, 0);
  EXPECT_NE(readFile(fromOption).find("\"Where\"=\"option\""), std::string::npos);
  // The variable's file must still hold its old word, which shows that the option replaced the
  // variable and did not merely add a second target.
  EXPECT_NE(readFile(fromVariable).find("\"Where\"=\"variable\""), std::string::npos);

  fs::path config = m_dir / "config";
  // CADHOST_REGISTRY would win over the config folder, so it must not be in effect here. The
  // folder does not exist beforehand; the host has to make it.
  ASSERT_EQ(host(setting("Where", "config"), {}, {"-CADHOST_REGISTRY", "XDG_CONFIG_HOME=" + config.string()}).status, 0);
  EXPECT_NE(readFile(config / "grivet-host" / "registry.reg").find("\"Where\"=\"config\""), std::string::npos);

  fs::path home = m_dir / "home";
  ASSERT_EQ(host(setting("Where", "home"), {}, {"-CADHOST_REGISTRY", "-XDG_CONFIG_HOME", "HOME=" + home.string()}).status, 0);
  EXPECT_NE(readFile(home / ".config" / "grivet-host" / "registry.reg").find("\"Where\"=\"home\""), std::string::npos);
}

TEST_F(HostOsTest, DamagedSettingsFileIsReportedAndReplaced)
{
  fs::path file = m_dir / "registry.reg";
  std::ofstream(file) << "this is not a registry file\n";
  // The reading comes first to show that the hive starts empty after the damage ("No such key.");
  // the setting after it must then produce a sound new file, while the old bytes stay in the
  // ".damaged" one.
  HostRun run = host(reading("PosX") + setting("PosX", "#7"), {"--registry", file.string()});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_NE(run.out.find("The registry file " + file.string() + " is damaged (line 1:"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("No such key."), std::string::npos) << run.out;
  EXPECT_EQ(readFile(file.string() + ".damaged"), "this is not a registry file\n");
  EXPECT_NE(readFile(file).find("\"PosX\"=dword:00000007"), std::string::npos);
}

TEST_F(HostOsTest, WhatTheShellOpensIsShownOnTheCommandLine)
{
  fs::path log = m_dir / "opened.log";
  // Two openings, of which only the address can succeed, as no Missing Manual.htm was created.
  HostRun run = host("SHELLOPEN\nhttps://www.example.com/\nSHELLOPEN\n" + (m_dir / "Missing Manual.htm").string() + "\n",
                     {}, {"CADHOST_OPENER_LOG=" + log.string()});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_NE(run.out.find("\nOpened: https://www.example.com/"), std::string::npos) << run.out;
  EXPECT_EQ(run.out.find("Opened: " + m_dir.path().string()), std::string::npos) << "a missing file shows nothing";
  // The log may still be empty when the host has ended, so it is polled for up to 1000 times 20
  // ms, about 20 seconds.
  for (int i = 0; i < 1000 && readFile(log).empty(); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  // Comparing the whole log also proves that the opener ran once, with the address as a single
  // argument.
  EXPECT_EQ(readFile(log), "argc=1\narg=https://www.example.com/\n");
}

TEST_F(HostOsTest, FileDialogTakesTheScriptsAnswers)
{
  std::string chosen = (m_dir / "chosen.db").string();
  // A line beginning with ":file" is an action for the dialog, while a plain line is typed into
  // it. The typed name has no extension and comes back with ".db".
  HostRun run = host("PICKFILE\n:file " + chosen + "\nPICKFILE\n" + (m_dir / "typed").string() +
                     "\nPICKFILE\n:file cancel\n");
  ASSERT_EQ(run.status, 0) << run.out << run.err;
  EXPECT_NE(run.out.find("\nChosen: " + chosen), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("\nChosen: " + (m_dir / "typed.db").string()), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("\nNothing chosen."), std::string::npos) << run.out;

  // A script that ends while the dialog waits fails, naming the dialog.
  HostRun unanswered = host("PICKFILE\n");
  EXPECT_EQ(unanswered.status, 1);
  EXPECT_NE(unanswered.err.find("the input ended while the file dialog \"Pick a Database\" waited"), std::string::npos)
      << unanswered.err;
}

TEST_F(HostOsTest, ModuleFindsItsOwnFolder)
{
  // Here the module runs through the fixture's own start() and run(), not through a separate host
  // process.
  start({module()});
  person().type("MODULEPATH");
  run();
  // The drive is empty because paths here have no drive letter; the other three parts together
  // give the module's full path.
  EXPECT_NE(output().find("drive=[] dir=[" + binPath("") + "] name=[os_services_module] ext=[.arx]"),
            std::string::npos)
      << output();
}

}  // namespace
