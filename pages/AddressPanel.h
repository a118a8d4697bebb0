#pragma once
// The part of the MIDI page that teaches the editor the instrument's addresses: "Learn", which
// walks the parameters and learns each one's address and field from the instrument as the
// user moves it, "Check Addresses", which tests every address the record layout places
// against the instrument, both writing into the capture table, and "Apply To Definition
// Table", which writes the capture table's addresses and field places into the data folder
// and reloads them. While learning or checking it takes everything the instrument sends.

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "AddressLearn.h"
#include "CheckRun.h"
#include "ElidedLine.h"
#include "PageHost.h"
#include "SysExBytes.h"
#include "ProgramModel.h"

namespace vexmora {

class AddressPanel : public QWidget {
  Q_OBJECT
 public:
  AddressPanel(ProgramModel& model, PageHost& host, QWidget* parent = nullptr);
  // The scope's first entry: the rows still to learn.
  static constexpr const char* kScopeToDoText = "Rows not yet learnt or confirmed";
  // A check still running is stopped without waiting for the instrument.
  ~AddressPanel() override;

  // Whether the instrument's messages are for this panel now.
  bool Busy() const { return check_ != nullptr || learn_ != nullptr; }
  bool Checking() const { return check_ != nullptr; }
  // One whole message from the instrument, while busy.
  void Heard(const std::vector<uint8_t>& bytes);
  // The ports opened or closed; closing ends a check at once, as the instrument is gone.
  void SetConnected(bool connected);

  // Starts the check, or, while it runs, stops it: the sound is still put back.
  void CheckCmdClick();
  void ApplyCmdClick();
  // The address tables in use as one file to share, and such a file applied as Apply does,
  // after a question that shows what it changes.
  void ExportAddressesClick();
  void ImportAddressesClick();
  // The instrument's inquiry reply while one is connected, for the file's header.
  std::function<std::optional<InquiryReply>()> connectedInstrument;
  // Starts learning the rows the scope chooses, or, while learning, stops: what was learnt is
  // kept in SyxData/Learn.sdt.
  void LearnCmdClick();
  void SkipCmdClick();
  void BackCmdClick();
  // "Addresses: 229 confirmed, 12 learnt, 126 guessed", from the model's row statuses.
  void ShowRowStatus();

  QComboBox* LearnScope;
  QPushButton* LearnCmd;
  QPushButton* SkipCmd;
  QPushButton* BackCmd;
  QLabel* LearnPrompt;
  QLabel* LearnReport;
  QPushButton* CheckCmd;
  QPushButton* ApplyCmd;
  QPushButton* ExportAddressesCmd;
  QPushButton* ImportAddressesCmd;
  ElidedLine* CheckStatus;
  QLabel* RowStatusLine;

 signals:
  // A check started: the capture table is its own from now on.
  void checkStarted();
  // The check ended and its findings are in the capture table.
  void checkEnded();
  // Apply changed the data folder's tables and the model holds them now.
  void tablesApplied();
  // Learning asks for the parameter of this definition row (and capture row) now.
  void learning(int row);

 private:
  void ServeCheck();
  void CheckEnded();
  void ShowProgress();
  // Writes the model's row statuses; a list that cannot be written is said, and kept in memory.
  void KeepRowStatus();
  // Enables what may run now: learning and the check exclude each other and Apply.
  void EnableCommands();
  // The scope's entries: the rows still to learn, every row, then each page, sub-page and group.
  void FillLearnScope();
  // The capture table as a learn table: as it is, the one kept in SyxData, or a fresh one.
  bool PrepareLearnTable();
  std::vector<int> LearnRows() const;
  void HeardByLearning(const std::vector<uint8_t>& bytes);
  void ShowLearnStep(const LearnStep& step);
  void SendLearnRequest();
  void DumpLost();
  void StopLearning(const QString& why);
  // Skip or Back, then the prompt and what the new row asks for.
  void StepLearning(void (AddressLearn::*step)());

  ProgramModel& model_;
  PageHost& host_;
  bool connected_ = false;
  std::unique_ptr<CheckRun> check_;
  size_t outside_ = 0;  // value rows the dump does not carry, not checked
  QTimer progressTimer_;
  std::unique_ptr<AddressLearn> learn_;
  size_t learnt_ = 0;      // rows learnt since learning started
  int dumpsLost_ = 0;      // dump requests in a row that had no answer
  QTimer dumpTimer_;       // single-shot: the wait for the dump learning asked for
};

}  // namespace vexmora
