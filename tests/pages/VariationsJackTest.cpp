// The variations through the test run's JACK server: after key k the stand-in holds variant
// k, read back with "Get Sound" (every row its program record carries).
#include <QtTest>

#include "JackEditor.h"
#include "ParameterTables.h"
#include "RecordSound.h"
#include "SoundFile.h"
#include "StandInSession.h"

using namespace vexmora;
using namespace std::chrono_literals;

namespace {

constexpr int kWaitMs = 20000;

struct Session : test::StandInSession<> {
  VariationsPanel& panel() { return *editor.w->listenPage()->Variations; }
};

}  // namespace

class VariationsJackTest : public QObject {
  Q_OBJECT
 private slots:
  void afterKeyKTheStandInHoldsVariantK() {
    Session s;
    QVERIFY2(s.Connect(), s.standIn.Process().Errors().c_str());
    Table& list = s.model().RndGrid;
    for (int r = 1; r <= list.RowCount() - 2; ++r)
      if (!list.Cell(RndCol::Values, r).empty()) list.SetCell(RndCol::Off, r, "");
    // Both sides hold the same sound first: the variant sends only what differs from it.
    s.editor.w->getSoundItem()->trigger();
    QTRY_COMPARE_WITH_TIMEOUT(s.editor.w->StatusText(), QString("Sound from the instrument"), kWaitMs);
    s.editor.w->pages()->setCurrentWidget(s.editor.w->listenPage());
    s.panel().SeedEdit->setText(QStringLiteral("2027"));
    s.panel().SeedEdit->setModified(true);
    QTest::mouseClick(s.panel().VariationsCmd, Qt::LeftButton);
    const std::vector<int> rows = SoundLineRows(s.model().InputGrid);
    for (int k : {3, 1}) {
      const SoundValueTexts variant = s.panel().Variants()[k - 1];
      const size_t notes = s.NotesLogged();
      s.panel().PlayVariant(k);
      QTRY_VERIFY_WITH_TIMEOUT(s.NotesLogged() > notes, kWaitMs);  // its rows came before the note
      s.editor.w->getSoundItem()->trigger();
      QTRY_COMPARE_WITH_TIMEOUT(s.editor.w->StatusText(), QString("Sound from the instrument"), kWaitMs);
      size_t compared = 0;
      for (const RecordField& f : LayoutOf(s.model()).fields) {
        if (!f.InRecord()) continue;
        const size_t line = static_cast<size_t>(std::find(rows.begin(), rows.end(), f.row) - rows.begin());
        QVERIFY2(s.model().InputGrid.Cell(EditCol::Input, f.row) == variant[line],
                 ("row " + std::to_string(f.row) + ": " + s.model().InputGrid.Cell(EditCol::Input, f.row) +
                  " instead of " + variant[line])
                     .c_str());
        ++compared;
      }
      QVERIFY(compared > 100);
    }
    QVERIFY(s.editor.dialogs.errors.empty());
  }
};

QTEST_MAIN(VariationsJackTest)
#include "VariationsJackTest.moc"
