// What the MIDI input brings that the editor cannot take, on the window with fake ports: named
// on the MIDI page, counted, said once a turn of the event loop, never a box for each message.
#include <QtTest>

#include "EditorWindow.h"
#include "IntegerText.h"
#include "ProgramDump.h"
#include "QtText.h"
#include "SysExBytes.h"
#include "ValueCodes.h"

using namespace vexmora;

namespace {

using Bytes = std::vector<uint8_t>;

struct Window : test::EditorWindow {
  MidiPage& page() { return *w->midiPage(); }
  // The full text of a status line: the line itself may be cut to its width.
  QString Whole(QLabel* line) { return line->toolTip(); }
  // The first option row, and a change from the instrument of its value `value`.
  int OptionRow() {
    for (int r = 1; r <= ParameterCount(model.Datagrid); ++r)
      if (IsOptionRow(model.Datagrid, r)) return r;
    return 0;
  }
  Bytes ChangeOf(int r, int32_t value) {
    const uint32_t a = static_cast<uint32_t>(ReadHexCell(model.Datagrid.Cell(DefCol::Address1, r)));
    const uint32_t b = static_cast<uint32_t>(ReadHexCell(model.Datagrid.Cell(DefCol::Address2, r)));
    const ParamChangeBytes bytes =
        BuildParamChange(a, b, static_cast<uint32_t>(ReadHexCell(EncodeOption(value))), model.Channel);
    return {bytes.begin(), bytes.end()};
  }
};

}  // namespace

class WireNoticesTest : public QObject {
  Q_OBJECT
 private slots:
  // A thousand changes outside their row's range: one line with the count and the last, no box.
  void outOfRangeChangesAreCountedNotBoxedEach() {
    Window e;
    const int r = e.OptionRow();
    const int32_t high = ReadIntegerCell(e.model.Datagrid, DefCol::High, r);
    const std::string before = e.model.InputGrid.Cell(EditCol::Input, r);
    for (int i = 0; i < 1000; ++i) e.midIn.Receive(e.ChangeOf(r, high + 1));
    QTRY_VERIFY(e.midIn.events.empty());
    QVERIFY(e.dialogs.errors.empty());
    QCOMPARE(e.Whole(e.page().WireStatus),
             QString("From the instrument: 1000 not taken, the last: The instrument set %1 (row %2) to %3, outside "
                     "%4...%5.")
                 .arg(ToQString(e.model.Datagrid.Cell(DefCol::Name, r)))
                 .arg(r)
                 .arg(high + 1)
                 .arg(ToQString(e.model.Datagrid.Cell(DefCol::Low, r)))
                 .arg(high));
    QCOMPARE(e.model.InputGrid.Cell(EditCol::Input, r), before);
    // A good change is still taken; a new connection starts without the count.
    e.midIn.Receive(e.ChangeOf(r, high));
    QTRY_COMPARE(e.model.InputGrid.Cell(EditCol::Input, r), std::to_string(high));
    e.ClickConnect();
    e.ClickConnect();
    QVERIFY(e.midOut.IsOpen());
    QCOMPARE(e.page().WireStatus->text(), QString());
  }

  // Dumps that cannot be read while following are counted; one that "Get Sound" asked for
  // answers the command in a box as well.
  void brokenDumpsWhileFollowingAreCounted() {
    Window e;
    Bytes cut = BuildProgramDump(ProgramRecord{}, e.model.Channel);
    cut.resize(300);
    cut.back() = kSysExEnd;
    for (int i = 0; i < 3; ++i) e.midIn.Receive(cut);
    QTRY_VERIFY(e.midIn.events.empty());
    QVERIFY(e.dialogs.errors.empty());
    QCOMPARE(
        e.Whole(e.page().WireStatus),
        QString("From the instrument: 3 not taken, the last: The instrument's program dump has 300 bytes, not 625."));
    e.w->getSoundItem()->trigger();
    e.midIn.Receive(cut);
    QTRY_COMPARE(e.dialogs.errors.size(), size_t(1));
    QVERIFY(e.Whole(e.page().WireStatus).startsWith("From the instrument: 4 not taken"));
  }

  // What the input dropped shows per connection, with the size of the last message too long.
  void theInputsLossesShowOnThePage() {
    Window e;
    QCOMPARE(e.page().WireStatus->text(), QString());
    // The page looks at the ports while connected.
    e.midIn.losses = {5, 0, 0};
    QTRY_COMPARE(e.Whole(e.page().WireStatus), QString("From the instrument: 5 dropped as the input fell behind"));
    e.midIn.losses = {5, 2, 1000000};
    QTRY_COMPARE(e.Whole(e.page().WireStatus),
                 QString("From the instrument: 5 dropped as the input fell behind; 2 longer than 65536 bytes dropped "
                         "(the last had 1000000)"));
    // "Get Sound" whose dump was dropped as too long says its size, not that nothing came.
    e.w->getSoundItem()->trigger();
    e.midIn.losses = {5, 3, 1048576};
    QTRY_COMPARE_WITH_TIMEOUT(e.dialogs.errors.size(), size_t(1), 5000);
    QCOMPARE(e.dialogs.errors[0], std::string("The instrument sent a message of 1048576 bytes, longer than the 65536 "
                                              "bytes the editor reads; it was dropped."));
    // The next connection counts from its start.
    e.ClickConnect();
    e.ClickConnect();
    QCOMPARE(e.page().WireStatus->text(), QString());
  }

