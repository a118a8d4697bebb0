// What the instrument refused, on fake ports: the rows are marked on Edit Sound with the tip that
// says what to do, the MIDI page names them and offers the address check, the check's capture
// table marks those refused while it runs, and the marks go when the instrument takes the row
// again or the connection ends.
#include <QtTest>

#include "EditorWindow.h"
#include "ParameterTables.h"
#include "QtText.h"

using namespace vexmora;

namespace {

const QString kTip =
    "The instrument refused this parameter: its address may be wrong. Check or learn it on the MIDI page.";

// Rows 8 (Hold, 014C 0007), 9 (Scale Type, 014F 0000) and 10 (Scale Key, 0150 0000) of the shipped table.
std::vector<uint8_t> Change(uint32_t a, uint32_t value = 0) {
  const ParamChangeBytes m = BuildParamChange(a, a == 0x14C ? 7 : 0, value);
  return {m.begin(), m.end()};
}
const auto kHold = [](uint32_t v = 0) { return Change(0x14C, v); };
const auto kScaleType = [](uint32_t v = 0) { return Change(0x14F, v); };
const auto kScaleKey = [](uint32_t v = 0) { return Change(0x150, v); };

QVariant Mark(GridView* grid, int row, int role) {
  TableModel& model = *grid->tableModel();
  return model.data(model.index(model.ModelRow(row), 0), role);
}

// The refusal's part of an Edit Sound tip: the row's address line follows it there.
QString RefusalTip(GridView* edit, int row) {
  const QString tip = Mark(edit, row, Qt::ToolTipRole).toString();
  const qsizetype address = tip.indexOf(QStringLiteral("Address "));
  return address < 0 ? tip : tip.left(address).chopped(address > 0 ? 1 : 0);
}

}  // namespace

class RefusalsTest : public QObject {
  Q_OBJECT
 private slots:
  void refusedRowsAreMarkedNamedAndClearedAgain() {
    test::EditorWindow e;
    MidiPage& page = *e.w->midiPage();
    GridView* edit = e.w->editSoundPage()->InputGridView;
    QVERIFY(page.RefusalCheckCmd->isHidden());
    QCOMPARE(page.RefusalStatus->text(), QString());

    e.midOut.refusals = {{InstrumentAnswer::LoadError, kHold(1)}, {InstrumentAnswer::FormatError, kScaleType(2)}};
    QTRY_COMPARE(RefusalTip(edit, 8), kTip);
    QCOMPARE(RefusalTip(edit, 9), kTip);
    QCOMPARE(Mark(edit, 9, Qt::ToolTipRole).toString(), kTip + "\nAddress 014F 0000: a guess as shipped (provisional)");
    QVERIFY(!Mark(edit, 8, Qt::DecorationRole).value<QIcon>().isNull());
    QVERIFY(RefusalTip(edit, 10).isEmpty());
    const QString named = "Refused: 9 Scale Type (format error), 8 Hold";
    QCOMPARE(page.RefusalStatus->text(), named);
    QCOMPARE(page.RefusalStatus->toolTip(), named);
    QVERIFY(!page.RefusalCheckCmd->isHidden());

    // Taken now: the row's mark goes; the offer stays for the rest of the connection.
    e.midOut.refusals = {{InstrumentAnswer::Completed, kHold(2)}};
    QTRY_VERIFY(RefusalTip(edit, 8).isEmpty());
    QCOMPARE(page.RefusalStatus->text(), QString("Refused: 9 Scale Type (format error)"));
    QVERIFY(!page.RefusalCheckCmd->isHidden());

    // The offer starts the check, whose capture table marks what is refused while it runs.
    GridView* capture = page.SyxGridView;
    e.dialogs.confirmAnswers.push_back(true);
    QTest::mouseClick(page.RefusalCheckCmd, Qt::LeftButton);
    QVERIFY(page.Addresses->Checking());
    QVERIFY(!page.RefusalCheckCmd->isEnabled());
    QVERIFY(!Mark(capture, 9, Qt::ToolTipRole).isValid());  // refused before the check
    e.midOut.refusals = {{InstrumentAnswer::LoadError, kScaleKey(3)}};
    QTRY_COMPARE(Mark(capture, 10, Qt::ToolTipRole).toString(), kTip);
    QCOMPARE(RefusalTip(edit, 10), kTip);

    // The connection's end clears every mark and the offer.
    QTest::mouseClick(page.ConnectChk, Qt::LeftButton);
    QVERIFY(!page.ConnectChk->isChecked());
    for (int row : {9, 10}) QVERIFY(RefusalTip(edit, row).isEmpty());
    QVERIFY(!Mark(capture, 10, Qt::ToolTipRole).isValid());
    QCOMPARE(page.RefusalStatus->text(), QString());
    QVERIFY(page.RefusalCheckCmd->isHidden());
  }

  void aRefusalOfANewConnectionIsItsOwn() {
    test::EditorWindow e;
    MidiPage& page = *e.w->midiPage();
    GridView* edit = e.w->editSoundPage()->InputGridView;
    e.midOut.refusals = {{InstrumentAnswer::LoadError, kHold()}};
    QTRY_VERIFY(!page.RefusalCheckCmd->isHidden());
    QTest::mouseClick(page.ConnectChk, Qt::LeftButton);
    QTest::mouseClick(page.ConnectChk, Qt::LeftButton);
    QVERIFY(page.ConnectChk->isChecked());
    QVERIFY(RefusalTip(edit, 8).isEmpty());
    QVERIFY(page.RefusalCheckCmd->isHidden());
    // A refused message that addresses no row is named as such, and the check is offered.
    e.midOut.refusals = {{InstrumentAnswer::LoadError, BuildProgramDumpRequest(1)}};
    QTRY_COMPARE(page.RefusalStatus->text(), QString("Refused: 1 message without a parameter row"));
    QVERIFY(!page.RefusalCheckCmd->isHidden());
  }
};

QTEST_MAIN(RefusalsTest)
#include "RefusalsTest.moc"
