// The editing path on the GUI thread: one key release in the edit table up to the message in
// the output's queue (graph redraw excluded), and one redraw of an envelope graph.
#include <benchmark/benchmark.h>

#include <QApplication>

#include "EnvelopePlot.h"
#include "InstrumentAnswers.h"
#include "PacedSender.h"
#include "ParameterEditor.h"
#include "ParameterTables.h"

namespace {

using namespace vexmora;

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

class QueueOnly : public SysExSender {
 public:
  QueueOnly() : sender_([](const std::vector<uint8_t>&) {}, answers_) {}
  void SendSysEx(const uint8_t* bytes, size_t length) override { sender_.Enqueue(bytes, length); }

 private:
  InstrumentAnswers answers_;
  PacedSender sender_;
};

void KeyReleaseToMessage(benchmark::State& state) {
  Table defs = NewDefinitionTable(), options = NewOptionLists(), edit = NewEditTable();
  defs.SetRowCount(601);
  edit.SetRowCount(602);
  for (int r = 1; r <= 600; ++r) {
    defs.SetCell(DefCol::Type, r, "scl");
    defs.SetCell(DefCol::High, r, "99");
    defs.SetCell(DefCol::Low, r, "-99");
    defs.SetCell(DefCol::Address1, r, "0123");
    defs.SetCell(DefCol::Address2, r, "0000");
  }
  int row = 300;
  std::string code;
  NoControls controls;
  int n = 0;
  auto out = std::make_unique<QueueOnly>();
  ParameterEditor editor(EditContext{defs, options, edit, *out, row, code}, controls);
  for (auto _ : state) {
    edit.SetCell(EditCol::Input, row, std::to_string(n++ % 199 - 99));
    editor.InputGridKeyUp();
  }
}
BENCHMARK(KeyReleaseToMessage);

void RedrawAmpGraph(benchmark::State& state) {
  EnvelopePlot plot(6, true, 0x808080);
  plot.resize(367, 201);
  plot.show();
  QApplication::processEvents();
  Table edit = NewEditTable();
  edit.SetRowCount(471);
  int n = 0;
  for (auto _ : state) {
    for (int r = 398; r <= 469; ++r) edit.SetCell(EditCol::Input, r, std::to_string((r + n) % 99));
    ++n;
    plot.SetLines(ComputeEnvelope(edit, kAmpGraph));
    plot.viewport()->repaint();
  }
}
BENCHMARK(RedrawAmpGraph)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
