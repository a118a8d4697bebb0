#pragma once
// Editing one parameter of the current sound at a time: the edit table's row selection, its
// key releases and end of edit, the knob and the option list. Every change is written into the
// edit table and sent at once as one parameter-change message.

#include <string>

#include "EditControls.h"
#include "ProgramModel.h"

namespace vexmora {

class ParameterEditor {
 public:
  // Works on the model's tables at its own current row, and lends the controls of the page.
  ParameterEditor(ProgramModel& model, EditControls& controls) : m_(model), controls_(controls) {}

  // The edit table's current row, which its selection event sets; every handler works on it.
  int CurParamRow = 0;

  // The edit table's current cell moved to `row`. Nothing is sent.
  void InputGridSelectCell(int row);
  // Shows the current row's control, knob position and graph as the tables hold them now,
  // after a command that changed many values; writes nothing and sends nothing. A cell that
  // is no number leaves the knob where it is.
  void ShowCurrentRow();
  // A key was released in the table or its cell editor. Conversion errors end it silently
  // with "0" in "Input".
  void InputGridKeyUp();
  // The cell editor closed; works on the current row.
  void InputGridValidateEdit();
  // The knob moved to `position`; acts only when the user operates it.
  void KnobChange(int position, bool userOperated);
  // A key or mouse button was released over the option list; `selected` is -1 when no item is.
  void OptionListReleased(int selected);

  // Shows and redraws the graph named by an "Add1" text; never hides a plot.
  void ShowEnvelope(const std::string& graphText);

 private:
  const std::string& Def(int col) const;
  const std::string& Input() const;
  void SetInput(const std::string& text);
  void SetSelected(const std::string& text);
  // Writes "0" into "Input" when its value lies above "High" or below "Low" (the end of the
  // range nearer to 0 when the range does not hold 0).
  void ResetOutOfRange();
  void Send(int32_t value);
  void KeyUpSteps();
  // The controls of the current row: its option list, or its knob and graph.
  void ShowControls();
  // The current row's graph, when it feeds one.
  void ShowGraph();

  ProgramModel& m_;
  EditControls& controls_;
};

}  // namespace vexmora
