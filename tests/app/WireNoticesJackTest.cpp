// What the stand-in sends that the editor cannot take, end to end through the test run's JACK
// server, on the program's own JACK link and on RtMidi's: messages of other devices left out
// of capture and named, a burst of bad changes counted without a box each, a dump too long to
// assemble and a message that never ends dropped and counted with their size.
#include <QtTest>

#include "IntegerText.h"
#include "JackEditor.h"
#include "JackQuery.h"
#include "ParameterTables.h"
#include "QtText.h"
#include "StandInSession.h"
#include "ValueCodes.h"

using namespace vexmora;

namespace {

constexpr int kWaitMs = 20000;

template <typename Editor>
struct Session : test::StandInSession<Editor> {
  using Base = test::StandInSession<Editor>;
  using Base::Base;
  using Base::editor;
  using Base::model;
  MidiPage& page() { return *editor.w->midiPage(); }
  QString Wire() { return page().WireStatus->toolTip(); }
  // The capture row, there and holding `address`.
  int CaptureRow(const std::string& address) {
    if (page().CurSyxRow > model().SyxGrid.LastRow()) page().AddCmdClick();
    model().SyxGrid.SetCell(DefCol::Address1, page().CurSyxRow, address);
    return page().CurSyxRow;
  }
};

// The first option row and a change of it to one past its High, as "send" types it.
std::string OutOfRangeChange(const ProgramModel& model, int& row) {
  for (row = 1; !IsOptionRow(model.Datagrid, row); ++row) {
  }
  const uint32_t a = static_cast<uint32_t>(ReadHexCell(model.Datagrid.Cell(DefCol::Address1, row)));
  const uint32_t b = static_cast<uint32_t>(ReadHexCell(model.Datagrid.Cell(DefCol::Address2, row)));
  const int32_t high = ReadIntegerCell(model.Datagrid, DefCol::High, row);
  const ParamChangeBytes bytes =
      BuildParamChange(a, b, static_cast<uint32_t>(ReadHexCell(EncodeOption(high + 1))), model.Channel);
  std::string text;
  for (uint8_t byte : bytes) text += QStringLiteral("%1 ").arg(uint(byte), 2, 16, QLatin1Char('0')).toStdString();
  return text;
}

template <typename Editor>
void OtherDevicesAndBadChanges() {
  Session<Editor> s;
  QVERIFY2(s.Connect(), s.standIn.Process().Errors().c_str());
  const int row = s.CaptureRow("014C");
  // Another maker's change and a dump on another channel: left out, named.
  s.standIn.Type("send F0 43 10 4C 41 03 00 12 00 00 00 05 F7");
  QTRY_VERIFY_WITH_TIMEOUT(s.page().CaptureStatus->toolTip().contains("another maker's (ID 43h)"), kWaitMs);
  s.standIn.Type("send F0 42 34 50 40 00 600*11 F7");
  QTRY_VERIFY_WITH_TIMEOUT(s.page().CaptureStatus->toolTip().contains("on channel 5, not the instrument's 1"), kWaitMs);
  QCOMPARE(s.model().SyxGrid.Cell(DefCol::Address1, row), std::string("014C"));
  // A thousand changes out of their row's range: one line counts them, no box.
  int bad = 0;
  s.standIn.Type("send " + OutOfRangeChange(s.model(), bad) + "times 1000");
  QTRY_VERIFY_WITH_TIMEOUT(s.Wire().contains("From the instrument: 1000 not taken, the last: The instrument set"),
                           kWaitMs);
  QVERIFY(s.editor.dialogs.errors.empty());
  // The instrument's own change is still captured.
  s.standIn.Type("set 21 64");
  QTRY_COMPARE_WITH_TIMEOUT(s.model().SyxGrid.Cell(DefCol::Address1, row), std::string("0169"), kWaitMs);
}

template <typename Editor>
void ATooLongDumpSaysItsSize() {
  Session<Editor> s({"--dump-bytes", "1000000"});
  QVERIFY2(s.Connect(), s.standIn.Process().Errors().c_str());
  s.editor.w->getSoundItem()->trigger();
  QTRY_COMPARE_WITH_TIMEOUT(s.editor.dialogs.errors.size(), size_t(1), kWaitMs);
  QCOMPARE(s.editor.dialogs.errors[0], std::string("The instrument sent a message of 1000000 bytes, longer than the "
                                                   "65536 bytes the editor reads; it was dropped."));
  QVERIFY2(s.Wire().contains("1 longer than 65536 bytes dropped (the last had 1000000)"), qPrintable(s.Wire()));
}

}  // namespace

class WireNoticesJackTest : public QObject {
  Q_OBJECT
 private slots:
  void otherDevicesAndBadChangesOnJack() { OtherDevicesAndBadChanges<test::JackEditor>(); }
  void otherDevicesAndBadChangesOnRtMidi() { OtherDevicesAndBadChanges<test::RtMidiEditor>(); }
  void aTooLongDumpSaysItsSizeOnJack() { ATooLongDumpSaysItsSize<test::JackEditor>(); }
  void aTooLongDumpSaysItsSizeOnRtMidi() { ATooLongDumpSaysItsSize<test::RtMidiEditor>(); }

  // A message that never ends is dropped once it passes the limit, counted at once, and what
  // comes after it is taken again.
  void aMessageThatNeverEndsIsDroppedAndCounted() {
    Session<test::JackEditor> s;
    QVERIFY2(s.Connect(), s.standIn.Process().Errors().c_str());
    const int row = s.CaptureRow("");
    s.standIn.Type("send F0 42 30 50 40 00 200000*00");
    QTRY_VERIFY_WITH_TIMEOUT(s.Wire().contains("From the instrument: 1 longer than 65536 bytes dropped (the last had "),
                             kWaitMs);
    s.standIn.Type("set 21 64");
    QTRY_COMPARE_WITH_TIMEOUT(s.model().SyxGrid.Cell(DefCol::Address1, row), std::string("0169"), kWaitMs);
    QVERIFY(s.editor.dialogs.errors.empty());
  }
};

QTEST_MAIN(WireNoticesJackTest)
#include "WireNoticesJackTest.moc"
