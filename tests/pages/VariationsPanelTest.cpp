// The Listen page's variations in the window on fake ports: a key sends exactly the rows where
// its variant differs from what the instrument holds, then the test note; "Keep" makes the
// named history entry, Back returns to the sound before, and the next round starts from it;
// "Mix" takes each row from one of the two kept; the count and the percentage are kept.
#include <QtTest>

#include "EditorWindow.h"
#include "SentRows.h"
#include "NoteMessages.h"
#include "ParameterTables.h"
#include "RecallRows.h"
#include "SoundFile.h"
#include "SysExBytes.h"
#include "Variations.h"

using namespace vexmora;
using test::RowsSent;

namespace {

bool IsNoteOn(const std::vector<uint8_t>& m) { return m.size() == 3 && (m[0] & 0xF0) == kNoteOn; }

struct Editor : test::EditorWindow {
  VariationsPanel& panel() { return *w->listenPage()->Variations; }
  Editor() {
    // Every entry of the list on, so that 20 % changes a good many rows.
    Table& list = model.RndGrid;
    for (int r = 1; r <= list.RowCount() - 2; ++r)
      if (!list.Cell(RndCol::Values, r).empty()) list.SetCell(RndCol::Off, r, "");
    w->pages()->setCurrentWidget(w->listenPage());
    panel().VariationsCmd->setFocus();
  }
  void Round(uint32_t seed) {
    panel().SeedEdit->setText(QString::number(seed));
    panel().SeedEdit->setModified(true);
    QTest::mouseClick(panel().VariationsCmd, Qt::LeftButton);
  }
  SoundValueTexts Expected(const SoundValueTexts& base, uint32_t seed, int k) {
    return MakeVariant(base, SoundLineRows(model.InputGrid), model.RndGrid, model.Datagrid,
                       panel().PercentSpin->value(), VariantSeed(seed, k));
  }
  // Presses key k on the page and waits for the note that follows its rows.
  void Key(int k) {
    const size_t notes = NotesOn();
    QTest::keyClick(panel().VariationsCmd, static_cast<Qt::Key>(Qt::Key_0 + k));
    QTRY_COMPARE(NotesOn(), notes + 1);
  }
  size_t NotesOn() const { return static_cast<size_t>(std::count_if(midOut.sent.begin(), midOut.sent.end(), IsNoteOn)); }
  SoundValueTexts Current() const { return SoundValues(model.InputGrid); }
};

}  // namespace

class VariationsPanelTest : public QObject {
  Q_OBJECT
 private slots:
  void aKeySendsTheRowsItsVariantChangesThenTheNote() {
    Editor e;
    const SoundValueTexts base = e.Current();
    const Table listBefore = e.model.RndGrid;
    e.Round(4242);
    QCOMPARE(e.panel().Variants().size(), size_t(4));
    QCOMPARE(e.panel().Variants()[1], e.Expected(base, 4242, 2));
    QVERIFY(e.panel().VariantCmds[3]->isVisibleTo(&e.panel()));
    QVERIFY(!e.panel().VariantCmds[4]->isVisibleTo(&e.panel()));
    for (int r = 1; r < listBefore.RowCount(); ++r)  // making variants writes nothing into the list
      QCOMPARE(e.model.RndGrid.Cell(RndCol::Inp, r), listBefore.Cell(RndCol::Inp, r));
    for (int k : {2, 1}) {
      const std::vector<int> differing = RowsToSend(e.panel().Variants()[k - 1], e.model.InputGrid);
      QVERIFY(!differing.empty());
      const size_t from = e.midOut.sent.size();
      e.Key(k);
      QCOMPARE(RowsSent(e, from), differing);
      // The note after the rows (the Note Off of the note before may come between).
      const auto note = std::find_if(e.midOut.sent.begin() + static_cast<std::ptrdiff_t>(from), e.midOut.sent.end(), IsNoteOn);
      QVERIFY(note - e.midOut.sent.begin() >= static_cast<std::ptrdiff_t>(from + differing.size()));
      QCOMPARE(e.Current(), e.panel().Variants()[k - 1]);
      QVERIFY(e.panel().VariantCmds[k - 1]->isChecked());
    }
    const size_t from = e.midOut.sent.size();
    QTest::keyClick(e.panel().VariationsCmd, Qt::Key_5);  // beyond the round's four
    QCOMPARE(e.midOut.sent.size(), from);
  }

