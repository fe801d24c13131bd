// A press on a toolbar button of the real module, from the press to the redrawn view: "All
// Borders" over 100 x 100 selected cells, the way a person formats a table; and its undo, from
// the U typed to the redrawn view. The drawing keeps its undo record as every document does. And
// the live preview of a choice in a popup over the same cells.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "ed/Editor.h"
#include "host/HostSession.h"
#include "user/Person.h"
#include "win/Automation.h"
#include "win/ModalLoop.h"
#include "win/WindowSystem.h"

namespace {

struct GrivetSession {
  GrivetSession()
  {
    Editor::instance().setOutput([](const std::string&) {});
    auto scripted = std::make_unique<ScriptedPerson>();
    person = scripted.get();
    setCurrentPerson(std::move(scripted));
    HostOptions options;
    options.modules = {std::string(BENCH_BIN_DIR) + "/Grivet.arx"};
    session = std::make_unique<HostSession>(options);
    ok = session->start();
    person->type("TABLE 100 100 1 1 0,100").type("CELLSEL 0.5,99.5 99.5,0.5").type("ZOOM E");
    session->run();
  }
  ~GrivetSession()
  {
    session->shutDown();
    session.reset();
    setCurrentPerson(nullptr);
    Editor::instance().setOutput(nullptr);
  }
  ScriptedPerson* person = nullptr;
  std::unique_ptr<HostSession> session;
  bool ok = false;
};

void BM_BorderButtonOn100x100SelectedCells(benchmark::State& state)
{
  GrivetSession grivet;
  if (!grivet.ok) {
    state.SkipWithError("grivet-host did not start with the module");
    return;
  }
  for (auto _ : state) {
    automation::Result pressed = automation::perform("click toolbar 52768");
    if (!pressed) {
      state.SkipWithError(pressed.error.c_str());
      return;
    }
    PumpWaitingMessages();  // the view redraws the changed table
  }
  state.counters["cells"] = 100 * 100;
}
BENCHMARK(BM_BorderButtonOn100x100SelectedCells)->Unit(benchmark::kMillisecond);

void BM_UndoOfBorderButtonOn100x100SelectedCells(benchmark::State& state)
{
  GrivetSession grivet;
  if (!grivet.ok) {
    state.SkipWithError("grivet-host did not start with the module");
    return;
  }
  for (auto _ : state) {
    state.PauseTiming();
    automation::Result pressed = automation::perform("click toolbar 52768");
    PumpWaitingMessages();
    state.ResumeTiming();
    if (!pressed) {
      state.SkipWithError(pressed.error.c_str());
      return;
    }
    Editor::instance().runCommand(L"U");
    PumpWaitingMessages();  // the view redraws the table as it was
  }
  state.counters["cells"] = 100 * 100;
}
BENCHMARK(BM_UndoOfBorderButtonOn100x100SelectedCells)->Unit(benchmark::kMillisecond);

// The live preview: with the Alignment popup open over 100 x 100 selected cells, the pointer
// arrives on another choice and the view shows it, from the move to the drawn view.
void BM_PreviewOn100x100SelectedCells(benchmark::State& state)
{
  GrivetSession grivet;
  if (!grivet.ok) {
    state.SkipWithError("grivet-host did not start with the module");
    return;
  }
  std::string error;
  grivet.person->act("click toolbar 52786 arrow").then([&] {
    int k = 0;
    for (auto _ : state) {
      automation::Result moved = automation::perform(++k % 2 ? "move cell 8" : "move cell 4");
      if (!moved) {
        error = moved.error;
        break;
      }
      PumpWaitingMessages();  // the popup hears the move and the view draws the preview
    }
  });
  grivet.person->act("key Escape");
  grivet.session->run();
  if (!error.empty())
    state.SkipWithError(error.c_str());
  state.counters["cells"] = 100 * 100;
}
BENCHMARK(BM_PreviewOn100x100SelectedCells)->Unit(benchmark::kMillisecond);

}  // namespace
