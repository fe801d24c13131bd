// Inputs that were read in quadratic time: a settings file with many values in one key or one
// very long value, and a drawing whose one cell holds a very long text. Each grows tenfold or
// more over its range; the time should grow with it, not with its square.

#include <benchmark/benchmark.h>

#include <string>

#include "db/AcDbDatabase.h"
#include "db/dxf/DxfFile.h"
#include "os/RegistryFile.h"
#include "os/RegistryHive.h"

namespace {

const std::string kHeader = "Windows Registry Editor Version 5.00\n\n[HKEY_CURRENT_USER\\Software\\Maker]\n";

void BM_ReadSettingsWithManyValuesInOneKey(benchmark::State& state)
{
  std::string text = kHeader;
  for (int i = 0; i < state.range(0); ++i)
    text += "\"Value" + std::to_string(i) + "\"=dword:0000002a\n";
  for (auto _ : state) {
    RegistryKey root(L"HKEY_CURRENT_USER");
    benchmark::DoNotOptimize(parseRegistryText(text, root, nullptr));
  }
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_ReadSettingsWithManyValuesInOneKey)->RangeMultiplier(4)->Range(2500, 40000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);

void BM_ReadSettingsWithOneLongText(benchmark::State& state)
{
  std::string text = kHeader + "\"Long\"=\"" + std::string(static_cast<std::size_t>(state.range(0)), 'x') + "\"\n";
  for (auto _ : state) {
    RegistryKey root(L"HKEY_CURRENT_USER");
    benchmark::DoNotOptimize(parseRegistryText(text, root, nullptr));
  }
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_ReadSettingsWithOneLongText)->RangeMultiplier(4)->Range(1 << 18, 1 << 22)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);

// A drawing of one 1 x 1 table whose cell holds N characters, as another program wrote it:
// the text in chunks of 250 (group 2 or 3) and the rest in group 1.
std::string drawingWithLongCellText(std::size_t length)
{
  std::string text = "  0\nSECTION\n  2\nENTITIES\n  0\nACAD_TABLE\n100\nAcDbEntity\n  8\n0\n100\nAcDbBlockReference\n"
                     " 10\n0\n 20\n0\n100\nAcDbTable\n 91\n1\n 92\n1\n141\n1.0\n142\n5.0\n171\n1\n";
  std::size_t left = length;
  for (; left > 250; left -= 250)
    text += "  2\n" + std::string(250, 'w') + "\n";
  text += "  1\n" + std::string(left, 'w') + "\n  0\nENDSEC\n  0\nEOF\n";
  return text;
}

void BM_OpenAndWriteALongCellText(benchmark::State& state)
{
  std::string text = drawingWithLongCellText(static_cast<std::size_t>(state.range(0)));
  for (auto _ : state) {
    AcDbDatabase db(false, true);
    std::string error;
    dxf::loadDrawing(db, text, &error);
    benchmark::DoNotOptimize(dxf::writeDrawing(db));
  }
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_OpenAndWriteALongCellText)->RangeMultiplier(4)->Range(1 << 16, 1 << 20)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);

}  // namespace
