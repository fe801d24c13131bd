/*
 * Builds DXF text from tag pairs, finds the sample drawings, and reads or saves a database while
 * reporting a failure to the running test. The sample list depends on the corpus check, and
 * reading and saving both add the database's own last error to the message.
 */
#include "DxfTestSupport.h"

#include <algorithm>

#include "db/dxf/DxfFile.h"
#include "db/dxf/DxfText.h"
#include "support/Files.h"
#include "support/Labels.h"

namespace fs = std::filesystem;

std::string samplesMissing()
{
  expectLabelled("corpus");
  if (fs::is_directory(sharedPath("samples/dxf/small")) && fs::is_directory(sharedPath("samples/dxf/large")))
    return {};
  return "the sample drawings are not in samples/dxf of " + corpusName();
}

std::string dxfTags(std::initializer_list<std::pair<int, std::string>> tags)
{
  std::string text;
  for (const auto& [code, value] : tags) {
    std::string c = std::to_string(code);
    // The code is padded to three columns: 0 gets two spaces, 100 none. The size test keeps the
    // unsigned subtraction from wrapping for a code such as 1001.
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
    // Directory order is unspecified, so sorting within a folder keeps the test order stable.
    std::sort(found.begin(), found.end());
    paths.insert(paths.end(), found.begin(), found.end());
  }
  return paths;
}

std::unique_ptr<AcDbDatabase> readDrawing(const fs::path& path, int shareMode)
{
  auto db = std::make_unique<AcDbDatabase>(false, true);
  Acad::ErrorStatus es = db->readDwgFile(fromUtf8(path.string()).c_str(), shareMode);
  // A failure is recorded without stopping the test, so the caller still gets a database.
  EXPECT_EQ(es, Acad::eOk) << path << ": " << toUtf8(dxf::lastError(*db));
  return db;
}

std::string saveDrawing(AcDbDatabase& db, const fs::path& path)
{
  Acad::ErrorStatus es = db.saveAs(fromUtf8(path.string()).c_str());
  EXPECT_EQ(es, Acad::eOk) << path << ": " << toUtf8(dxf::lastError(db));
  return readFile(path);
}
