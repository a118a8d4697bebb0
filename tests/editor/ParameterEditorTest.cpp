// The editing rules without a window: the editor on a small model, with controls that only
// remember what they were asked to show, and a recording output.
#include <gtest/gtest.h>

#include "EditControls.h"
#include "Errors.h"
#include "ParameterEditor.h"
#include "ProgramModel.h"
#include "RecordingSender.h"
#include "TableFile.h"
#include "ValueCodes.h"

namespace vexmora {
namespace {

// Rows: 1 a group, 2 an option row on list 1 (0..2), 3 a number -99..99, 4 a number 0..99 on
// graph 2, 5 a row of another type, 6 a number 1..16.
constexpr int kMode = 2, kPitch = 3, kAttack = 4, kOdd = 5, kVoices = 6;

// Stands in for the window: the editor acts through the overrides and the tests read the public
// fields. Nothing here calls back into the editor, so moving the knob raises no KnobChange unless
// a test makes that call.
class Controls : public EditControls {
 public:
  std::vector<std::string> options;
  bool optionsShown = false, knobShown = false;
  int knobMin = 0, knobMax = 0, knobAt = 0;
  // Graphs count from 1 and this array from 0, so graph 2 is plots[1]; a number outside 1 to 3
  // would index past the array.
  std::array<bool, 3> plots{};
  int redraws = 0;

  bool OptionsVisible() const override { return optionsShown; }
  void ShowOptions(const std::vector<std::string>& items) override {
    options = items;
    optionsShown = true;
  }
  void HideOptions() override {
    options.clear();
    optionsShown = false;
  }
  int OptionCount() const override { return static_cast<int>(options.size()); }
  std::string OptionText(int index) const override {
    // The bound is the list as it is now, not the row's range, so a test can shorten options to
    // get ListIndexError.
    if (index < 0 || index >= OptionCount()) throw ListIndexError(index);
    return options[static_cast<size_t>(index)];
  }
  bool KnobVisible() const override { return knobShown; }
  void ShowKnob() override { knobShown = true; }
  void HideKnob() override { knobShown = false; }
  void SetKnobMin(int value) override { knobMin = value; }
  void SetKnobMax(int value) override { knobMax = value; }
  void SetKnobPosition(int value) override { knobAt = value; }
  bool PlotVisible(int graph) const override { return plots[static_cast<size_t>(graph - 1)]; }
  void ShowPlot(int graph) override { plots[static_cast<size_t>(graph - 1)] = true; }
  void HidePlot(int graph) override { plots[static_cast<size_t>(graph - 1)] = false; }
  void SetPlotPoints(int, const EnvelopeLines&) override { ++redraws; }
};

// Members are built in this order: model needs out, and editor needs model and controls, so editor
// must stay last.
struct Editing {
  test::RecordingSender out;
  ProgramModel model{out};
  Controls controls;
  ParameterEditor editor{model, controls};

