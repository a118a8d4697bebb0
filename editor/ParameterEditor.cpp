#include "ParameterEditor.h"

#include "Errors.h"
#include "IntegerText.h"
#include "ParamChange.h"
#include "ParameterTables.h"
#include "ValueCodes.h"

namespace vexmora {

const std::string& ParameterEditor::Def(int col) const { return c_.defs.Cell(col, c_.curParamRow); }

const std::string& ParameterEditor::Input() const { return c_.edit.Cell(EditCol::Input, c_.curParamRow); }

void ParameterEditor::SetInput(const std::string& text) { c_.edit.SetCell(EditCol::Input, c_.curParamRow, text); }

void ParameterEditor::SetSelected(const std::string& text) {
  c_.edit.SetCell(EditCol::Selected, c_.curParamRow, text);
}

void ParameterEditor::ResetOutOfRange() {
  const int32_t v = ReadInteger(Input());
  const int32_t high = ReadInteger(Def(DefCol::High));
  const int32_t low = ReadInteger(Def(DefCol::Low));
  // Back to 0, or where 0 lies outside the range (1...16), to the range's end nearer to it.
  if (v > high || v < low) SetInput(IntegerText(low > 0 ? low : (high < 0 ? high : 0)));
}

void ParameterEditor::Send(int32_t value, bool option) {
  c_.lastValueCode = option ? EncodeOption(value) : EncodeScalar(value);
  SendParamChange(c_.defs, c_.curParamRow, c_.lastValueCode, c_.out);
}

void ParameterEditor::InputGridSelectCell(int row) {
  c_.curParamRow = row;
  ShowControls();
  if (Input().empty() && Def(DefCol::Add1) != kGroupMark) SetInput("0");
}

void ParameterEditor::ShowCurrentRow() {
  try {
    ShowControls();
  } catch (const ConversionError&) {
  }
}

void ParameterEditor::ShowControls() {
  const int row = c_.curParamRow;
  if (controls_.OptionsVisible()) controls_.HideOptions();
  if (controls_.KnobVisible()) controls_.HideKnob();
  for (int g = 1; g <= 3; ++g)
    if (controls_.PlotVisible(g)) controls_.HidePlot(g);
  if (IsOptionRow(c_.defs, row)) {
    const int k = ReadInteger(Def(DefCol::Add1));
    controls_.ShowOptions(OptionList(c_.options, k));
  }
  if (IsScalarRow(c_.defs, row)) {
    controls_.ShowKnob();
    controls_.SetKnobMin(ReadInteger(Def(DefCol::Low)));
    controls_.SetKnobMax(ReadInteger(Def(DefCol::High)));
    if (!Input().empty()) controls_.SetKnobPosition(ReadInteger(Input()));
    if (!Def(DefCol::Add1).empty()) ShowEnvelope(Def(DefCol::Add1));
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
  if (IsScalarRow(c_.defs, c_.curParamRow)) {
    if (Input().empty()) SetInput("0");
    // A lone minus sign starts a negative number.
    if (Input() == "-") return;
    ResetOutOfRange();
    controls_.SetKnobPosition(ReadInteger(Input()));
    Send(ReadInteger(Input()), false);
    SetSelected(Input());
    if (!Def(DefCol::Add1).empty()) ShowEnvelope(Def(DefCol::Add1));
  } else if (IsOptionRow(c_.defs, c_.curParamRow)) {
    if (Input().empty()) SetInput("0");
    ResetOutOfRange();
    const int32_t v = ReadInteger(Input());
    const int32_t k = ReadInteger(Def(DefCol::Add1));
    SetSelected(c_.options.Cell(k, v));
    Send(ReadInteger(Input()), true);
  }
}

void ParameterEditor::InputGridValidateEdit() {
  if (IsScalarRow(c_.defs, c_.curParamRow)) {
    if (!Input().empty()) controls_.SetKnobPosition(ReadInteger(Input()));
    if (!Def(DefCol::Add1).empty()) ShowEnvelope(Def(DefCol::Add1));
  } else if (IsOptionRow(c_.defs, c_.curParamRow) && !Input().empty()) {
    ResetOutOfRange();
    const int32_t i = ReadInteger(Input());
    if (i < 0 || i >= controls_.OptionCount()) throw ListIndexError(i);
    SetSelected(controls_.OptionText(i));
    Send(ReadInteger(Input()), true);
  }
}

void ParameterEditor::Knob1Change(int position, bool userOperated) {
  if (!userOperated) return;
  const std::string text = IntegerText(position);
  SetInput(text);
  SetSelected(text);
  Send(position, false);
  if (!Def(DefCol::Add1).empty()) ShowEnvelope(Def(DefCol::Add1));
}

void ParameterEditor::OptionListReleased(int selected) {
  if (selected < 0) return;
  SetSelected(controls_.OptionText(selected));
  SetInput(IntegerText(selected));
  Send(selected, true);
}

void ParameterEditor::ShowEnvelope(const std::string& graphText) {
  const int g = ReadInteger(graphText);
  if (g < 1 || g > 3) return;
  controls_.ShowPlot(g);
  // Every read happens before the first point moves.
  const EnvelopeLines lines = ComputeEnvelope(c_.edit, g);
  controls_.SetPlotPoints(g, lines);
}

}  // namespace vexmora
