// Drawing files at the size other programs write them: opening and saving the 2.6 MB sample
// drawing of the 2007 generation, and how fast its text is split into tags and read.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "db/AcDbDatabase.h"
#include "db/dxf/DxfFile.h"
#include "db/dxf/DxfTags.h"
#include "db/dxf/DxfText.h"

namespace {

// The optional corpus, found as the tests find it: the folder GRIVET_SAMPLES names, else the
// one beside the repository.
const std::string& samplePath()
{
  static const std::string path = [] {
    const char* chosen = std::getenv("GRIVET_SAMPLES");
    std::string folder = chosen != nullptr && *chosen != '\0' ? chosen : BENCH_SHARED_DIR;
    return folder + "/samples/dxf/large/acadsharp__sample_AC1021_ascii.dxf";
  }();
  return path;
}

// The sample's text; empty when it cannot be read.
const std::string& sampleText()
{
  static const std::string text = [] {
    std::ifstream in(samplePath(), std::ios::binary);
    std::stringstream content;
    content << in.rdbuf();
    return content.str();
  }();
  return text;
}

// Whether the sample is there; without it the benchmark skips, saying what it missed, rather
// than timing empty text.
bool haveSample(benchmark::State& state)
{
  if (!sampleText().empty())
    return true;
  std::string reason = "the optional corpus is missing: no " + samplePath() + " (set GRIVET_SAMPLES)";
  state.SkipWithError(reason.c_str());
  return false;
}

// Splitting the text into tags: the parser's own speed.
void BM_TokenizeLargeSample(benchmark::State& state)
{
  if (!haveSample(state))
    return;
  const std::string& text = sampleText();
  std::vector<dxf::Tag> tags;
  dxf::ReadError error;
  for (auto _ : state) {
    dxf::tokenize(text, tags, error);
    benchmark::DoNotOptimize(tags.data());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_TokenizeLargeSample)->Unit(benchmark::kMillisecond);

// Reading the text into a database: tags, sections, entities, objects and tables.
void BM_ReadLargeSampleInMemory(benchmark::State& state)
{
  if (!haveSample(state))
    return;
  const std::string& text = sampleText();
  for (auto _ : state) {
    AcDbDatabase db(false, true);
    std::string error;
    if (dxf::loadDrawing(db, text, &error) != Acad::eOk)
      state.SkipWithError(error.c_str());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_ReadLargeSampleInMemory)->Unit(benchmark::kMillisecond);

// OPEN: readDwgFile from the disk, with its lock.
void BM_OpenLargeSample(benchmark::State& state)
{
  if (!haveSample(state))
    return;
  std::wstring path = fromUtf8(samplePath());
  for (auto _ : state) {
    AcDbDatabase db(false, true);
    if (db.readDwgFile(path.c_str()) != Acad::eOk)
      state.SkipWithError("the sample does not open");
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * sampleText().size()));
}
BENCHMARK(BM_OpenLargeSample)->Unit(benchmark::kMillisecond);

// The text of a save: table graphics rebuilt, every section written.
void BM_WriteLargeSampleInMemory(benchmark::State& state)
{
  if (!haveSample(state))
    return;
  AcDbDatabase db(false, true);
  std::string error;
  dxf::loadDrawing(db, sampleText(), &error);
  std::size_t bytes = 0;
  for (auto _ : state) {
    std::string text = dxf::writeDrawing(db);
    bytes = text.size();
    benchmark::DoNotOptimize(text.data());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
}
BENCHMARK(BM_WriteLargeSampleInMemory)->Unit(benchmark::kMillisecond);

// SAVEAS: written beside the file, flushed to the disk and renamed over it.
void BM_SaveLargeSample(benchmark::State& state)
{
  if (!haveSample(state))
    return;
  AcDbDatabase db(false, true);
  db.readDwgFile(fromUtf8(samplePath()).c_str(), 0x40);
  std::filesystem::path target = std::filesystem::temp_directory_path() / "grivet-bench-save.dxf";
  std::wstring path = fromUtf8(target.string());
  for (auto _ : state)
    if (db.saveAs(path.c_str()) != Acad::eOk)
      state.SkipWithError("the sample does not save");
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * std::filesystem::file_size(target)));
  std::filesystem::remove(target);
}
BENCHMARK(BM_SaveLargeSample)->Unit(benchmark::kMillisecond);

}  // namespace
