// "Compare" on the Listen page, in the window on fake ports: each switch sends only the rows
// that differ between A and B, then the test note; the mark on History chooses B; a command on
// any page ends the comparison; edits made while comparing are kept; Ctrl+B from every page.
#include <QtTest>

#include "EditorWindow.h"
#include "SentRows.h"
#include "NoteMessages.h"
#include "ParameterTables.h"
#include "RecallRows.h"
#include "SysExBytes.h"

namespace vexmora {
namespace {

using Messages = std::vector<std::vector<uint8_t>>;

constexpr int kLevel = 21, kTune = 30;  // High Level and Tune of OSC1, both scalars

bool IsNoteOn(const std::vector<uint8_t>& m) { return m.size() == 3 && (m[0] & 0xF0) == kNoteOn; }

struct Editor : test::EditorWindow {
  HistoryPage& history() { return *w->historyPage(); }
  ComparePanel& compare() { return *w->listenPage()->Compare; }
  QStringList Names() {
    QStringList names;
    for (size_t i = 0; i < history().History().Count(); ++i)
      names << QString::fromStdString(history().History().Entry(i).name);
    return names;
  }
  // A single edit, as the edit page makes it: written and sent.
  void Edit(int row, int32_t value) {
    ShowRowValue(model, row, std::to_string(value));
    SendValue(model, row, value);
  }
  std::string Value(int row) { return model.InputGrid.Cell(EditCol::Input, row); }
  // Clicks "Compare"; returns the rows of the parameter changes it sent, in order, once the
  // test note that follows them has gone out (none where nothing was to be compared).
  std::vector<int> Compare(bool notePlays = true) {
    const size_t from = midOut.sent.size();
    QTest::mouseClick(compare().CompareCmd, Qt::LeftButton);
    if (notePlays) {
      [&] { QTRY_VERIFY(midOut.sent.size() > from && IsNoteOn(midOut.sent.back())); }();
    }
    return test::RowsSent(*this, from);
  }
  QString Indicator() { return w->compareIndicator()->isVisible() ? w->compareIndicator()->text() : QString(); }
  QString Status() { return w->findChild<QLabel*>(QStringLiteral("StatusLine"))->text(); }
  // The init sound, then edits of Level and Tune: the sound before them is B by default.
  void InitAndEdit(int32_t level, int32_t tune) {
    w->initSoundItem()->trigger();
    Edit(kLevel, level);
    Edit(kTune, tune);
  }
};

}  // namespace

class ComparePageTest : public QObject {
  Q_OBJECT
 private slots:
  void eachSwitchSendsOnlyTheRowsThatDifferThenTheNote() {
    Editor e;
    e.w->show();
    e.InitAndEdit(5, 100);
    QCOMPARE(e.Compare(), std::vector<int>({kLevel, kTune}));
    // The edits were kept first; B is the init sound before them.
    QCOMPARE(e.Names(), QStringList({"Edits", "Init Sound", "Start"}));
    QCOMPARE(e.compare().SoundingLabel->text(), QStringLiteral("B sounds: Init Sound"));
    QCOMPARE(e.Indicator(), QStringLiteral("Comparing: B"));
    QVERIFY(e.Value(kLevel) != "5");

    QCOMPARE(e.Compare(), std::vector<int>({kLevel, kTune}));
    QCOMPARE(e.Value(kLevel), std::string("5"));
    QCOMPARE(e.Value(kTune), std::string("100"));
    QCOMPARE(e.compare().SoundingLabel->text(), QStringLiteral("A sounds: Edits"));
    QCOMPARE(e.Indicator(), QStringLiteral("Comparing: A"));
    QCOMPARE(e.Compare(), std::vector<int>({kLevel, kTune}));
    // Toggling adds no entry and leaves the history where it stands.
    QCOMPARE(e.Names(), QStringList({"Edits", "Init Sound", "Start"}));
    QCOMPARE(e.history().History().Position(), std::optional<size_t>(0));
  }

  void theMarkedEntryIsBAndItsLineSaysSo() {
    Editor e;
    e.w->initSoundItem()->trigger();
    e.Edit(kLevel, 5);
    e.w->initSoundItem()->trigger();
    e.w->initSoundItem()->trigger();  // Init Sound, Init Sound, Edits, Init Sound, Start
    QListWidget& list = *e.history().HistoryList;
    const auto mark = [&](int row) {
      list.setCurrentRow(row);
      QTest::mouseClick(e.history().MarkBCmd, Qt::LeftButton);
    };
    const auto marked = [&] {
      QList<int> rows;
      for (int row = 0; row < list.count(); ++row)
        if (list.item(row)->text().contains(QStringLiteral("(B) "))) rows << row;
      return rows;
    };
    // Before comparing, the line says what B is.
    QCOMPARE(e.compare().SoundingLabel->text(), QStringLiteral("B is the sound before the last command: Init Sound"));
    mark(4);
    QCOMPARE(marked(), QList<int>({4}));
    QVERIFY(list.item(4)->text().endsWith(QStringLiteral("(B) Start")));
    QCOMPARE(e.compare().SoundingLabel->text(), QStringLiteral("B is the entry marked B: Start"));
    mark(2);  // the mark moves
    QCOMPARE(marked(), QList<int>({2}));
    mark(2);  // and goes
    QCOMPARE(marked(), QList<int>());
    QCOMPARE(e.compare().SoundingLabel->text(), QStringLiteral("B is the sound before the last command: Init Sound"));
    // Without a mark B is the sound before the last command: the same init sound.
    QCOMPARE(e.Compare(), std::vector<int>{});
    QCOMPARE(e.compare().SoundingLabel->text(), QStringLiteral("B sounds: Init Sound"));
    e.Compare();

    mark(2);
    e.w->initSoundItem()->trigger();  // ends the comparison; the mark follows its entry down
    QCOMPARE(marked(), QList<int>({3}));
    QCOMPARE(e.Compare(), std::vector<int>({kLevel}));
    QCOMPARE(e.Value(kLevel), std::string("5"));
    QCOMPARE(e.compare().SoundingLabel->text(), QStringLiteral("B sounds: Edits"));
  }

