#pragma once
// What the editing logic needs of the "Edit Sound" page's controls: the option list, the
// knob with its label, and the three envelope plots.

#include <string>
#include <vector>

#include "EnvelopePoints.h"

namespace vexmora {

class EditControls {
 public:
  virtual ~EditControls() = default;

  virtual bool OptionsVisible() const = 0;
  // Shows the list with these items, the current row's value marked.
  virtual void ShowOptions(const std::vector<std::string>& items) = 0;
  // Removes the items and hides the list.
  virtual void HideOptions() = 0;
  virtual int OptionCount() const = 0;
  virtual std::string OptionText(int index) const = 0;

  virtual bool KnobVisible() const = 0;
  virtual void ShowKnob() = 0;  // the knob and its label
  virtual void HideKnob() = 0;
  // Setting these from the program never counts as the user turning the knob.
  virtual void SetKnobMin(int value) = 0;
  virtual void SetKnobMax(int value) = 0;
  virtual void SetKnobPosition(int value) = 0;

  // Graph 1 to 3.
  virtual bool PlotVisible(int graph) const = 0;
  virtual void ShowPlot(int graph) = 0;
  virtual void HidePlot(int graph) = 0;
  // Moves the existing points of the graph's lines and draws them.
  virtual void SetPlotPoints(int graph, const EnvelopeLines& lines) = 0;
};

}  // namespace vexmora
