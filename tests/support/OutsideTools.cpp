/*
 * Runs outside programs to check drawings and returns their exit status with their combined
 * output. The Python helpers build an argument list and hand it to runProgram, which forks and
 * execs without a shell, so arguments need no quoting. Tests ask outsideToolsMissing first and
 * skip when it names something. tableCheckProblems saves the database before running the checker,
 * because that reads the file and not the memory.
 */
#include "support/OutsideTools.h"

#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <filesystem>

#include "db/AcDbDatabase.h"
#include "db/dxf/DxfFile.h"
#include "rx/textconv.h"
#include "support/Files.h"
#include "support/Labels.h"

namespace fs = std::filesystem;

std::string sharedPath(const std::string& relative) { return (corpusFolder() / relative).string(); }

// The first element must be a path to the program, since execv does not search PATH. Status stays
// -1 when no pipe can be made.
ToolRun runProgram(const std::vector<std::string>& argv)
{
  ToolRun run;
  int pipeEnds[2];
  if (::pipe(pipeEnds) != 0)
    return run;
  pid_t child = ::fork();
  if (child == 0) {
    ::dup2(pipeEnds[1], 1);
    ::dup2(pipeEnds[1], 2);
    ::close(pipeEnds[0]);
    ::close(pipeEnds[1]);
    std::vector<char*> args;
    for (const std::string& a : argv)
      args.push_back(const_cast<char*>(a.c_str()));
    // execv finds the end of the arguments by this null pointer.
    args.push_back(nullptr);
    ::setenv("MPLBACKEND", "Agg", 1);
    ::execv(args[0], args.data());
    ::_exit(127);
  }
  ::close(pipeEnds[1]);
  std::array<char, 4096> buffer;
  ssize_t n;
  // Reads to the end before waiting: a child with more output than the pipe holds would block on
  // writing while the parent waited for its exit.
  while ((n = ::read(pipeEnds[0], buffer.data(), buffer.size())) > 0)
    run.output.append(buffer.data(), static_cast<std::size_t>(n));
  ::close(pipeEnds[0]);
  int status = 0;
  ::waitpid(child, &status, 0);
  // A program that could not be executed shows as 127, one ended by a signal as -1.
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

std::string outsideToolsMissing()
{
  expectLabelled("corpus");
  // Probed once per process, as it starts Python; the label check above still runs for each
  // calling test. The steps go from cheap to costly, and the first gap found is the one reported.
  static const std::string missing = [] {
    if (!fs::exists("/usr/bin/python3"))
      return std::string("/usr/bin/python3 is not installed");
    if (!fs::exists(sharedPath("tools/dxf/validate_tables.py")))
      return "the checking programs are not in tools/dxf of " + corpusName();
    ToolRun probe = runProgram({"/usr/bin/python3", "-c", "import ezdxf, matplotlib"});
    if (probe.status != 0)
      return std::string("python3-ezdxf or python3-matplotlib is not installed");
    return std::string();
  }();
  return missing;
}

ToolRun runDxfTool(const std::string& script, const std::vector<std::string>& args)
{
  std::vector<std::string> argv = {"/usr/bin/python3", sharedPath("tools/dxf/" + script)};
  argv.insert(argv.end(), args.begin(), args.end());
  return runProgram(argv);
}

ToolRun runPython(const std::string& code, const std::vector<std::string>& args)
{
  std::vector<std::string> argv = {"/usr/bin/python3", "-c", code};
  argv.insert(argv.end(), args.begin(), args.end());
  return runProgram(argv);
}

std::string tableCheckProblems(AcDbDatabase& db, const std::string& path)
{
  if (db.saveAs(fromUtf8(path).c_str()) != Acad::eOk)
    return "the drawing was not saved: " + toUtf8(dxf::lastError(db));
  ToolRun check = runDxfTool("validate_tables.py", {path});
  // Output from a check that passes is dropped, so an empty string means success.
  return check.status == 0 ? std::string() : check.output;
}
