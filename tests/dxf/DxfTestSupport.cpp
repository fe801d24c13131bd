#include "DxfTestSupport.h"

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdio>

#include "db/dxf/DxfFile.h"
#include "db/dxf/DxfText.h"
#include "support/Files.h"

namespace fs = std::filesystem;

std::string sharedPath(const std::string& relative) { return (corpusFolder() / relative).string(); }

std::string samplesMissing()
{
  if (fs::is_directory(sharedPath("samples/dxf/small")) && fs::is_directory(sharedPath("samples/dxf/large")))
    return {};
  return "the sample drawings are not in samples/dxf of " + corpusName();
}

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
    args.push_back(nullptr);
    ::setenv("MPLBACKEND", "Agg", 1);
    ::execv(args[0], args.data());
    ::_exit(127);
  }
  ::close(pipeEnds[1]);
  std::array<char, 4096> buffer;
  ssize_t n;
  while ((n = ::read(pipeEnds[0], buffer.data(), buffer.size())) > 0)
    run.output.append(buffer.data(), static_cast<std::size_t>(n));
  ::close(pipeEnds[0]);
  int status = 0;
  ::waitpid(child, &status, 0);
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

std::string outsideToolsMissing()
{
  static const std::string missing = [] {
    if (!fs::exists("/usr/bin/python3"))
      return std::string("/usr/bin/python3 is not installed");
    if (!fs::exists(sharedPath("tools/dxf/validate_tables.py")))
      return "the checking programs are not in tools/dxf of " + corpusName();
    ToolRun probe = runProgram({"/usr/bin/python3", "-c", "import ezdxf, matplotlib"});
    if (probe.status != 0)
      return std::string("python3-ezdxf or python3-matplotlib is not installed (scripts/deps.sh installs them)");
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

std::string dxfTags(std::initializer_list<std::pair<int, std::string>> tags)
{
  std::string text;
  for (const auto& [code, value] : tags) {
    std::string c = std::to_string(code);
    text += std::string(c.size() < 3 ? 3 - c.size() : 0, ' ') + c + "\n" + value + "\n";
  }
  return text;
}

std::string dxfSection(const char* name, const std::string& body)
{
  return dxfTags({{0, "SECTION"}, {2, name}}) + body + dxfTags({{0, "ENDSEC"}});
}

std::vector<fs::path> sampleDrawings()
{
  if (!samplesMissing().empty())
    return {fs::path()};
  std::vector<fs::path> paths;
  for (const char* folder : {"samples/dxf/small", "samples/dxf/large"}) {
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(sharedPath(folder)))
      if (entry.path().extension() == ".dxf")
        found.push_back(entry.path());
    std::sort(found.begin(), found.end());
    paths.insert(paths.end(), found.begin(), found.end());
  }
  return paths;
}

std::unique_ptr<AcDbDatabase> readDrawing(const fs::path& path, int shareMode)
{
  auto db = std::make_unique<AcDbDatabase>(false, true);
  Acad::ErrorStatus es = db->readDwgFile(fromUtf8(path.string()).c_str(), shareMode);
  EXPECT_EQ(es, Acad::eOk) << path << ": " << toUtf8(dxf::lastError(*db));
  return db;
}

std::string saveDrawing(AcDbDatabase& db, const fs::path& path)
{
  Acad::ErrorStatus es = db.saveAs(fromUtf8(path.string()).c_str());
  EXPECT_EQ(es, Acad::eOk) << path << ": " << toUtf8(dxf::lastError(db));
  return readFile(path);
}
