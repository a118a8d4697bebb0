/*
 * Swaps the edited sound with one from the history and keeps a line of text in step with which one
 * sounds. A click asks the history page's comparison object for the other side's values, writes
 * them to the model and then tells the host. That object belongs to the history page, so
 * ShowSounding reads its state afresh on each click and on both of the page's signals.
 */
#include "ComparePanel.h"

#include <QHBoxLayout>

#include "Look.h"
#include "QtText.h"
#include "RecallRows.h"
#include "RunGuarded.h"

namespace vexmora {

ComparePanel::ComparePanel(ProgramModel& model, PageHost& host, HistoryPage& history, QWidget* parent)
    : QGroupBox(QStringLiteral("Compare"), parent), model_(model), host_(host), history_(history) {
  setObjectName(QStringLiteral("ComparePanel"));
  CompareCmd = CommandButton("Compare", "CompareCmd",
                             "Switch between this sound and the one marked B on History, else the one before (Ctrl+B)", this);
  CompareCmd->setMinimumHeight(25);
  CompareCmd->setMinimumWidth(100);
  SoundingLabel = StatusLine("CompareSounding", this);
  // The ignored width keeps a long sound name from widening the panel.
  SoundingLabel->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  auto* row = new QHBoxLayout(this);
  row->addWidget(CompareCmd);
  row->addWidget(SoundingLabel, 1);
  ConnectGuarded(CompareCmd, this, &ComparePanel::CompareClick, host_.dialogs());
  connect(&history_, &HistoryPage::comparisonEnded, this, &ComparePanel::ShowSounding);
  // Before comparing, the line says what B is; it follows the history and its mark.
  connect(&history_, &HistoryPage::historyShown, this, &ComparePanel::ShowSounding);
  ShowSounding();
}

void ComparePanel::CompareClick() {
  SoundCompare& compare = history_.Compare();
  // The sound as it stands is kept first where edits made it another: A at the start, and a
  // side edited while it sounded; an unedited side adds nothing.
  host_.BeforeManyValues();
  // Runs after BeforeManyValues, so the history passed here includes an entry that call has just
  // added.
  const std::optional<HistoryValues> next = compare.Toggle(history_.History(), SoundValues(model_.InputGrid));
  if (!next) {
    host_.SetStatus("Nothing to compare with: the history holds no sound before this one; "
                    "mark one with \"Mark B\" on the History page");
    return;
  }
  PutSound(model_, *next);
  host_.ManyValuesChanged();
  host_.PlayWhenSent();
  ShowSounding();
  // The status repeats the label's text, so ShowSounding has to run first.
  host_.SetStatus(FromQString(SoundingLabel->text()));
  history_.ShowCompare();
}

void ComparePanel::ShowSounding() {
  const SoundCompare& compare = history_.Compare();
  if (!compare.Comparing()) {
    const SoundHistory& history = history_.History();
    const std::optional<size_t> b = compare.BIndex(history);
    SoundingLabel->setText(b ? QStringLiteral("B is %1: %2")
                                   .arg(compare.Marked(history) ? QStringLiteral("the entry marked B")
                                                                : QStringLiteral("the sound before the last command"),
                                        ToQString(history.Entry(*b).name))
                             : QStringLiteral("No B yet: the history holds no sound before this one."));
    // The empty side also goes out when only the history or its mark changed, so receivers must
    // accept repeats.
    emit soundingChanged(QString());
    return;
  }
  const bool b = compare.Sounding() == SoundCompare::Side::B;
  const QString side = b ? QStringLiteral("B") : QStringLiteral("A");
  // Both arguments go into one arg call, so a sound name containing "%1" stays as it is. Side B
  // named "Pad" gives "B sounds: Pad".
  SoundingLabel->setText(QStringLiteral("%1 sounds: %2").arg(side, ToQString(compare.Name(compare.Sounding()))));
  emit soundingChanged(side);
}

}  // namespace vexmora
