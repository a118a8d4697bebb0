// "Compare" against the stand-in on the test run's JACK server: after it the stand-in's edit
// buffer holds B's values, after it again A's, and each switch ended with the test note.
#include <QtTest>

#include "InstrumentClient.h"
#include "IntegerText.h"
#include "JackEditor.h"
#include "JackQuery.h"
#include "ParameterTables.h"
#include "RecordSound.h"
#include "RecordValues.h"
#include "StandInSession.h"

using namespace vexmora;
using namespace std::chrono_literals;

namespace {

constexpr int kWaitMs = 20000;

struct Session : test::StandInSession<> {
  // The stand-in's values of `rows`, as its edit buffer's dump carries them.
  std::vector<std::optional<int32_t>> Held(const std::vector<int>& rows) {
    const std::optional<ProgramRecord> record = test::EditBufferOf("Compare Test", standIn.Client());
    if (!record) return {};
    const RowValues values = DecodeRecord(*record, LayoutOf(model()), model().Datagrid.LastRow());
    std::vector<std::optional<int32_t>> held;
    for (int r : rows) held.push_back(values[static_cast<size_t>(r)]);
    return held;
  }
  // Clicks "Compare" and waits for the note that follows its messages.
  bool Compare() {
    const size_t notes = NotesLogged();
    QTest::mouseClick(editor.w->listenPage()->Compare->CompareCmd, Qt::LeftButton);
    return QTest::qWaitFor([&] { return NotesLogged() == notes + 1; }, kWaitMs);
  }
};

// Two scalar rows that the dump carries.
std::vector<int> ScalarRowsInRecord(ProgramModel& model) {
  std::vector<int> rows;
  for (const RecordField& f : LayoutOf(model).fields)
    if (rows.size() < 2 && f.InRecord() && IsScalarRow(model.Datagrid, f.row)) rows.push_back(f.row);
  return rows;
}

}  // namespace

class CompareJackTest : public QObject {
  Q_OBJECT
 private slots:
  void theStandInHoldsBThenAAndPlaysTheNoteAfterEach() {
    Session s;
    QVERIFY2(s.standIn.Ready(), s.standIn.Process().Errors().c_str());
    QVERIFY(s.Connect());
    // The test's own dump requests are answered on the stand-in's output, which a following
    // editor would take as the instrument's sound: a command, ending the comparison.
    if (s.editor.w->midiPage()->Following()) QTest::mouseClick(s.editor.w->midiPage()->FollowChk, Qt::LeftButton);
    s.editor.w->initSoundItem()->trigger();
    const std::vector<int> rows = ScalarRowsInRecord(s.model());
    QCOMPARE(rows.size(), size_t(2));
    std::vector<std::optional<int32_t>> b, a;
    for (int r : rows) {
      const int32_t value = ReadIntegerCell(s.model().InputGrid, EditCol::Input, r);
      const int32_t edited = value < ReadIntegerCell(s.model().Datagrid, DefCol::High, r) ? value + 1 : value - 1;
      ShowRowValue(s.model(), r, std::to_string(edited));
      SendValue(s.model(), r, edited);
      b.push_back(value);
      a.push_back(edited);
    }
    QTRY_COMPARE_WITH_TIMEOUT(s.Held(rows), a, kWaitMs);

    QVERIFY(s.Compare());
    QCOMPARE(s.Held(rows), b);
    QVERIFY(s.Compare());
    QCOMPARE(s.Held(rows), a);
    QCOMPARE(s.editor.w->listenPage()->Compare->SoundingLabel->text(), QStringLiteral("A sounds: Edits"));
    QCOMPARE(s.NotesLogged(), size_t(2));
    const std::vector<std::string> lines = s.standIn.Process().Lines();
    QVERIFY(std::any_of(lines.begin(), lines.end(), [](const std::string& line) {
      return line.find("Note On C4 (60) velocity 100, channel 1") != std::string::npos;
    }));
  }
};

QTEST_MAIN(CompareJackTest)
#include "CompareJackTest.moc"
