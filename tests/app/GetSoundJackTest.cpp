// The editor reads the stand-in's sound through the test run's JACK server: "Get Sound" asks
// for it, and while following, the programs and front-panel changes of the stand-in show in
// the edit table by themselves. Nothing goes back to the instrument but the request.
#include <QtTest>

#include "IntegerText.h"
#include "JackEditor.h"
#include "ParameterTables.h"
#include "RecordSound.h"
#include "StandIn.h"
#include "StandInSession.h"

using namespace vexmora;
using namespace std::chrono_literals;

namespace {

constexpr int kWaitMs = 20000;

// The stand-in's own core on the same data: what its edit buffer holds after the same commands.
StandIn LocalStandIn() {
  return StandIn(LoadStandInSetup(std::filesystem::path(VEXMORA_DATA_DIR) / "Data", std::nullopt, std::nullopt), {});
}

// The editor on the stand-in's ports, connected.
struct Session : test::StandInSession<> {
  using StandInSession::StandInSession;
  std::string Input(int r) { return model().InputGrid.Cell(EditCol::Input, r); }
  // Sets a row on the stand-in's front panel, by its number; returns the command.
  std::string Set(int r, int32_t value) {
    const std::string command = "set " + model().Datagrid.Cell(DefCol::Nr, r) + " " + std::to_string(value);
    standIn.Type(command);
    return command;
  }
  // Whether every row the dump carries shows the value the stand-in holds.
  bool ShowsTheStandInsValues(const StandIn& local) {
    const RecordLayout& layout = LayoutOf(model());
    for (const RecordField& f : layout.fields)
      if (f.InRecord() && Input(f.row) != std::to_string(*local.Value(f.row))) return false;
    return true;
  }
  // The capture table's row takes each front-panel change: emptied, it shows when the next
  // one has arrived, and with it everything the stand-in sent before.
  void ClearCapture() {
    MidiPage& midi = *editor.w->midiPage();
    if (midi.CurSyxRow > model().SyxGrid.LastRow()) midi.AddCmdClick();
    model().SyxGrid.SetCell(DefCol::Address1, midi.CurSyxRow, "");
  }
  bool Captured() { return !model().SyxGrid.Cell(DefCol::Address1, editor.w->midiPage()->CurSyxRow).empty(); }
  QString Status() { return editor.w->StatusText(); }
};

// The first row of the record of a type, with a range that reaches below 0 for a scalar.
int RowInRecord(ProgramModel& model, bool option) {
  const RecordLayout& layout = LayoutOf(model);
  for (const RecordField& f : layout.fields) {
    if (!f.InRecord()) continue;
    if (option ? IsOptionRow(model.Datagrid, f.row) && ReadIntegerCell(model.Datagrid, DefCol::High, f.row) > 1
               : IsScalarRow(model.Datagrid, f.row) && ReadIntegerCell(model.Datagrid, DefCol::Low, f.row) < 0)
      return f.row;
  }
  return 0;
}

}  // namespace

class GetSoundJackTest : public QObject {
  Q_OBJECT
 private slots:
  void getSoundShowsWhatTheFrontPanelChangedWhileNotFollowing() {
    Session s;
    QVERIFY2(s.Connect(), s.standIn.Process().Errors().c_str());
    QTest::mouseClick(s.editor.w->midiPage()->FollowChk, Qt::LeftButton);
    QVERIFY(!s.editor.w->midiPage()->Following());
    const int option = RowInRecord(s.model(), true), scalar = RowInRecord(s.model(), false);
    QVERIFY(option > 0 && scalar > 0);
    const int32_t optionValue = ReadIntegerCell(s.model().Datagrid, DefCol::High, option);
    const int32_t scalarValue = ReadIntegerCell(s.model().Datagrid, DefCol::Low, scalar);
    const Table before = s.model().InputGrid;

    StandIn local = LocalStandIn();
    s.standIn.Type("program 9");
    local.FrontPanel("program 9");
    for (const auto& [r, value] : {std::pair{option, optionValue}, std::pair{scalar, scalarValue}}) {
      s.ClearCapture();
      local.FrontPanel(s.Set(r, value));
      QTRY_VERIFY_WITH_TIMEOUT(s.Captured(), kWaitMs);
    }
    // The program's dump and both changes came, in that order, and the editor took none of them.
    for (int r = 1; r <= ParameterCount(s.model().Datagrid); ++r) QCOMPARE(s.Input(r), before.Cell(EditCol::Input, r));

    s.editor.w->getSoundItem()->trigger();
    QTRY_COMPARE_WITH_TIMEOUT(s.Status(), QString("Sound from the instrument"), kWaitMs);
    QVERIFY(s.ShowsTheStandInsValues(local));
    QCOMPARE(s.Input(option), std::to_string(optionValue));
    QCOMPARE(s.Input(scalar), std::to_string(scalarValue));
    QCOMPARE(s.model().RndGrid.Cell(RndCol::Inp, scalar), std::to_string(scalarValue));
    QCOMPARE(s.model().InputGrid.Cell(EditCol::Selected, option),
             OptionName(s.model().Datagrid, s.model().OptGrid, option, optionValue));
    QCOMPARE(s.editor.w->soundInfoPage()->DescriptionEdit->text(), QString("Program 009"));
    QVERIFY(s.editor.dialogs.errors.empty());
    // The request alone went out.
    QCOMPARE(s.editor.link.output.Stats().sent, uint64_t(1));
    QVERIFY(s.standIn.WaitForReceived(1, 20s));
    QCOMPARE(s.standIn.ReceivedCount(), size_t(1));
    QVERIFY(s.standIn.Process().WaitForLineStarting("<- F0 42 30 50 10 00 F7", 20s));
  }