  void aCommandEndsTheComparisonAndItsSoundIsTheCurrentOne_data() {
    QTest::addColumn<QString>("command");
    for (const char* command : {"Init Sound", "RND List", "Back", "Recall", "Undo"}) QTest::newRow(command) << command;
  }
  void aCommandEndsTheComparisonAndItsSoundIsTheCurrentOne() {
    QFETCH(QString, command);
    Editor e;
    e.w->show();
    e.InitAndEdit(5, 100);
    e.Compare();
    const QStringList before = e.Names();
    if (command == "Init Sound") e.w->initSoundItem()->trigger();
    if (command == "RND List") QTest::mouseClick(e.w->randomPage()->RandomizeListButton, Qt::LeftButton);
    if (command == "Back") e.history().BackClick();
    if (command == "Recall") e.history().Recall(2);
    if (command == "Undo") e.w->undoItem()->trigger();
    QCOMPARE(e.Indicator(), QString());
    QVERIFY2(!e.compare().SoundingLabel->text().contains(QStringLiteral(" sounds: ")),
             qPrintable(e.compare().SoundingLabel->text()));
    // B sounded unedited: the command kept no copy of it as edits, only its own entry if any.
    QVERIFY2(e.Names().size() <= before.size() + 1, qPrintable(e.Names().join(", ")));
    QCOMPARE(e.Names().mid(e.Names().size() - before.size()), before);
    // The next comparison begins from the sound the command made.
    const HistoryValues made = SoundValues(e.model.InputGrid);
    if (e.history().Compare().BIndex(e.history().History())) {
      e.Compare();
      e.Compare();
      QCOMPARE(SoundValues(e.model.InputGrid), made);
    }
  }

  void editsMadeWhileBSoundsAreKeptAndHeardAgain() {
    Editor e;
    e.InitAndEdit(5, 100);
    e.Compare();
    e.Edit(kTune, 77);
    const HistoryValues editedB = SoundValues(e.model.InputGrid);
    QCOMPARE(e.Compare(), std::vector<int>({kLevel, kTune}));
    QCOMPARE(e.Names(), QStringList({"Edits", "Edits", "Init Sound", "Start"}));
    QCOMPARE(e.history().History().Entry(0).values.Unpack(), editedB);
    QCOMPARE(e.Value(kTune), std::string("100"));
    QCOMPARE(e.Compare(), std::vector<int>({kLevel, kTune}));
    QCOMPARE(e.Value(kTune), std::string("77"));
    QCOMPARE(e.Names().size(), 4);
  }

  void withoutBItSaysSoAndSendsNothing() {
    Editor e;
    QCOMPARE(e.compare().SoundingLabel->text(), QStringLiteral("No B yet: the history holds no sound before this one."));
    const size_t from = e.midOut.sent.size();
    e.Compare(false);
    QCOMPARE(e.midOut.sent.size(), from);
    QVERIFY2(e.Status().startsWith(QStringLiteral("Nothing to compare with")), qPrintable(e.Status()));
    QCOMPARE(e.Indicator(), QString());
    e.w->initSoundItem()->trigger();
    e.history().BackClick();  // at the oldest entry: none older to compare with
    const size_t after = e.midOut.sent.size();
    e.Compare(false);
    QCOMPARE(e.midOut.sent.size(), after);
    QVERIFY(!e.history().Compare().Comparing());
  }

  void theKeyComparesFromEveryPageWhileConnected() {
    Editor e;
    e.w->show();
    e.InitAndEdit(5, 100);
    QCOMPARE(e.w->compareItem()->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_B));
    QString side = QStringLiteral("B");
    for (QWidget* page : {static_cast<QWidget*>(e.w->editSoundPage()), static_cast<QWidget*>(e.w->historyPage()),
                          static_cast<QWidget*>(e.w->midiPage())}) {
      e.w->pages()->setCurrentWidget(page);
      QTest::keyClick(e.w.get(), Qt::Key_B, Qt::ControlModifier);
      QCOMPARE(e.Indicator(), QStringLiteral("Comparing: ") + side);
      side = side == QStringLiteral("B") ? QStringLiteral("A") : QStringLiteral("B");
    }
    e.ClickConnect();
    QVERIFY(e.w->compareItem()->shortcut().isEmpty());
    QVERIFY(!e.compare().CompareCmd->isEnabled());
  }
};

}  // namespace vexmora

QTEST_MAIN(vexmora::ComparePageTest)
#include "ComparePageTest.moc"
