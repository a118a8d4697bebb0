// The Listen page's morph in the window with recording ports: a position sends only the rows
// that differ from the one before, in row order; letting go keeps "Morph N %" so that Back
// returns to the sound before it; keys keep it after a pause; a command starts a new morph; a
// sound file is a second sound, and one that cannot be read is said with its name.
#include <QtTest>

#include "RandomListOn.h"
#include "EditorWindow.h"
#include "SentRows.h"
#include "ParameterTables.h"
#include "RecallRows.h"
#include "SoundFile.h"
#include "SysExBytes.h"
#include "TempDir.h"

using namespace vexmora;
using test::RowsSent;

namespace {

constexpr int kLevel = 21, kOctave = 28, kTune = 30;  // High Level 0..127, Octave an option 0..3, Tune -1200..1200

void Edit(test::EditorWindow& e, int row, int32_t value) {
  ShowRowValue(e.model, row, std::to_string(value));
  SendValue(e.model, row, value);
}

std::string Input(test::EditorWindow& e, int row) { return e.model.InputGrid.Cell(EditCol::Input, row); }

std::vector<std::string> Held(test::EditorWindow& e) {
  return {Input(e, kLevel), Input(e, kOctave), Input(e, kTune)};
}

// The editor holds sound A (Level 20, Octave 1, Tune 200) as edits after the init sound; the
// history entry 1 is sound B (Level 100, Octave 3, Tune -200).
void TwoSounds(test::EditorWindow& e) {
  e.w->initSoundItem()->trigger();
  Edit(e, kLevel, 100);
  Edit(e, kOctave, 3);
  Edit(e, kTune, -200);
  e.w->initSoundItem()->trigger();  // keeps B as "Edits"
  Edit(e, kLevel, 20);
  Edit(e, kOctave, 1);
  Edit(e, kTune, 200);
}

// A drag of the handle through `positions`, let go at the last.
void Drag(MorphPanel& morph, std::initializer_list<int> positions) {
  morph.MorphSlider->setSliderDown(true);
  for (int p : positions) morph.MorphSlider->setValue(p);
  morph.MorphSlider->setSliderDown(false);  // sliderReleased
}

size_t NotesOn(test::EditorWindow& e) {
  return static_cast<size_t>(std::count_if(e.midOut.sent.begin(), e.midOut.sent.end(),
                                           [](const auto& m) { return m.size() == 3 && (m[0] & 0xF0) == 0x90; }));
}

std::string Newest(test::EditorWindow& e) { return e.w->historyPage()->History().Entry(0).name; }

}  // namespace

class MorphPanelTest : public QObject {
  Q_OBJECT
 private slots:
  void aPositionSendsOnlyWhatDiffersAndLettingGoKeepsItForBack() {
    test::EditorWindow e;
    MorphPanel& morph = *e.w->listenPage()->Morph;
    TwoSounds(e);
    QVERIFY(!morph.MorphSlider->isEnabled());  // no second sound yet
    QCOMPARE(morph.EntryCombo->count(), 4);
    QCOMPARE(morph.EntryCombo->itemText(1).endsWith(" Edits"), true);
    morph.ChooseEntry(1);
    QVERIFY(morph.MorphSlider->isEnabled());
    QCOMPARE(morph.EntryCombo->currentIndex(), 1);

    morph.MorphSlider->setSliderDown(true);
    size_t from = e.midOut.sent.size();
    morph.MorphSlider->setValue(50);  // numbers half way, the option switched
    QCOMPARE(RowsSent(e, from), std::vector<int>({kLevel, kOctave, kTune}));
    QCOMPARE(Held(e), std::vector<std::string>({"60", "3", "0"}));
    from = e.midOut.sent.size();
    morph.MorphSlider->setValue(51);  // 60.8 and -4: the option stays
    QCOMPARE(RowsSent(e, from), std::vector<int>({kLevel, kTune}));
    QCOMPARE(Held(e), std::vector<std::string>({"61", "3", "-4"}));
    from = e.midOut.sent.size();
    morph.MorphSlider->setValue(49);  // back below the middle: the first sound's option
    QCOMPARE(RowsSent(e, from), std::vector<int>({kLevel, kOctave, kTune}));
    QCOMPARE(Held(e), std::vector<std::string>({"59", "1", "4"}));
    morph.MorphSlider->setSliderDown(false);

    // The sound before the morph was kept as "Edits", the morph after it, and the chooser follows.
    QCOMPARE(Newest(e), std::string("Morph 49 %"));
    QCOMPARE(e.w->historyPage()->History().Entry(1).name, std::string("Edits"));
    QCOMPARE(morph.EntryCombo->count(), 6);
    QCOMPARE(morph.EntryCombo->currentIndex(), 3);  // still sound B
    from = e.midOut.sent.size();
    e.w->historyPage()->BackClick();
    QCOMPARE(Held(e), std::vector<std::string>({"20", "1", "200"}));
    QCOMPARE(RowsSent(e, from), std::vector<int>({kLevel, kTune}));

    // The recall began a new morph from the sound it put there, at 0 %; the right end is B.
    QCOMPARE(morph.MorphSlider->value(), 0);
    Drag(morph, {100});
    QCOMPARE(Held(e), std::vector<std::string>({"100", "3", "-200"}));
    QCOMPARE(Newest(e), std::string("Morph 100 %"));
    Drag(morph, {0});  // the left end stays from one drag to the next
    QCOMPARE(Held(e), std::vector<std::string>({"20", "1", "200"}));
  }

