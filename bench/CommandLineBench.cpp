// Printing one table's TABLEINFO line (50 cells, about 20 KB of JSON) into grivet-host's
// command line, from the command to the repainted window.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>

#include "ed/Editor.h"
#include "host/HostSession.h"
#include "user/Person.h"
#include "win/ModalLoop.h"

namespace {

void BM_PrintTableInfoLine(benchmark::State& state)
{
  Editor::instance().setOutput([](const std::string&) {});
  auto scripted = std::make_unique<ScriptedPerson>();
  ScriptedPerson* person = scripted.get();
  setCurrentPerson(std::move(scripted));
  HostOptions options;
  options.noModules = true;
  auto session = std::make_unique<HostSession>(options);
  if (!session->start()) {
    state.SkipWithError("grivet-host did not start");
  } else {
    person->type("TABLE 10 5 1 4 0,0");
    session->run();
    for (auto _ : state) {
      person->type("TABLEINFO").type("");
      session->run();
      PumpWaitingMessages();  // the command line repaints with the new line
    }
    std::size_t longest = 0;
    for (const std::wstring& line : Editor::instance().recentLines(4))
      longest = std::max(longest, line.size());
    state.counters["chars"] = static_cast<double>(longest);
  }
  session->shutDown();
  session.reset();
  setCurrentPerson(nullptr);
  Editor::instance().setOutput(nullptr);
}
BENCHMARK(BM_PrintTableInfoLine)->Unit(benchmark::kMillisecond);

}  // namespace
