/*
 * Keeps the edit table, the visible control and the sent messages in step for the row in
 * CurParamRow. Typing, the knob and the option list each end in the same result: "Input" holds the
 * number, "Selected" its text, and the value goes out through Send. Definition rows decide whether
 * a row is an option or a scalar and which graph it feeds. The selection handler must run first,
 * since the others work on the row it sets.
 */
#include "ParameterEditor.h"

#include "Errors.h"
#include "IntegerText.h"
#include "ParameterTables.h"

namespace vexmora {

const std::string& ParameterEditor::Def(int col) const { return m_.Datagrid.Cell(col, CurParamRow); }

const std::string& ParameterEditor::Input() const { return m_.InputGrid.Cell(EditCol::Input, CurParamRow); }

void ParameterEditor::SetInput(const std::string& text) { m_.InputGrid.SetCell(EditCol::Input, CurParamRow, text); }

void ParameterEditor::SetSelected(const std::string& text) {
  m_.InputGrid.SetCell(EditCol::Selected, CurParamRow, text);
}

// With a range of 1 to 16, an input of 20 becomes 1; with -99 to 99, an input of 120 becomes 0.
// Text that is no number throws ConversionError.
void ParameterEditor::ResetOutOfRange() {
  const int32_t v = ReadInteger(Input());
  const int32_t high = ReadInteger(Def(DefCol::High));
  const int32_t low = ReadInteger(Def(DefCol::Low));
  // Back to 0, or where 0 lies outside the range (1...16), to the range's end nearer to it.
  if (v > high || v < low) SetInput(IntegerText(low > 0 ? low : (high < 0 ? high : 0)));
}

void ParameterEditor::Send(int32_t value) { SendValue(m_, CurParamRow, value); }

void ParameterEditor::InputGridSelectCell(int row) {
  CurParamRow = row;
  ShowControls();
  // A group heading stays empty; any other empty cell gets its 0 here without a message.
  if (Input().empty() && !IsGroupRow(m_.Datagrid, row)) SetInput("0");
}

void ParameterEditor::ShowCurrentRow() {
  try {
    ShowControls();
  } catch (const ConversionError&) {
  }
}

void ParameterEditor::ShowControls() {
  const int row = CurParamRow;
  if (controls_.OptionsVisible()) controls_.HideOptions();
  if (controls_.KnobVisible()) controls_.HideKnob();
  for (int g = 1; g <= 3; ++g)
    if (controls_.PlotVisible(g)) controls_.HidePlot(g);
  if (IsOptionRow(m_.Datagrid, row)) {
    const int k = OptionListOf(m_.Datagrid, row);
    controls_.ShowOptions(OptionList(m_.OptGrid, k));
  }
  if (IsScalarRow(m_.Datagrid, row)) {
    controls_.ShowKnob();
    // The range goes in before the position, because a dial confines its position to the range in
    // force.
    controls_.SetKnobMin(ReadInteger(Def(DefCol::Low)));
    controls_.SetKnobMax(ReadInteger(Def(DefCol::High)));
    if (!Input().empty()) controls_.SetKnobPosition(ReadInteger(Input()));
    ShowGraph();
  }
}

void ParameterEditor::InputGridKeyUp() {
  try {
    KeyUpSteps();
  } catch (const ConversionError&) {
    SetInput("0");
  }
}

void ParameterEditor::KeyUpSteps() {
  if (IsScalarRow(m_.Datagrid, CurParamRow)) {
    if (Input().empty()) SetInput("0");
    // A lone minus sign starts a negative number.
    if (Input() == "-") return;
    // Runs before the knob and the message, so that neither gets a value outside the range.
    ResetOutOfRange();
    controls_.SetKnobPosition(ReadInteger(Input()));
    Send(ReadInteger(Input()));
    SetSelected(Input());
    ShowGraph();
  } else if (IsOptionRow(m_.Datagrid, CurParamRow)) {
    if (Input().empty()) SetInput("0");
    ResetOutOfRange();
    const int32_t v = ReadInteger(Input());
    const int32_t k = OptionListOf(m_.Datagrid, CurParamRow);
    // The value is the row within the option column k, so 0 picks its first entry.
    SetSelected(m_.OptGrid.Cell(k, v));
    Send(ReadInteger(Input()));
  }
}

// Unlike the key release, this lets ConversionError reach the caller, and it sends nothing for a
// scalar row.
void ParameterEditor::InputGridValidateEdit() {
  if (IsScalarRow(m_.Datagrid, CurParamRow)) {
    if (!Input().empty()) controls_.SetKnobPosition(ReadInteger(Input()));
    ShowGraph();
  } else if (IsOptionRow(m_.Datagrid, CurParamRow) && !Input().empty()) {
    ResetOutOfRange();
    const int32_t i = ReadInteger(Input());
    if (i < 0 || i >= controls_.OptionCount()) throw ListIndexError(i);
    SetSelected(controls_.OptionText(i));
    Send(ReadInteger(Input()));
  }
}

void ParameterEditor::KnobChange(int position, bool userOperated) {
  // Positions set by the program stop here; otherwise selecting a row would write and send its
  // value again.
  if (!userOperated) return;
  const std::string text = IntegerText(position);
  SetInput(text);
  SetSelected(text);
  Send(position);
  ShowGraph();
}

void ParameterEditor::OptionListReleased(int selected) {
  if (selected < 0) return;
  SetSelected(controls_.OptionText(selected));
  // The item's index in the list is the parameter's value.
  SetInput(IntegerText(selected));
  Send(selected);
}

void ParameterEditor::ShowGraph() {
  const std::string& graph = GraphOf(m_.Datagrid, CurParamRow);
  if (!graph.empty()) ShowEnvelope(graph);
}

void ParameterEditor::ShowEnvelope(const std::string& graphText) {
  const int g = ReadInteger(graphText);
  if (g < 1 || g > 3) return;
  controls_.ShowPlot(g);
  // Every read happens before the first point moves.
  const EnvelopeLines lines = ComputeEnvelope(m_.InputGrid, g);
  controls_.SetPlotPoints(g, lines);
}

}  // namespace vexmora
