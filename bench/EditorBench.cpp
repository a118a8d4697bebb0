// The editing path on the GUI thread: one key release in the edit table up to the message in
// the output's queue (graph redraw excluded), and one redraw of an envelope graph.
#include <benchmark/benchmark.h>

#include <QApplication>

#include "EnvelopePlot.h"
#include "GridView.h"
#include "InstrumentAnswers.h"
#include "ListTables.h"
#include "PacedSender.h"
#include "ParameterEditor.h"
#include "ParameterTables.h"
#include "QueueOnlySender.h"
#include "Randomize.h"
#include "SoundFile.h"
#include "Undo.h"

namespace {

using namespace vexmora;

// Stands in for the window's controls: it reports a visible knob, no options and no graphs, and
// ignores every change, so the key release is timed without any widget work.
class NoControls : public EditControls {
 public:
  bool OptionsVisible() const override { return false; }
  void ShowOptions(const std::vector<std::string>&) override {}
  void HideOptions() override {}
  int OptionCount() const override { return 0; }
  std::string OptionText(int) const override { return {}; }
  bool KnobVisible() const override { return true; }
  void ShowKnob() override {}
  void HideKnob() override {}
  void SetKnobMin(int) override {}
  void SetKnobMax(int) override {}
  void SetKnobPosition(int) override {}
  bool PlotVisible(int) const override { return false; }
  void ShowPlot(int) override {}
  void HidePlot(int) override {}
  void SetPlotPoints(int, const EnvelopeLines&) override {}
};

using QueueOnly = bench::QueueOnlySender;

// Times one edit of row 300 in a table of 600 scalar parameters. The sender, model and controls
// are declared before what uses them, so they are destroyed after it.
void KeyReleaseToMessage(benchmark::State& state) {
  Table Datagrid = NewDefinitionTable(), OptGrid = NewOptionLists(), InputGrid = NewEditTable();
  Datagrid.SetRowCount(601);
  InputGrid.SetRowCount(602);
  for (int r = 1; r <= 600; ++r) {
    Datagrid.SetCell(DefCol::Type, r, "scl");
    Datagrid.SetCell(DefCol::High, r, "99");
    Datagrid.SetCell(DefCol::Low, r, "-99");
    Datagrid.SetCell(DefCol::Address1, r, "0123");
    Datagrid.SetCell(DefCol::Address2, r, "0000");
  }
  NoControls controls;
  int n = 0;
  auto out = std::make_unique<QueueOnly>();
  ProgramModel model(*out);
  model.Datagrid = Datagrid;
  model.InputGrid = InputGrid;
  ParameterEditor editor(model, controls);
  editor.CurParamRow = 300;
  const int row = editor.CurParamRow;
  for (auto _ : state) {
    // Runs through -99 to 99, the whole range set above: n = 0 gives -99, n = 198 gives 99 and n =
    // 199 starts again at -99. Successive passes therefore never write the same text.
    model.InputGrid.SetCell(EditCol::Input, row, std::to_string(n++ % 199 - 99));
    editor.InputGridKeyUp();
  }
}
BENCHMARK(KeyReleaseToMessage);

// Shows the plot and handles the pending events before the loop, so the cost of first showing it
// stays out of the figure.
void RedrawAmpGraph(benchmark::State& state) {
  EnvelopePlot plot(6, QStringLiteral("Amp1 EG"), QStringLiteral("Amp2 EG"), 0x808080);
  plot.resize(367, 201);
  plot.show();
  QApplication::processEvents();
  Table InputGrid = NewEditTable();
  InputGrid.SetRowCount(471);
  int n = 0;
  for (auto _ : state) {
    // Shifting by `n` changes the curve on each pass: row 398 holds 2 at first, then 3.
    for (int r = 398; r <= 469; ++r) InputGrid.SetCell(EditCol::Input, r, std::to_string((r + n) % 99));
    ++n;
    plot.SetLines(ComputeEnvelope(InputGrid, kAmpGraph));
    // `repaint` paints at once, within the timed pass; `update` would only schedule the painting
    // for the event loop.
    plot.viewport()->repaint();
  }
}
BENCHMARK(RedrawAmpGraph)->Unit(benchmark::kMicrosecond);

}  // namespace

