// grivet-host as a person runs it: a script in, the command line out, an exit status.

#include <gmock/gmock.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "support/Files.h"
#include "support/HostFixture.h"

using ::testing::HasSubstr;
using ::testing::Not;

namespace {

TEST(HostProgram, LoadsGrivetListsItsCommandsAndRunsTheTestCommandSilently)
{
  HostRun run = runHostProcess({}, "ARX ?\nARX Commands\nAcadGrivetTest\n");
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_THAT(run.out, HasSubstr("Enter an option [?/Load/Unload/Commands]: ?\nGrivet.arx  "));
  EXPECT_THAT(run.out, HasSubstr("\nnvoAcadGrivet  _AcadGrivetTest  AcadGrivetTest"));
  // Two prompts with just the echoed name between them show that the command printed nothing.
  EXPECT_THAT(run.out, HasSubstr("\nCommand: AcadGrivetTest\nCommand: \n"));
}

TEST(HostProgram, UnloadRemovesTheCommandsAndLoadBringsThemBackOnce)
{
  std::string script = "ARX Unload Grivet.arx\nARX Commands\nARX Load " + binPath("Grivet.arx") +
                       "\nARX Commands\nAcadGrivetTest\n";
  HostRun run = runHostProcess({}, script);
  EXPECT_EQ(run.status, 0) << run.err;
  auto unloaded = run.out.find("Grivet.arx unloaded.");
  auto first = run.out.find("_AcadGrivetTest  AcadGrivetTest");
  ASSERT_NE(unloaded, std::string::npos);
  ASSERT_NE(first, std::string::npos);
  // The search starts after the unload message, so a load reported at startup is not mistaken for
  // the later one. If no load message follows, find() gives npos, which no position exceeds, and
  // the check fails.
  EXPECT_GT(first, run.out.find(" loaded.", unloaded + 1)) << "listed while unloaded";
  // A second match would mean the command was listed while unloaded or registered twice by the
  // load.
  EXPECT_EQ(run.out.find("_AcadGrivetTest  AcadGrivetTest", first + 1), std::string::npos);
  EXPECT_THAT(run.out, HasSubstr("\nCommand: AcadGrivetTest\nCommand: \n"));
}

TEST(HostProgram, OpeningAndClosingDrawingsTellsEveryModuleWithTheCountAtThatMoment)
{
  HostRun run = runHostProcess({"--load", binPath("echo_module.arx")}, "NEW\nCLOSE\nCLOSE\n");
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_THAT(run.out, HasSubstr("echo: message 3 with 1 documents"));
  EXPECT_THAT(run.out, HasSubstr("Command: NEW\necho: message 3 with 2 documents"));
  // The closing drawing is still counted: the first CLOSE reports 2, the second 1.
  EXPECT_THAT(run.out, HasSubstr("Command: CLOSE\necho: message 4 with 2 documents\n"
                                 "Command: CLOSE\necho: message 4 with 1 documents"));
  // One unbroken string, so it also fixes the order at exit: message 2, then the entry call with
  // 0, then the static destructors.
  EXPECT_THAT(run.out, HasSubstr("echo: message 2\necho: entry 0\necho: static objects destroyed"));
}

TEST(HostProgram, AnUnknownCommandIsReportedAndStopsTheScript)
{
  HostRun run = runHostProcess({}, "; a comment line\nFROBNICATE\nAcadGrivetTest\n");
  EXPECT_NE(run.status, 0);
  EXPECT_THAT(run.out, HasSubstr("Unknown command \"FROBNICATE\".  Press F1 for help.\nCommand: \n"));
  EXPECT_THAT(run.out, Not(HasSubstr("AcadGrivetTest")));
  EXPECT_THAT(run.out, Not(HasSubstr("a comment line")));
  EXPECT_THAT(run.err, HasSubstr(".scr:2: Unknown command \"FROBNICATE\"."));
}

struct Failing {
  // Becomes part of the test's name, so it must be unique and hold only characters googletest
  // accepts there.
  const char* name;
  std::vector<std::string> args;
  std::string script;
  // Text expected somewhere in the error output. An empty string matches any output, leaving the
  // exit status as the real check.
  std::string why;
};

// Holds no state; each case starts a host process of its own.
class HostProgramFailure : public ::testing::TestWithParam<Failing> {};

TEST_P(HostProgramFailure, EndsWithANonZeroStatusAndSaysWhere)
{
  HostRun run = runHostProcess(GetParam().args, GetParam().script);
  EXPECT_NE(run.status, 0);
  EXPECT_THAT(run.err, HasSubstr(GetParam().why)) << run.out;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HostProgramFailure,
    ::testing::Values(
        Failing{"InputEndsAtAPrompt", {}, "ARX Load\n", "waited at \"Runtime extension file: \""},
        Failing{"ActionCannotBeCarriedOut", {}, "AcadGrivetTest\n:frobnicate the screen\nAcadGrivetTest\n",
                ".scr:2: cannot carry out \":frobnicate the screen\""},
        Failing{"ModuleMissing", {"--load", "/nonexistent/Other.arx"}, "AcadGrivetTest\n", ""},
        Failing{"UnloadedCommand", {}, "ARX Unload Grivet.arx\nAcadGrivetTest\n", ".scr:2: Unknown command \"ACADGRIVETTEST\"."},
        Failing{"OpenOfAMissingFile", {}, "OPEN\nno such drawing.dxf\nAcadGrivetTest\n", ".scr:2: Cannot open no such drawing.dxf: "},
        Failing{"LoadOfAMissingModule", {}, "APPLOAD\n/nonexistent/Other.arx\n", ".scr:2: "},
        Failing{"UnknownOption", {"--frob"}, "", "Unknown option --frob."},
        Failing{"InputEndsWhileMatchCellWaitsForAPick", {},
                "TOOLBAR\nNorvo Grivet\nFloat\n120,120\nTABLE 2 2 1 4 0,10\nCELLSEL 0.5,9.5 0.5,9.5\n"
                ":click toolbar 52765\n",
                "waited at \"Select destination cell:\""}),
    [](const ::testing::TestParamInfo<Failing>& failing) { return std::string(failing.param.name); });

TEST(HostProgram, APipeAsTheRegistryIsNoSettingsFileAndIsNotWaitedOn)
{
  TempFolder folder("grivet-pipe-registry");
  std::filesystem::path pipe = folder / "registry.reg";
  // Opening a pipe for reading normally blocks until something opens it for writing, and nothing
  // here does, so a host that simply opened it would hang. Mode 0600 gives the owner access, so
  // permissions are not what turns it away.
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
  HostRun run = runHostProcess({"--registry", pipe.string()}, "AcadGrivetTest\n");
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_THAT(run.out, HasSubstr("The registry file " + pipe.string() + " is not a regular file"));
  // The host must not put a settings file in the pipe's place on its way out either.
  EXPECT_TRUE(std::filesystem::is_fifo(pipe));
}

TEST(HostProgram, AFailingLineStopsTheScript)
{
  HostRun run = runHostProcess({}, ":nonsense\nFROBNICATE\n");
  EXPECT_NE(run.status, 0);
  // The second line would be echoed at the prompt if it were reached, so its absence shows the
  // script ended at the failed action.
  EXPECT_THAT(run.out, Not(HasSubstr("FROBNICATE")));
}

}  // namespace