  void keysMoveItAndKeepItAfterAPauseAndACommandStartsANewMorph() {
    test::EditorWindow e;
    MorphPanel& morph = *e.w->listenPage()->Morph;
    TwoSounds(e);
    QTest::mouseClick(e.w->midiPage()->TestNote->PlayAfterChk, Qt::LeftButton);
    morph.ChooseEntry(1);
    e.w->pages()->setCurrentWidget(e.w->listenPage());
    morph.MorphSlider->setFocus();
    QTRY_VERIFY(morph.MorphSlider->hasFocus());
    const size_t notes = NotesOn(e);
    QTest::keyClick(morph.MorphSlider, Qt::Key_Right);
    QTest::keyClick(morph.MorphSlider, Qt::Key_PageUp);
    QCOMPARE(morph.MorphSlider->value(), 11);
    QCOMPARE(morph.PositionLabel->text(), QString("11 %"));
    QTRY_COMPARE(Newest(e), std::string("Morph 11 %"));
    QTRY_COMPARE(NotesOn(e), notes + 1);  // "Play after each command" plays the kept position

    // An edit while the keys rest: the sound is no longer the position's, and is not named so.
    QTest::keyClick(morph.MorphSlider, Qt::Key_Right);
    Edit(e, kLevel, 77);
    QTest::qWait(MorphPanel::kSettleMs + 300);
    QCOMPARE(Newest(e), std::string("Morph 11 %"));

    // A command elsewhere: the next morph starts from the sound it made.
    const HistoryValues held = SoundValues(e.model.InputGrid);
    test::SwitchOnEveryListEntry(*e.w);
    QTest::mouseClick(e.w->randomPage()->RandomizeListButton, Qt::LeftButton);
    QCOMPARE(morph.MorphSlider->value(), 0);
    const HistoryValues made = SoundValues(e.model.InputGrid);
    QVERIFY(made != held);
    Drag(morph, {40, 0});
    QCOMPARE(SoundValues(e.model.InputGrid), made);
    QCOMPARE(Newest(e), std::string("Morph 0 %"));
  }

  void aSoundFileIsASecondSound() {
    test::EditorWindow e;
    MorphPanel& morph = *e.w->listenPage()->Morph;
    e.w->initSoundItem()->trigger();
    std::vector<std::string> lines = SoundFileLines(e.model.InputGrid, "", "");
    const std::vector<int> rows = SoundLineRows(e.model.InputGrid);
    const size_t line = 1 + static_cast<size_t>(std::find(rows.begin(), rows.end(), kTune) - rows.begin());
    lines[line] = "-1000";
    const std::filesystem::path file = e.dir / "Far Tune.vxf";
    test::WriteBytes(file, SoundFileBytes(lines));
    e.dialogs.openAnswers.push_back(file);
    const size_t entries = e.w->historyPage()->History().Count();
    QTest::mouseClick(morph.SoundFileCmd, Qt::LeftButton);
    QCOMPARE(e.dialogs.errors, std::vector<std::string>{});
    QVERIFY(morph.EndsLabel->text().contains("Far Tune.vxf"));
    QCOMPARE(morph.EntryCombo->currentIndex(), -1);
    QCOMPARE(e.w->historyPage()->History().Count(), entries);  // read, not applied

    const size_t from = e.midOut.sent.size();
    Drag(morph, {100});
    QCOMPARE(RowsSent(e, from), std::vector<int>({kTune}));
    QCOMPARE(Input(e, kTune), std::string("-1000"));
    QCOMPARE(Newest(e), std::string("Morph 100 %"));
  }

  void aFileThatCannotBeReadIsSaidWithItsName_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("why");
    QTest::newRow("missing") << "Gone.vxf" << "does not exist";
    QTest::newRow("a folder") << "Folder.vxf" << "is a folder";
    QTest::newRow("a value outside its range") << "Wide.vxf" << "is outside -1200...1200";
  }
  void aFileThatCannotBeReadIsSaidWithItsName() {
    QFETCH(QString, name);
    QFETCH(QString, why);
    test::EditorWindow e;
    MorphPanel& morph = *e.w->listenPage()->Morph;
    std::filesystem::create_directories(e.dir / "Folder.vxf");
    std::vector<std::string> lines = SoundFileLines(e.model.InputGrid, "", "");
    const std::vector<int> rows = SoundLineRows(e.model.InputGrid);
    lines[1 + static_cast<size_t>(std::find(rows.begin(), rows.end(), kTune) - rows.begin())] = "5000";
    test::WriteBytes(e.dir / "Wide.vxf", SoundFileBytes(lines));
    const std::filesystem::path file = e.dir / name.toStdString();
    e.dialogs.openAnswers.push_back(file);
    const size_t sent = e.midOut.sent.size();
    QTest::mouseClick(morph.SoundFileCmd, Qt::LeftButton);
    QCOMPARE(e.dialogs.errors.size(), size_t(1));
    const std::string& error = e.dialogs.errors.front();
    QVERIFY2(error.find(file.string()) != std::string::npos, error.c_str());
    QVERIFY2(error.find(why.toStdString()) != std::string::npos, error.c_str());
    QVERIFY(!morph.MorphSlider->isEnabled());
    QCOMPARE(e.midOut.sent.size(), sent);
  }
};

QTEST_MAIN(MorphPanelTest)
#include "MorphPanelTest.moc"
