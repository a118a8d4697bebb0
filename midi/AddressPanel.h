#pragma once
// The part of the MIDI page that teaches the editor the instrument's addresses: "Check
// Addresses", which tests every address the record layout places against the instrument and
// writes its findings into the capture table, and "Apply To Definition Table", which writes the
// capture table's addresses and field places into the data folder and reloads them.
// While it works it takes everything the instrument sends.

#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QWidget>
#include <memory>
#include <vector>

#include "CheckRun.h"
#include "PageHost.h"
#include "ProgramModel.h"

namespace vexmora {

class AddressPanel : public QWidget {
  Q_OBJECT
 public:
  AddressPanel(ProgramModel& model, PageHost& host, QWidget* parent = nullptr);
  // A check still running is stopped without waiting for the instrument.
  ~AddressPanel() override;

  // Whether the instrument's messages are for this panel now.
  bool Busy() const { return check_ != nullptr; }
  // One whole message from the instrument, while busy.
  void Heard(const std::vector<uint8_t>& bytes);
  // The ports opened or closed; closing ends a check at once, as the instrument is gone.
  void SetConnected(bool connected);

  // Starts the check, or, while it runs, stops it: the sound is still put back.
  void CheckCmdClick();
  void ApplyCmdClick();

  QPushButton* CheckCmd;
  QPushButton* ApplyCmd;
  QLabel* CheckStatus;

 signals:
  // The check ended and its findings are in the capture table.
  void checkEnded();
  // Apply changed the data folder's tables and the model holds them now.
  void tablesApplied();

 private:
  void ServeCheck();
  void CheckEnded();
  void ShowProgress();

  ProgramModel& model_;
  PageHost& host_;
  bool connected_ = false;
  std::unique_ptr<CheckRun> check_;
  size_t outside_ = 0;  // value rows the dump does not carry, not checked
  QTimer progressTimer_;
};

}  // namespace vexmora
