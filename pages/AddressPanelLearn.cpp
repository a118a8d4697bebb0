// Learning on the MIDI page: the walk itself is AddressLearn's; here are the scope, the learn
// table kept in SyxData, the dump requests and their wait, and what the page shows.
#include <filesystem>

#include "AddressCheck.h"
#include "AddressPanel.h"
#include "CheckTable.h"
#include "RowHeadings.h"
#include "LearnTable.h"
#include "MidiErrors.h"
#include "ProgramPaths.h"
#include "QtText.h"
#include "RecordSound.h"
#include "FileIo.h"
#include "TableFile.h"
#include "TextCodec.h"

namespace vexmora {

namespace {

// Entries 0 and 1 of the scope; the others hold their heading's row.
constexpr int kScopeToDo = 0;
// This and kScopeToDo are positions in the list, not the entries' data. Their data are -1 and -2,
// which cannot be mistaken for a heading's, as table rows start at 1.
constexpr int kScopeEvery = 1;
// Dump requests in a row without an answer before learning gives up.
constexpr int kDumpTries = 3;

}  // namespace

// Rebuilds the list and finds the old choice again by its data, since positions shift when
// headings come or go. A choice of the heading in row 40 stays on row 40; if that row no longer
// has an entry, findData gives -1 and the first entry is chosen.
void AddressPanel::FillLearnScope() {
  const int chosen = LearnScope->currentData().isValid() ? LearnScope->currentData().toInt() : -1;
  LearnScope->clear();
  LearnScope->addItem(QString::fromLatin1(kScopeToDoText), -1);
  LearnScope->addItem(QStringLiteral("Every row"), -2);
  const Table& Datagrid = model_.Datagrid;
  for (int r = 1; r <= Datagrid.LastRow(); ++r) {
    const HeadingLevel level = HeadingLevelOf(Datagrid, r);
    // A heading with no rows under it would give learning nothing to walk.
    if (level == HeadingLevel::None || RowsUnder(Datagrid, r).empty()) continue;
    const QString indent(2 * static_cast<int>(level), QLatin1Char(' '));
    LearnScope->addItem(indent + ToQString(Datagrid.Cell(DefCol::Name, r)), r);
  }
  const int again = LearnScope->findData(chosen);
  LearnScope->setCurrentIndex(again >= 0 ? again : 0);
}

// An index of -1, with nothing chosen, counts as the first entry. That entry reads the capture
// table to see what is left, so PrepareLearnTable has to run before this.
std::vector<int> AddressPanel::LearnRows() const {
  const int scope = LearnScope->currentIndex();
  if (scope == kScopeEvery) return ValueRows(model_.Datagrid);
  if (scope <= kScopeToDo) return ResumeRows(model_.Datagrid, model_.SyxGrid);
  return RowsUnder(model_.Datagrid, LearnScope->currentData().toInt());
}

// Returns false only when the user keeps the rows the capture table holds. A kept file that cannot
// be used throws instead.
bool AddressPanel::PrepareLearnTable() {
  Table& SyxGrid = model_.SyxGrid;
  if (IsLearnTable(model_.Datagrid, SyxGrid)) return true;
  Dialogs& dialogs = host_.dialogs();
  const std::filesystem::path kept = LearnTablePath(model_.Folders.UserDir);
  // symlink_status does not follow a link, so a link whose target is gone counts as present too;
  // with ec a failed look-up does not throw.
  std::error_code ec;
  // Whatever stands in its place is offered, so that a kept table that cannot be read says why.
  if (std::filesystem::exists(std::filesystem::symlink_status(kept, ec)) &&
      dialogs.Confirm("Go on with the learning kept in " + PathText(kept) + "? (No starts afresh and replaces it.)")) {
    // Loaded and tested apart, so that a file that fails leaves the capture table as it was.
    Table loaded = NewCaptureTable();
    NamingFile(kept, [&] {
      LoadTableFile(loaded, kept);
      AddCaptureColumns(loaded);
      CheckLearnTable(model_.Datagrid, loaded);
    });
    SyxGrid = loaded;
    ColourCaptureRows(SyxGrid);
    return true;
  }
  if (HoldsCapture(SyxGrid) &&
      !dialogs.Confirm("Learning writes into the capture table, in place of the rows it holds now. Go on?"))
    return false;
  SyxGrid = StartLearnTable(model_.Datagrid);
  return true;
}

// The table is made ready before the rows are chosen, because LearnRows may read it. The test for
// no rows comes before learn_ is made, since Current() is dereferenced below.
void AddressPanel::LearnCmdClick() {
  if (learn_) return StopLearning(QStringLiteral("Learning stopped: what was learnt is kept in SyxData/Learn.sdt."));
  if (!connected_ || check_) return;
  if (LearnScope->count() == 0) FillLearnScope();
  if (!PrepareLearnTable()) return;
  std::vector<int> rows = LearnRows();
  if (rows.empty()) {
    LearnReport->setText(QStringLiteral("Every row of the choice is learnt or confirmed."));
    return;
  }
  learn_ = std::make_unique<AddressLearn>(model_.Datagrid, LayoutOf(model_), std::move(rows), model_.SyxGrid,
                                          model_.Channel);
  learnt_ = 0;
  dumpsLost_ = 0;
  LearnReport->clear();
  EnableCommands();
  LearnPrompt->setText(ToQString(learn_->Prompt()));
  emit learning(*learn_->Current());
  SendLearnRequest();
}

// A message with a dump's header that does not parse is a broken dump: it ends the wait and is
// asked for again, but leaves dumpsLost_ alone, as that counts silence. Anything without the
// header goes to the walk as a parameter change.
void AddressPanel::HeardByLearning(const std::vector<uint8_t>& bytes) {
  if (IsProgramDumpHeader(bytes.data(), bytes.size(), model_.Channel)) {
    const std::optional<ProgramRecord> record = ParseProgramDump(bytes.data(), bytes.size(), model_.Channel);
    dumpTimer_.stop();
    if (!record) {
      LearnReport->setText(QStringLiteral("The instrument's dump came broken; asking again."));
      learn_->DumpLost();
    } else {
      dumpsLost_ = 0;
      ShowLearnStep(learn_->TakeDump(*record));
    }
  } else {
    ShowLearnStep(learn_->TakeParamChange(bytes.data(), bytes.size()));
  }
  // ShowLearnStep may have ended learning and reset learn_.
  if (learn_) SendLearnRequest();
}

// Only MovedOn counts and saves a row. When no current row is left, the walk is over and
// StopLearning resets learn_, so callers must test it before using it again.
void AddressPanel::ShowLearnStep(const LearnStep& step) {
  if (step.kind == LearnStep::Ignored) return;
  if (!step.text.empty()) LearnReport->setText(ToQString(step.text));
  if (step.kind == LearnStep::MovedOn) {
    ++learnt_;
    // Kept as it grows: nothing learnt is lost when the editor closes half-way.
    const std::filesystem::path kept = LearnTablePath(model_.Folders.UserDir);
    std::filesystem::create_directories(kept.parent_path());
    SaveTableFile(model_.SyxGrid, kept);
    ColourCaptureRows(model_.SyxGrid);
  }
  if (!learn_->Current())
    return StopLearning(QStringLiteral("Learning is through: %1 rows learnt and kept in SyxData/Learn.sdt; \"Apply To "
                                       "Definition Table\" writes them.")
                            .arg(learnt_));
  LearnPrompt->setText(ToQString(learn_->Prompt()));
  emit learning(*learn_->Current());
}

// An empty request means the walk needs no dump now, and no wait is started. Starting a running
// timer again begins its wait anew.
void AddressPanel::SendLearnRequest() {
  const std::vector<uint8_t> request = learn_->Request();
  if (request.empty()) return;
  model_.out.SendSysEx(request.data(), request.size());
  dumpTimer_.start();
}

// Called when the wait runs out. The first and second silence in a row ask again and the third
// gives up; a dump that parses sets the count back to 0. Learning ends before the error box opens,
// so the panel is not busy behind it.
void AddressPanel::DumpLost() {
  if (!learn_) return;
  if (++dumpsLost_ >= kDumpTries) {
    StopLearning(QStringLiteral("Learning stopped: the instrument sent no dump."));
    host_.dialogs().ShowError(
        NoDumpError(static_cast<int>(CheckMailbox::kDumpWait.count() / 1000), model_.Channel).what());
    return;
  }
  LearnReport->setText(QStringLiteral("The instrument did not send its dump; asking again."));
  learn_->DumpLost();
  SendLearnRequest();
}

void AddressPanel::SkipCmdClick() { StepLearning(&AddressLearn::Skip); }

void AddressPanel::BackCmdClick() { StepLearning(&AddressLearn::Back); }

// Passes a Taken step without text, which counts and saves nothing but renews the prompt, or ends
// learning when the step left no current row.
void AddressPanel::StepLearning(void (AddressLearn::*step)()) {
  if (!learn_) return;
  ((*learn_).*step)();
  ShowLearnStep({LearnStep::Taken, ""});
  if (learn_) SendLearnRequest();
}

// Every end of learning comes through here. learn_ is reset before EnableCommands, which reads it,
// and the timer is stopped so that no late DumpLost follows. The capture table keeps its rows.
void AddressPanel::StopLearning(const QString& why) {
  learn_.reset();
  dumpTimer_.stop();
  LearnPrompt->clear();
  LearnReport->setText(why);
  EnableCommands();
}

}  // namespace vexmora