  Editing() {
    // Add1 depends on the row: list 1 for Mode, graph 2 for Attack, c for the group. Both tables
    // must be loaded before the edit rows and their first values are made from them.
    ReadTableFileText(model.Datagrid,
                      "Nr.\tName\tType\tHigh\tLow\t1\t2\t3\tAdd1\tAdd2\tAdd3\t\r\n"
                      "1\tBasic\t\t\t\t\t\t\tc\t\t\t\r\n"
                      "2\tMode\topt\t2\t0\t0002\t0000\t\t1\t\t\t\r\n"
                      "3\tPitch\tscl\t99\t-99\t0003\t0000\t\t\t\t\t\r\n"
                      "4\tAttack\tscl\t99\t0\t0004\t0000\t\t2\t\t\t\r\n"
                      "5\tOdd\txyz\t5\t0\t0005\t0000\t\t\t\t\t\r\n"
                      "6\tVoices\tscl\t16\t1\t0006\t0000\t\t\t\t\t\r\n");
    ReadTableFileText(model.OptGrid, "a\tSingle\t\r\nb\tDouble\t\r\nc\tDrums\t\r\n");
    BuildEditRows(model.Datagrid, model.InputGrid);
    WriteInitialValues(model.Datagrid, model.OptGrid, model.InputGrid);
    model.InputGrid.SetRowCount(471);  // the graphs read their fixed rows, up to 469
    for (int r = 8; r <= 470; ++r) model.InputGrid.SetCell(EditCol::Input, r, "0");
  }
  // InputGridKeyUp is given no row, so select the row first.
  void Type(int row, const std::string& text) {
    model.InputGrid.SetCell(EditCol::Input, row, text);
    editor.InputGridKeyUp();
  }
  const std::string& Input(int row) const { return model.InputGrid.Cell(EditCol::Input, row); }
  const std::string& Selected(int row) const { return model.InputGrid.Cell(EditCol::Selected, row); }
  // The value codes sent since the last call.
  std::vector<std::string> Sent() {
    std::vector<std::string> codes;
    for (const auto& m : out.messages) {
      // Holds bytes 10 and 11 as four hex digits and the closing null: 0x01 and 0x2A give "012A".
      // A message must therefore have at least 12 bytes.
      char code[5];
      std::snprintf(code, sizeof code, "%02X%02X", m[10], m[11]);
      codes.emplace_back(code);
    }
    out.messages.clear();
    return codes;
  }
};

TEST(ParameterEditor, SelectingARowShowsItsControlAndSendsNothing) {
  struct Case {
    int row;
    bool options, knob, plot2;
  };
  const Case cases[] = {{kMode, true, false, false},
                        {kPitch, false, true, false},
                        {kAttack, false, true, true},
                        {kOdd, false, false, false},
                        {1, false, false, false}};
  // One editor goes through all the rows, so each selection must also hide what the row before it
  // showed: Pitch takes away Mode's list, and Odd takes away Attack's knob and graph.
  Editing e;
  for (const Case& c : cases) {
    e.editor.InputGridSelectCell(c.row);
    EXPECT_EQ(e.editor.CurParamRow, c.row);
    EXPECT_EQ(e.controls.optionsShown, c.options) << c.row;
    EXPECT_EQ(e.controls.knobShown, c.knob) << c.row;
    EXPECT_EQ(e.controls.plots[1], c.plot2) << c.row;
  }
  EXPECT_EQ(e.controls.options, std::vector<std::string>{});
  e.editor.InputGridSelectCell(kMode);
  EXPECT_EQ(e.controls.options, (std::vector<std::string>{"Single", "Double", "Drums"}));
  e.editor.InputGridSelectCell(kPitch);
  EXPECT_EQ(e.controls.knobMin, -99);
  EXPECT_EQ(e.controls.knobMax, 99);
  EXPECT_TRUE(e.Sent().empty());
}

TEST(ParameterEditor, TypedValuesAreSentKeyByKeyAndOutOfRangeOnesPutBack) {
  struct Case {
    int row;
    std::vector<std::string> keys;  // the cell's text after each key
    std::vector<std::string> sent;
    std::string input, selected;
  };
  // A lone minus sign sends nothing, as digits may follow. 150 is above Attack's 99 and becomes 0;
  // 17 is above Voices' 16 and becomes 1, since 0 is below that range. The value put back is sent
  // as well. Text in range stays as typed, so 07 is sent as 7 but still reads 07. An empty cell
  // sends 0, and Mode's 7 falls back to option 0, Single.
  const Case cases[] = {
      {kPitch, {"-", "-2", "-25"}, {EncodeScalar(-2), EncodeScalar(-25)}, "-25", "-25"},
      {kAttack, {"1", "15", "150"}, {EncodeScalar(1), EncodeScalar(15), EncodeScalar(0)}, "0", "0"},
      {kVoices, {"1", "17"}, {EncodeScalar(1), EncodeScalar(1)}, "1", "1"},
      {kAttack, {"07"}, {EncodeScalar(7)}, "07", "07"},
      {kAttack, {""}, {EncodeScalar(0)}, "0", "0"},
      {kAttack, {"x"}, {}, "0", "0"},  // no number: "0", and nothing sent for the key
      {kMode, {"2"}, {EncodeOption(2)}, "2", "Drums"},
      {kMode, {"7"}, {EncodeOption(0)}, "0", "Single"},
      {kOdd, {"3"}, {}, "3", ""},
  };
  for (const Case& c : cases) {
    // A new editor for each case keeps values and messages from carrying over, so Sent() returns
    // the codes of this case's keys, in order.
    Editing e;
    e.editor.InputGridSelectCell(c.row);
    for (const std::string& text : c.keys) e.Type(c.row, text);
    EXPECT_EQ(e.Sent(), c.sent) << c.row << " " << c.keys.back();
    EXPECT_EQ(e.Input(c.row), c.input) << c.row << " " << c.keys.back();
    EXPECT_EQ(e.Selected(c.row), c.selected) << c.row << " " << c.keys.back();
  }
}

TEST(ParameterEditor, TheKnobAndTheOptionListSendWhatTheUserChooses) {
  Editing e;
  e.editor.InputGridSelectCell(kAttack);
  e.editor.KnobChange(40, false);  // the program moved it
  EXPECT_TRUE(e.Sent().empty());
  // With true the change is the user's, so it is sent and also written to the cell as text.
  e.editor.KnobChange(41, true);
  EXPECT_EQ(e.Sent(), std::vector<std::string>{EncodeScalar(41)});
  EXPECT_EQ(e.Input(kAttack), "41");
  EXPECT_GT(e.controls.redraws, 0);  // its graph follows

  e.editor.InputGridSelectCell(kMode);
  // An index of -1 means no item was chosen and must send nothing.
  e.editor.OptionListReleased(-1);
  EXPECT_TRUE(e.Sent().empty());
  e.editor.OptionListReleased(1);
  EXPECT_EQ(e.Sent(), std::vector<std::string>{EncodeOption(1)});
  EXPECT_EQ(e.Input(kMode), "1");
  EXPECT_EQ(e.Selected(kMode), "Double");
}

TEST(ParameterEditor, TheEndOfAnEditBeyondTheListIsAnError) {
  Editing e;
  e.editor.InputGridSelectCell(kMode);
  e.controls.options.resize(1);  // a list shorter than the row's range
  // Set directly in the cell, so no key handling comes before InputGridValidateEdit. The value 2
  // is within Mode's range, but the list now ends at index 0; the error must come before anything
  // is sent.
  e.model.InputGrid.SetCell(EditCol::Input, kMode, "2");
  EXPECT_THROW(e.editor.InputGridValidateEdit(), ListIndexError);
  EXPECT_TRUE(e.Sent().empty());
}

TEST(ParameterEditor, ShowingTheCurrentRowAfterACommandWritesAndSendsNothing) {
  Editing e;
  e.editor.InputGridSelectCell(kAttack);
  // Changes the cell without a key or knob call; the knob is expected at 75 once ShowCurrentRow
  // has run.
  e.model.InputGrid.SetCell(EditCol::Input, kAttack, "75");
  e.editor.ShowCurrentRow();
  EXPECT_EQ(e.controls.knobAt, 75);
  EXPECT_TRUE(e.controls.plots[1]);
  e.model.InputGrid.SetCell(EditCol::Input, kAttack, "-");  // no number: the knob stays
  e.editor.ShowCurrentRow();
  EXPECT_EQ(e.controls.knobAt, 75);
  EXPECT_EQ(e.Input(kAttack), "-");
  EXPECT_TRUE(e.Sent().empty());
}

}  // namespace
}  // namespace vexmora
