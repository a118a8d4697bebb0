#pragma once
// The "Edit Sound" page: the group tree over the edit table on the left; on the right the
// three envelope plots (one shown at a time) above the option list or the knob for the current row. The page forwards its events
// to the editing logic and lends it its controls.

#include <QDial>
#include <QLabel>
#include <QListWidget>
#include <QWidget>
#include <array>
#include <memory>

#include "EditCellDelegate.h"
#include "EditControls.h"
#include "EnvelopePlot.h"
#include "GridView.h"
#include "GroupTree.h"
#include "OptionListBox.h"
#include "PageHost.h"
#include "StepKnob.h"
#include "ParameterEditor.h"
#include "Table.h"

namespace vexmora {

class EditSoundPage : public QWidget, public EditControls {
  Q_OBJECT
 public:
  EditSoundPage(ProgramModel& model, PageHost& host, QWidget* parent = nullptr);
  ~EditSoundPage() override;

  // Starts editing, once the window has started: the current cell rests on row 1 without any
  // selection event, so the handlers work on the initial current row until the user picks one.
  void Attach();
  ParameterEditor* editor() const { return editor_.get(); }
  // The edit table's current row: the editor's, and before editing starts the one it starts on.
  int CurParamRow() const { return editor_ ? editor_->CurParamRow : kStartParamRow; }
  EditCellDelegate* cellDelegate() const { return delegate_; }
  EnvelopePlot* Plot(int graph) const { return plots_[graph - 1]; }
  // After a command that changed many values: the current row's control, knob and graph
  // show what the table holds. Sends nothing.
  void ShowCurrentRow();
  // The refusal marks of these rows follow the model's refusals.
  void ShowRefusals(const std::vector<int>& rows);
  // After the device came back by itself the instrument may have restarted: the page says so
  // until a whole sound is sent or read, or the connection ends.
  void ShowMayDiffer(bool mayDiffer);
  QLabel* MayDifferLbl;

  GroupTree* DatTree;
  GridView* InputGridView;
  OptionListBox* OptBox;
  StepKnob* Knob;
  QLabel* PosLbl;
  EnvelopePlot* PitchPlot;
  EnvelopePlot* AmpPlot;
  EnvelopePlot* FilterPlot;

  // EditControls. Shown on the page, whether or not the page is the current one: a control
  // hidden only because another page is in front would come back with it.
  bool OptionsVisible() const override { return !OptBox->isHidden(); }
  void ShowOptions(const std::vector<std::string>& items) override;
  void HideOptions() override;
  int OptionCount() const override { return OptBox->count(); }
  std::string OptionText(int index) const override;
  bool KnobVisible() const override { return !Knob->isHidden(); }
  void ShowKnob() override;
  void HideKnob() override;
  void SetKnobMin(int value) override;
  void SetKnobMax(int value) override;
  void SetKnobPosition(int value) override;
  bool PlotVisible(int graph) const override { return !Plot(graph)->isHidden(); }
  void ShowPlot(int graph) override { Plot(graph)->show(); }
  void HidePlot(int graph) override { Plot(graph)->hide(); }
  void SetPlotPoints(int graph, const EnvelopeLines& lines) override { Plot(graph)->SetLines(lines); }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  template <typename F>
  void Guarded(F&& handler);
  // Marks the current row's value in the option list; a value that names no item marks none.
  void MarkOptionValue();

  // The current row the editing starts on, whatever row the grid's current cell rests on.
  static constexpr int kStartParamRow = 3;

  EditCellDelegate* delegate_;
  std::array<EnvelopePlot*, 3> plots_{};
  ProgramModel& model_;
  PageHost& host_;
  std::unique_ptr<ParameterEditor> editor_;
  // The program is moving the knob: that is no operation of the user, focus or not.
  bool movingKnob_ = false;
};

}  // namespace vexmora