  void keepMakesTheNamedEntryBackReturnsAndTheNextRoundStartsFromIt() {
    Editor e;
    e.Round(7);
    const SoundValueTexts before = e.Current();
    e.Key(3);
    const size_t from = e.midOut.sent.size();
    QTest::mouseClick(e.panel().KeepCmd, Qt::LeftButton);
    QCOMPARE(RowsSent(e, from), std::vector<int>{});  // the instrument holds it already
    const SoundHistory& history = e.w->historyPage()->History();
    QCOMPARE(history.Entry(0).name, std::string("Variation 3, round 1"));
    QCOMPARE(history.Entry(0).values.Unpack(), e.panel().Variants()[2]);
    QVERIFY(history.Count() < 2 || history.Entry(1).name != "Edits");
    const SoundValueTexts kept = e.Current();

    e.Round(8);
    QCOMPARE(e.panel().Round(), 2);
    QCOMPARE(e.panel().Variants()[0], e.Expected(kept, 8, 1));
    e.Key(1);
    QTest::mouseClick(e.panel().KeepCmd, Qt::LeftButton);
    QCOMPARE(history.Entry(0).name, std::string("Variation 1, round 2"));

    e.w->historyBackItem()->trigger();
    QCOMPARE(e.Current(), kept);
    e.w->historyBackItem()->trigger();
    QCOMPARE(e.Current(), before);
    e.Round(9);  // a sound of no round: its lineage starts anew
    QCOMPARE(e.panel().Round(), 1);
  }

  void mixTakesEachRowFromOneOfTheTwoKept() {
    Editor e;
    e.Round(11);
    e.Key(1);
    QTest::mouseClick(e.panel().KeepCmd, Qt::LeftButton);
    const SoundValueTexts first = e.Current();
    e.Round(12);
    e.Key(2);
    QTest::mouseClick(e.panel().KeepCmd, Qt::LeftButton);
    const SoundValueTexts second = e.Current();
    const size_t notes = e.NotesOn();
    QTest::mouseClick(e.panel().MixCmd, Qt::LeftButton);
    QTRY_COMPARE(e.NotesOn(), notes + 1);
    const SoundValueTexts mix = e.Current();
    size_t fromFirst = 0, fromSecond = 0;
    for (size_t i = 0; i < mix.size(); ++i) {
      QVERIFY(mix[i] == first[i] || mix[i] == second[i]);
      fromFirst += mix[i] == first[i] && mix[i] != second[i];
      fromSecond += mix[i] == second[i] && mix[i] != first[i];
    }
    QVERIFY(fromFirst > 0 && fromSecond > 0);
    QVERIFY(e.panel().StateLabel->text().contains(QStringLiteral("\"Variation 1, round 1\" and \"Variation 2, round 2\"")));
  }

  void aSeedThatIsNoNumberIsRefusedAndTheSettingsAreKept() {
    Editor e;
    e.panel().SeedEdit->setText(QStringLiteral("12ab"));
    e.panel().SeedEdit->setModified(true);
    QTest::mouseClick(e.panel().VariationsCmd, Qt::LeftButton);
    QVERIFY(e.panel().Variants().empty());
    QCOMPARE(e.panel().StateLabel->text(), QStringLiteral("The seed '12ab' is no number from 0 to 4294967295"));
    e.panel().CountSpin->setValue(6);
    e.panel().PercentSpin->setValue(35);
    e.w->close();
    e.w.reset();
    e.Open();
    QCOMPARE(e.panel().CountSpin->value(), 6);
    QCOMPARE(e.panel().PercentSpin->value(), 35);
  }
};

QTEST_MAIN(VariationsPanelTest)
#include "VariationsPanelTest.moc"