namespace {

// A sound of 600 parameters with the tables it is applied to: odd rows are scalar, even rows are
// option rows. Members are constructed in the order written, so `output` must stay ahead of
// `model`, and `model` ahead of the references into it.
struct SoundBench {
  ForwardingSender output{DiscardingOutput()};
  ProgramModel model{output};
  Table &Datagrid = model.Datagrid, &OptGrid = model.OptGrid, &InputGrid = model.InputGrid, &RndGrid = model.RndGrid;
  std::vector<std::string> lines{"***VexmoraFile***"};
  SoundBench() {
    Datagrid.SetRowCount(601);
    for (int r = 1; r <= 600; ++r) {
      Datagrid.SetCell(DefCol::Type, r, r % 2 ? "scl" : "opt");
      Datagrid.SetCell(DefCol::High, r, "99");
      Datagrid.SetCell(DefCol::Low, r, "0");
      Datagrid.SetCell(DefCol::Address1, r, "0123");
      Datagrid.SetCell(DefCol::Address2, r, "0000");
      Datagrid.SetCell(DefCol::Add1, r, r % 2 ? "" : "0");
      // The values run from 0 to 98 and so stay within the bounds 0 and 99 set for each row.
      lines.push_back(std::to_string(r % 99));
    }
    for (int v = 0; v < 100; ++v) OptGrid.SetCell(0, v, "Option " + std::to_string(v)), OptGrid.SetRowCount(v + 2);
    BuildEditRows(Datagrid, InputGrid);
    WriteRangeTextsAndColours(Datagrid, InputGrid);
    // The commands visit rows 1 to the second-to-last, so 602 rows, numbered from 0, make room for
    // exactly 600 entries and leave the last row blank.
    RndGrid.SetRowCount(602);
    lines.push_back("Keyboard");
    lines.push_back("Bench");
  }
  // The model stays bound to `output`; only the target behind it changes. Each pass can thus have
  // a new queue without the tables being built again.
  void Apply(SysExSender& out) {
    output.SetTarget(out);
    SoundTarget target{model, [](const std::string&) {}, [](const std::string&) {}, [](const std::string&) {}};
    ApplySoundLines(lines, target);
  }
};

// The queue is created and destroyed with the clock stopped, so each pass starts with a new one
// and neither step is counted.
void ApplySoundOf600Rows(benchmark::State& state) {
  SoundBench bench;
  for (auto _ : state) {
    state.PauseTiming();
    auto out = std::make_unique<QueueOnly>();
    state.ResumeTiming();
    bench.Apply(*out);
    state.PauseTiming();
    out.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(ApplySoundOf600Rows)->Unit(benchmark::kMicrosecond);

// The same with the edit table and the random list shown in grids, as in the window.
void ApplySoundOf600RowsShown(benchmark::State& state) {
  // Declared before the grids, so that the tables they show are still there when the grids are
  // destroyed.
  SoundBench bench;
  GridView editGrid(new TableModel(bench.InputGrid));
  GridView rndGrid(new TableModel(bench.RndGrid));
  editGrid.resize(417, 289);
  rndGrid.resize(360, 497);
  editGrid.show();
  rndGrid.show();
  QApplication::processEvents();
  for (auto _ : state) {
    state.PauseTiming();
    auto out = std::make_unique<QueueOnly>();
    state.ResumeTiming();
    bench.Apply(*out);
    QApplication::processEvents();  // the grids repaint what changed
    state.PauseTiming();
    out.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(ApplySoundOf600RowsShown)->Unit(benchmark::kMicrosecond);

}  // namespace

namespace {

// 600 switched-on entries over 600 "scl" rows, as "RND List" meets them.
struct RandomBench {
  SoundBench sound;
  Table& RndGrid = sound.RndGrid;
  std::vector<std::string> undoValues;
  std::string undoKind;
  // Entry r stands for parameter r. Its "Values" text is copied from the edit table, as an entry
  // without one is not visited; the "0" in "Inp" is what the first snapshot records.
  RandomBench() {
    for (int r = 1; r <= 600; ++r) {
      RndGrid.SetCell(RndCol::Number, r, std::to_string(r));
      RndGrid.SetCell(RndCol::Values, r, sound.InputGrid.Cell(EditCol::Values, r));
      RndGrid.SetCell(RndCol::Inp, r, "0");
    }
  }
  BatchContext Context(SysExSender& out) {
    sound.output.SetTarget(out);
    return BatchContext{sound.model, [](const std::string&) {}};
  }
  void Randomize(SysExSender& out) {
    BatchContext c = Context(out);
    RandomizeList(
        c, RndGrid,
        [this] {
          // The list also fills the clean-up list's place, which is not read for a snapshot of
          // this kind.
          TakeUndoSnapshot(UndoState{undoValues, undoKind}, kUndoRandom, RndGrid, RndGrid, sound.InputGrid);
        },
        [] { return 1u; });
  }
  // Needs a `Randomize` before it, since that takes the snapshot. Without one the kind is empty
  // and nothing is restored.
  void Undo(SysExSender& out) {
    BatchContext c = Context(out);
    UndoLastBatch(UndoState{undoValues, undoKind}, c, RndGrid, RndGrid);
  }
};

// Runs `work` on one bench kept for all passes, with a new queue for each. When `shown` is set,
// both lists are also displayed in grids.
template <typename Work>
void Measure(benchmark::State& state, bool shown, Work work) {
  RandomBench bench;
  std::unique_ptr<GridView> editGrid, rndGrid;
  if (shown) {
    editGrid = std::make_unique<GridView>(new TableModel(bench.sound.InputGrid));
    rndGrid = std::make_unique<GridView>(new TableModel(bench.RndGrid));
    editGrid->resize(417, 289);
    rndGrid->resize(360, 497);
    editGrid->show();
    rndGrid->show();
    QApplication::processEvents();
  }
  for (auto _ : state) {
    state.PauseTiming();
    auto out = std::make_unique<QueueOnly>();
    state.ResumeTiming();
    work(bench, *out);
    // Inside the timed part, so the shown variant includes the repainting that the work causes.
    if (shown) QApplication::processEvents();
    state.PauseTiming();
    out.reset();
    state.ResumeTiming();
  }
}

void RndListOf600Entries(benchmark::State& state) {
  Measure(state, state.range(0) != 0, [](RandomBench& b, SysExSender& out) { b.Randomize(out); });
}
BENCHMARK(RndListOf600Entries)->Arg(0)->Arg(1)->ArgName("shown")->Unit(benchmark::kMicrosecond);

// Each pass must randomize first to have something to undo, so the time covers both commands. The
// undo's own share is roughly the difference from RndListOf600Entries with the same argument.
void UndoOfRndListOf600Entries(benchmark::State& state) {
  Measure(state, state.range(0) != 0, [](RandomBench& b, SysExSender& out) {
    b.Randomize(out);
    b.Undo(out);
  });
}
BENCHMARK(UndoOfRndListOf600Entries)->Arg(0)->Arg(1)->ArgName("shown")->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  // Must come before the QApplication, which chooses its platform when constructed. "offscreen"
  // lets the widgets paint without a display.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  // Lives until the benchmarks have run, as the widgets they create need an application object.
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