  // Capture takes the instrument's parameter changes only and names what it leaves out.
  void captureLeavesOutWhatIsNotTheInstrumentsChange() {
    Window e;
    MidiPage& page = e.page();
    if (page.CurSyxRow > e.model.SyxGrid.LastRow()) page.AddCmdClick();
    const int row = page.CurSyxRow;
    e.model.SyxGrid.SetCell(DefCol::Address1, row, "014C");
    Bytes huge(1 << 20, 0x11);
    huge.front() = 0xF0;
    huge.back() = 0xF7;
    e.midIn.Receive({0xF0, 0x43, 0x10, 0x4C, 0x41, 0x03, 0x00, 0x12, 0x00, 0x00, 0x00, 0x05, 0xF7});
    QTRY_VERIFY(e.midIn.events.empty());
    QCOMPARE(e.Whole(page.CaptureStatus),
             QString("Left out: F0 43 10 4C 41 03 ... (13 bytes): another maker's (ID 43h)"));
    e.midIn.Receive(huge);
    QTRY_VERIFY(e.midIn.events.empty());
    QCOMPARE(e.Whole(page.CaptureStatus),
             QString("Left out: F0 11 11 11 11 11 ... (1048576 bytes): another maker's (ID 11h); 2 left out so far"));
    QCOMPARE(e.model.SyxGrid.Cell(DefCol::Address1, row), std::string("014C"));
    // The instrument's answers are no news; its change is taken.
    e.midIn.Receive(BuildAnswer(InstrumentAnswer::Completed, e.model.Channel));
    const ParamChangeBytes change = BuildParamChange(0x0012, 0, 5, e.model.Channel);
    e.midIn.Receive(Bytes(change.begin(), change.end()));
    QTRY_COMPARE(e.model.SyxGrid.Cell(DefCol::Address1, row), std::string("0012"));
    QVERIFY(e.Whole(page.CaptureStatus).endsWith("2 left out so far"));
    QVERIFY(e.dialogs.errors.empty());
  }

  // A flood waiting is taken kInputBatch messages a turn of the event loop, in the order it
  // came, with one "Left out" notice a turn for the last of the batch.
  void aFloodIsTakenABatchATurnWithOneNoticeATurn() {
    Window e;
    QLabel& line = *e.page().CaptureStatus;
    QStringList notices;
    struct Notices : QObject {
      QStringList& seen;
      explicit Notices(QStringList& s) : seen(s) {}
      bool eventFilter(QObject* o, QEvent* ev) override {
        if (ev->type() == QEvent::ToolTipChange) seen << static_cast<QWidget*>(o)->toolTip();
        return false;
      }
    } filter(notices);
    line.installEventFilter(&filter);
    // Another maker's messages, numbered in their third and fourth bytes; the port notifies
    // once for all that wait, as the real ports do.
    const auto message = [](int i) {
      return Bytes{0xF0, 0x43, uint8_t(i >> 7), uint8_t(i & 0x7F), 0x41, 0x03, 0x00,
                   0x12, 0x00, 0x00, 0x00, 0x05, 0xF7};
    };
    for (int i = 0; i < 999; ++i) e.midIn.events.push_back(MidiEvent{.status = 0xF0, .bytes = message(i)});
    e.midIn.Receive(message(999));
    const auto hex = [](int byte) { return QString::number(byte, 16).toUpper().rightJustified(2, QLatin1Char('0')); };
    const auto notice = [&](int i, int count) {
      return QStringLiteral("Left out: F0 43 %1 %2 41 03 ... (13 bytes): another maker's (ID 43h); %3 left out so far")
          .arg(hex(i >> 7), hex(i & 0x7F))
          .arg(count);
    };
    QCoreApplication::sendPostedEvents(&e.page(), QEvent::MetaCall);  // one turn
    QCOMPARE(e.midIn.events.size(), size_t(1000 - MidiPage::kInputBatch));
    QCOMPARE(notices, QStringList{notice(255, 256)});
    QTRY_VERIFY(e.midIn.events.empty());
    QCOMPARE(notices, QStringList({notice(255, 256), notice(511, 512), notice(767, 768), notice(999, 1000)}));
  }
};

QTEST_MAIN(WireNoticesTest)
#include "WireNoticesTest.moc"