  void followsTheStandInsProgramsAndFrontPanel() {
    Session s;
    QVERIFY2(s.Connect(), s.standIn.Process().Errors().c_str());
    QVERIFY(s.editor.w->midiPage()->Following());
    StandIn local = LocalStandIn();
    s.standIn.Type("program 7");
    local.FrontPanel("program 7");
    QTRY_COMPARE_WITH_TIMEOUT(s.editor.w->soundInfoPage()->DescriptionEdit->text(), QString("Program 007"), kWaitMs);
    QCOMPARE(s.Status(), QString("Sound from the instrument"));
    QVERIFY(s.ShowsTheStandInsValues(local));

    const int scalar = RowInRecord(s.model(), false);
    const int32_t value = ReadIntegerCell(s.model().Datagrid, DefCol::Low, scalar);
    s.Set(scalar, value);
    QTRY_COMPARE_WITH_TIMEOUT(s.Input(scalar), std::to_string(value), kWaitMs);
    QCOMPARE(s.model().InputGrid.Cell(EditCol::Selected, scalar), std::to_string(value));
    QCOMPARE(s.model().RndGrid.Cell(RndCol::Inp, scalar), std::to_string(value));
    QVERIFY(s.editor.dialogs.errors.empty());
    QCOMPARE(s.editor.link.output.Stats().sent, uint64_t(0));
    QCOMPARE(s.standIn.ReceivedCount(), size_t(0));
  }

  void aSoundThatNeverComesIsAnErrorAndChangesNothing() {
    Session s({"--no-answers"});
    QVERIFY2(s.Connect(), s.standIn.Process().Errors().c_str());
    s.standIn.Type("program 3");  // changes the stand-in's sound, whose dump is no answer
    QTRY_COMPARE_WITH_TIMEOUT(s.editor.w->soundInfoPage()->DescriptionEdit->text(), QString("Program 003"), kWaitMs);
    const Table following = s.model().InputGrid;

    s.editor.w->getSoundItem()->trigger();
    QVERIFY(s.standIn.WaitForReceived(1, 20s));
    QTRY_COMPARE_WITH_TIMEOUT(s.editor.dialogs.errors.size(), size_t(1), kWaitMs);
    QCOMPARE(s.editor.dialogs.errors[0],
             std::string("The instrument did not send its sound within 2 seconds. Is its MIDI Out connected, and "
                         "is it on channel 1?"));
    for (int r = 1; r <= ParameterCount(s.model().Datagrid); ++r)
      QCOMPARE(s.Input(r), following.Cell(EditCol::Input, r));
  }

  // A dump cut short on its way (the stand-in sends 300 of its 625 bytes) is named and read
  // as nothing: in a box when asked for, counted on the MIDI page when sent from the front panel.
  void aTruncatedDumpIsAnErrorAndChangesNothing() {
    Session s({"--dump-bytes", "300"});
    QVERIFY2(s.Connect(), s.standIn.Process().Errors().c_str());
    const Table before = s.model().InputGrid;
    s.editor.w->getSoundItem()->trigger();
    QTRY_COMPARE_WITH_TIMEOUT(s.editor.dialogs.errors.size(), size_t(1), kWaitMs);
    QVERIFY2(s.editor.dialogs.errors[0].find("300 bytes, not 625") != std::string::npos,
             s.editor.dialogs.errors[0].c_str());
    s.standIn.Type("program 4");
    QTRY_VERIFY_WITH_TIMEOUT(s.editor.w->midiPage()->WireStatus->toolTip().startsWith(
                                 "From the instrument: 2 not taken, the last: The instrument's program dump has 300 "
                                 "bytes, not 625."),
                             kWaitMs);
    QCOMPARE(s.editor.dialogs.errors.size(), size_t(1));
    for (int r = 1; r <= ParameterCount(s.model().Datagrid); ++r) QCOMPARE(s.Input(r), before.Cell(EditCol::Input, r));
    QVERIFY(s.Status() != QString("Sound from the instrument"));
  }
};

QTEST_MAIN(GetSoundJackTest)
#include "GetSoundJackTest.moc"