namespace {

TEST(HostProgram, AScriptSavesZoomsAndQuitsWithoutBeingAsked)
{
  // The process id keeps test processes running side by side from sharing a file.
  std::string drawing = (std::filesystem::temp_directory_path() / ("grivet-script-" + std::to_string(::getpid()) + ".dxf")).string();
  // The drawing has no name when Ctrl+S is pressed, so the save prompts for one and the next
  // script line answers it. The table added afterwards leaves unsaved changes at CLOSE, and the
  // one in the new drawing leaves them at QUIT, so both ways out are tried with something to lose.
  std::string script = "TABLE 2 2 1.5 10 0,0\nZOOM W 0,0 10,-5\nZOOM 2x\nZOOM P\nZOOM Extents\n"
                       ":key Ctrl+S\n" + drawing + "\nTABLE 2 2 1.5 10 0,20\nCLOSE\nNEW\nTABLE 1 1 1 1 0,0\nQUIT\n";
  HostRun run = runHostProcess({"--no-modules"}, script);
  EXPECT_EQ(run.status, 0) << run.err << run.out;
  // The key press shows up as the command _QSAVE, and the reply is echoed after the prompt.
  EXPECT_THAT(run.out, HasSubstr("Command: _QSAVE\nEnter file name to save as: " + drawing + "\nSaved " + drawing));
  EXPECT_THAT(run.out, Not(HasSubstr("Save changes"))) << "a script is never asked";
  // Not fatal, so the removal below is still reached; removing a file that does not exist is no
  // error.
  EXPECT_TRUE(std::filesystem::exists(drawing));
  std::filesystem::remove(drawing);
}

}  // namespace
