#pragma once
// Programs that nobody here wrote and that check our files: Debian's Python with ezdxf and the
// shared DXF tools beside the project. Tests that need them skip when they are missing.

#include <gtest/gtest.h>

#include <string>
#include <vector>

class AcDbDatabase;

// A path inside the optional corpus (tools and sample drawings): ../shared, or $GRIVET_SAMPLES.
std::string sharedPath(const std::string& relative);

// The independent checks need Debian's Python with ezdxf and matplotlib; empty when they are
// there, else what is missing.
std::string outsideToolsMissing();
#define SKIP_WITHOUT_OUTSIDE_TOOLS()                                                            \
  do {                                                                                          \
    if (std::string missing = outsideToolsMissing(); !missing.empty())                          \
      GTEST_SKIP() << "the independent DXF checks cannot run: " << missing                      \
                   << " (scripts/deps.sh installs them)";                                       \
  } while (false)

struct ToolRun {
  int status = -1;
  std::string output;  // standard output and error together
};
// Runs a program with arguments (no shell) and collects what it prints.
ToolRun runProgram(const std::vector<std::string>& argv);
// Runs a Python script of the shared DXF tools.
ToolRun runDxfTool(const std::string& script, const std::vector<std::string>& args);
// Runs Python code (with ezdxf) given as text.
ToolRun runPython(const std::string& code, const std::vector<std::string>& args);

// Saves the database as DXF at the path and runs the independent table check on it; empty when
// the file passes, else what the save or the check said.
std::string tableCheckProblems(AcDbDatabase& db, const std::string& path);
