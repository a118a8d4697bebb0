// Takes the README's picture of each page: the editor on a copy of the shipped data, connected
// to a stand-in port, with a little in each list. Usage: vexmora_screenshots DATA_DIR OUT_DIR [WxH]
// With a size, the window is made that large and only the pages are taken.
#include <QApplication>
#include <QTimer>

#include "EditorWindow.h"
#include "LearnTable.h"
#include "ListTables.h"
#include "MainWindow.h"
#include "ParameterTables.h"
#include "ProgramDump.h"
#include "QtDialogs.h"
#include "SponsorWindow.h"

using namespace vexmora;

// A few sounds and a folder for the Files page to list.
void AddSounds(const std::filesystem::path& dir) {
  for (const char* name : {"Warm Pad.vxf", "Bright Lead.vxf", "Init copy.vxf"})
    std::filesystem::copy(dir / "Data" / "init.vxf", dir / "mySounds" / name);
  std::filesystem::create_directories(dir / "mySounds" / "Basses");
}

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  if (argc != 3 && argc != 4) return 2;
  const QString out = QString::fromLocal8Bit(argv[2]);
  QSize size;
  if (argc == 4) {
    const QStringList wh = QString::fromLatin1(argv[3]).split(QLatin1Char('x'));
    if (wh.size() != 2) return 2;
    size = QSize(wh[0].toInt(), wh[1].toInt());
  }
  const std::vector<std::string> inputs = {"USB MIDI Interface:port 1", "Triton:MIDI Out"};
  const std::vector<std::string> outputs = {"USB MIDI Interface:port 1", "Triton:MIDI In"};
  QtDialogs dialogs;
  test::EditorWindow editor(test::WindowSetup{.data = argv[1],
                                              .prepare = AddSounds,
                                              .inputs = inputs,
                                              .outputs = outputs,
                                              .dialogs = &dialogs,
                                              .openDocument = DesktopDocumentOpener(),
                                              .fakeInquiry = true,
                                              .activate = false,
                                              .connect = false});
  MainWindow& w = *editor.w;
  test::FakeMidiInput& in = editor.midIn;
  test::FakeMidiOutput& out_ = editor.midOut;
  test::FakeDeviceInquiry& inquiry = editor.inquiry;
  // The stand-in instrument's answer to the device inquiry, on its entry: marked and chosen.
  inquiry.Answer({{"Triton", {1, {0x01, 0x05, 0x00, 0x00}}}});
  QApplication::processEvents();
  w.midiPage()->ConnectChk->click();
  w.initSoundItem()->trigger();
  w.filesPage()->Rescan();

  // Edit Sound: the amp envelopes of a sound with some shape, one envelope row selected.
  const std::pair<int, int> amp[] = {{398, 0},  {399, 99}, {400, 70}, {401, 55}, {403, 8},  {404, 40},
                                     {405, 60}, {406, 45}, {461, 20}, {462, 80}, {463, 60}, {464, 40},
                                     {466, 30}, {467, 30}, {468, 50}, {469, 70}};
  for (auto [row, value] : amp) {
    w.model().InputGrid.SetCell(EditCol::Input, row, std::to_string(value));
    w.model().InputGrid.SetCell(EditCol::Selected, row, std::to_string(value));
  }

  // Random: the filter categories on; CleanUp: two entries; MIDI: a few captured rows.
  w.randomPage()->Box(8)->setChecked(true);
  w.randomPage()->CategoryBoxMouseUp(8);
  w.randomPage()->CategoryTabs->setCurrentIndex(2);
  for (int row : {21, 26, 225}) {
    w.editSoundPage()->editor()->CurParamRow = row;
    w.AddToCleanUpClick();
  }
  for (int i = 0; i < 3; ++i) w.midiPage()->AddCmdClick();
  const std::vector<uint8_t> change = {0xF0, 0x42, 0x30, 0x50, 0x41, 0x03, 0x01, 0x4C, 0x00, 0x00, 0x00, 0x01, 0xF7};
  in.Receive(change);
  // History: a few rolls after the init sound, one of them starred and named.
  w.randomPage()->RandomizeListButton->click();
  w.randomPage()->ChanceButton->click();
  w.randomPage()->ChanceButton->click();
  w.historyPage()->HistoryList->setCurrentRow(1);
  w.historyPage()->StarClick();
  w.historyPage()->NameEdit->setText(QStringLiteral("Warm variation"));
  w.historyPage()->RenameClick();
  // Listen: a round of variations with the second one sounding, and the morph's second sound chosen.
  w.randomPage()->RandomizeListButton->click();
  ListenPage& listen = *w.listenPage();
  listen.Variations->SeedEdit->setText(QStringLiteral("2026"));
  listen.Variations->SeedEdit->setModified(true);  // as typed
  listen.Variations->VariationsClick();
  listen.Variations->PlayVariant(2);
  emit listen.Morph->EntryCombo->activated(2);  // as chosen
  w.soundInfoPage()->DescriptionEdit->setText("Soft pad with a slow attack");
  w.soundInfoPage()->CategoryCombo->setCurrentText("Slowsynth");

  // The envelope row chosen last: adding to the clean-up list above made other rows current.
  GridView* grid = w.editSoundPage()->InputGridView;
  grid->setCurrentIndex(grid->model()->index(398, EditCol::Input));
  grid->SetTopRow(396);
  w.editSoundPage()->DatTree->expandItem(w.editSoundPage()->DatTree->topLevelItem(3));
  if (size.isValid()) w.resize(size);
  QTimer::singleShot(800, [&] {
    const char* names[] = {"files", "sound-info", "edit-sound", "random", "cleanup", "midi", "history", "listen"};
    for (int i = 0; i < 8; ++i) {
      w.pages()->setCurrentIndex(i);
      QApplication::processEvents();
      w.grab().save(out + "/" + names[i] + ".png");
    }
    if (size.isValid()) {
      app.quit();
      return;
    }
    // Learning Filter1: the instrument has sent the sound, and the first row waits for its move.
    MidiPage& midi = *w.midiPage();
    w.model().SyxGrid = StartLearnTable(w.model().Datagrid);
    midi.Addresses->LearnScope->setCurrentIndex(midi.Addresses->LearnScope->findData(165));
    midi.Addresses->LearnCmdClick();
    in.Receive(BuildProgramDump(ProgramRecord{}, kFirstChannel));
    QApplication::processEvents();
    w.pages()->setCurrentWidget(&midi);
    w.grab().save(out + "/learning.png");
    midi.Addresses->LearnCmdClick();
    // A load on its way to the instrument: the status line and the bar beside the menus count it.
    out_.waiting = 245;
    w.pages()->setCurrentWidget(w.editSoundPage());
    QTimer::singleShot(300, [&] {
      w.grab().save(out + "/sending.png");
      out_.waiting = 0;
      // Disconnected: the pages that need the instrument say so.
      w.midiPage()->ConnectChk->click();
      QApplication::processEvents();
      w.grab().save(out + "/not-connected.png");
      // The help in the program's own window, as where the desktop has no program for text.
      if (!w.showInProgramItem()->isChecked()) w.showInProgramItem()->trigger();
      w.helpItem()->trigger();
      QApplication::processEvents();
      w.Document()->grab().save(out + "/help.png");
      w.showInProgramItem()->trigger();
      SponsorWindow sponsor;
      sponsor.grab().save(out + "/sponsor.png");
      app.quit();
    });
  });
  return app.exec();
}
