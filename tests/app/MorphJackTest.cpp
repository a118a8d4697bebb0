// The morph end to end through the test run's JACK server: dragged to 100 %, the stand-in
// holds the second sound, as "Get Sound" reads it back.
#include <QtTest>

#include "RandomListOn.h"
#include "JackEditor.h"
#include "ParameterTables.h"
#include "RecallRows.h"
#include "RecordSound.h"
#include "StandInProcess.h"

using namespace vexmora;

namespace {

// Makes a second sound by randomizing the init sound, recalls the first from the history and
// morphs back to the second. The edit grid is checked first, then Get Sound refills it so that the
// same values can be checked as read back.
constexpr int kWaitMs = 20000;

// Takes the first match from index 0 up. A missing name gives Count(), one past the last entry, so
// callers rely on the name being there.
size_t IndexNamed(const SoundHistory& history, const std::string& name) {
  for (size_t i = 0; i < history.Count(); ++i)
    if (history.Entry(i).name == name) return i;
  return history.Count();
}

}  // namespace

class MorphJackTest : public QObject {
  Q_OBJECT
 private slots:
  void atTheRightEndTheStandInHoldsTheSecondSound() {
    test::StandInProcess standIn;
    QVERIFY2(standIn.Ready(), standIn.Process().Errors().c_str());
    test::JackEditor editor;
    const int index = editor.IndexOf(QString::fromStdString(standIn.Client()));
    QVERIFY(index >= 0);
    editor.Connect(index);
    QVERIFY(editor.Connected());
    MainWindow& w = *editor.w;
    w.initSoundItem()->trigger();
    test::SwitchOnEveryListEntry(w);
    QTest::mouseClick(w.randomPage()->RandomizeListButton, Qt::LeftButton);  // the second sound
    const HistoryValues second = SoundValues(editor.model.InputGrid);
    HistoryPage& history = *w.historyPage();
    history.Recall(static_cast<int>(IndexNamed(history.History(), "Init Sound")));
    // Without this difference the comparison after the morph would pass even if the slider changed
    // nothing.
    QVERIFY(SoundValues(editor.model.InputGrid) != second);

    MorphPanel& morph = *w.listenPage()->Morph;
    morph.ChooseEntry(static_cast<int>(IndexNamed(history.History(), "RND List")));
    morph.MorphSlider->setSliderDown(true);
    // Ten steps, 10 to 100, between press and release, as in a real drag.
    for (int p = 10; p <= 100; p += 10) morph.MorphSlider->setValue(p);
    morph.MorphSlider->setSliderDown(false);
    QCOMPARE(SoundValues(editor.model.InputGrid), second);
    QCOMPARE(history.History().Entry(0).name, std::string("Morph 100 %"));
    QCOMPARE(editor.dialogs.errors, std::vector<std::string>{});

    w.getSoundItem()->trigger();  // what the stand-in holds, read back once the morph has left
    QTRY_COMPARE_WITH_TIMEOUT(w.StatusText(), QString("Sound from the instrument"), kWaitMs);
    const std::vector<int> rows = SoundLineRows(editor.model.InputGrid);
    size_t compared = 0;
    for (const RecordField& f : LayoutOf(editor.model).fields) {
      if (!f.InRecord()) continue;
      // The position of a row in rows is also its index in second: a field whose row is rows[4] is
      // compared with second[4]. This needs each compared row to be in rows.
      const size_t k = static_cast<size_t>(std::find(rows.begin(), rows.end(), f.row) - rows.begin());
      QCOMPARE(editor.model.InputGrid.Cell(EditCol::Input, f.row), second[k]);
      ++compared;
    }
    // Keeps the loop from passing because it skipped nearly all fields: 100 compared fails, 101
    // passes.
    QVERIFY(compared > 100);
  }
};

QTEST_MAIN(MorphJackTest)
#include "MorphJackTest.moc"
