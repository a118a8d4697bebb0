// The main window's commands: sound files, the lists' files, undo, and the steps that span
// pages (applying a sound, the undo snapshot).
#include "BatchContext.h"
#include "InstrumentSound.h"
#include "ListTables.h"
#include "MainWindow.h"
#include "QtText.h"
#include "SoundFile.h"
#include "Undo.h"

namespace vexmora {

SoundTarget MainWindow::ShownSound() {
  return {model_, [this](const std::string& text) { SetCaption(text); },
          [this](const std::string& text) { TabSheet12_->ComboBox1->setCurrentText(ToQString(text)); },
          [this](const std::string& text) { TabSheet12_->SetDescription(ToQString(text)); }};
}

void MainWindow::ApplySoundLines() {
  SoundTarget target = ShownSound();
  vexmora::ApplySoundLines(model_.SoundLines, target);
}

void MainWindow::ShowInstrumentSound(const std::vector<uint8_t>& dump) {
  // A dump carries no category: the sound keeps the one shown.
  const RecordSound sound =
      SoundFromDump(dump.data(), dump.size(), model_, FromQString(TabSheet12_->ComboBox1->currentText()),
                    Tabsheet9_->InitSoundLines());
  model_.SoundLines = sound.lines;
  SoundTarget target = ShownSound();
  BeforeManyValues();
  vexmora::ShowSoundLines(model_.SoundLines, target);
  SetCaption("Sound from the instrument");
  CommandDone("Sound from the instrument");
  TabSheet10_->ReadStatus->setText(QString::fromStdString(NotReadText(sound.notRead.size())));
}

void MainWindow::ShowInstrumentValue(const std::vector<uint8_t>& change) {
  if (ShowParamChange(change.data(), change.size(), model_)) ManyValuesChanged();
}

void MainWindow::TakeUndoSnapshot(const std::string& name) {
  model_.UndoValues.assign(1, "Head");
  Undo1_->setEnabled(true);
  try {
    vexmora::TakeUndoSnapshot(UndoState{model_.UndoValues, model_.UndoKind}, name, model_.RndGrid, model_.cleangrid,
                              model_.InputGrid);
  } catch (...) {
    // A snapshot that failed half-way is nothing to go back to.
    Undo1_->setEnabled(false);
    throw;
  }
}

void MainWindow::Save1Click() {
  Tabsheet9_->SaveSound(FromQString(TabSheet12_->ComboBox1->currentText()), FromQString(TabSheet12_->Edit2->text()));
}

void MainWindow::Load1Click() { Tabsheet9_->LoadSound(); }

void MainWindow::InitFile1Click() { Tabsheet9_->LoadInitSound(); }

void MainWindow::GetSound1Click() { TabSheet10_->RequestSound(); }

void MainWindow::ImportSysEx1Click() { Tabsheet9_->ImportSysEx(); }

void MainWindow::ExportSysEx1Click() {
  Tabsheet9_->ExportSysEx(FromQString(TabSheet12_->ComboBox1->currentText()), FromQString(TabSheet12_->Edit2->text()));
}

void MainWindow::LoadRndLst1Click() { TabSheet2_->LoadList(); }

void MainWindow::SaveRndLst1Click() { TabSheet2_->SaveList(); }

void MainWindow::LoadCleanup1Click() { TabSheet8_->LoadList(); }

void MainWindow::SaveCleanup1Click() { TabSheet8_->SaveList(); }

void MainWindow::AddToCleanUp1Click() { TabSheet8_->AddToCleanUp1Click(); }

void MainWindow::Undo1Click() {
  BatchContext c{model_, [this](const std::string& text) { SetCaption(text); }};
  BeforeManyValues();
  try {
    UndoLastBatch(UndoState{model_.UndoValues, model_.UndoKind}, c, model_.RndGrid, model_.cleangrid);
  } catch (const ValuesNotRestoredError&) {
    // The undo went through; only the values it names stayed as they were.
    Undo1_->setEnabled(false);
    CommandDone("Undo");
    throw;
  }
  Undo1_->setEnabled(false);
  CommandDone("Undo");
}

}  // namespace vexmora
