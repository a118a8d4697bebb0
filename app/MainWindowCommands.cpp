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
  return {model_, [this](const std::string& text) { SetStatus(text); },
          [this](const std::string& text) { soundInfoPage_->CategoryCombo->setCurrentText(ToQString(text)); },
          [this](const std::string& text) { soundInfoPage_->SetDescription(ToQString(text)); }};
}

void MainWindow::ApplySoundLines() {
  // The whole sound goes to the instrument: it holds what the editor shows again.
  editSoundPage_->ShowMayDiffer(false);
  SoundTarget target = ShownSound();
  vexmora::ApplySoundLines(model_.SoundLines, target);
}

void MainWindow::ShowInstrumentSound(const std::vector<uint8_t>& dump) {
  // A dump carries no category: the sound keeps the one shown.
  const RecordSound sound =
      SoundFromDump(dump.data(), dump.size(), model_, FromQString(soundInfoPage_->CategoryCombo->currentText()),
                    filesPage_->InitSoundLines());
  model_.SoundLines = sound.lines;
  editSoundPage_->ShowMayDiffer(false);
  SoundTarget target = ShownSound();
  BeforeManyValues();
  vexmora::ShowSoundLines(model_.SoundLines, target);
  SetStatus("Sound from the instrument");
  NameSound("Sound from the instrument");
  CommandDone("Sound from the instrument");
  midiPage_->ReadStatus->setText(QString::fromStdString(NotReadText(sound.notRead.size())));
}

void MainWindow::ShowInstrumentValue(const std::vector<uint8_t>& change) {
  if (ShowParamChange(change.data(), change.size(), model_)) ManyValuesChanged();
}

void MainWindow::TakeUndoSnapshot(const std::string& name) {
  model_.UndoValues.assign(1, "Head");
  undoItem_->setEnabled(true);
  try {
    vexmora::TakeUndoSnapshot(UndoState{model_.UndoValues, model_.UndoKind}, name, model_.RndGrid, model_.cleangrid,
                              model_.InputGrid);
  } catch (...) {
    // A snapshot that failed half-way is nothing to go back to.
    undoItem_->setEnabled(false);
    throw;
  }
}

void MainWindow::SaveSoundClick() {
  filesPage_->SaveSound(soundInfoPage_->CategoryForFile(), soundInfoPage_->DescriptionForFile());
}

void MainWindow::LoadSoundClick() { filesPage_->LoadSound(); }

void MainWindow::InitSoundClick() { filesPage_->LoadInitSound(); }

void MainWindow::GetSoundClick() { midiPage_->RequestSound(); }

void MainWindow::ImportSysExClick() { filesPage_->ImportSysEx(); }

void MainWindow::ExportSysExClick() {
  filesPage_->ExportSysEx(soundInfoPage_->CategoryForFile(), soundInfoPage_->DescriptionForFile());
}

void MainWindow::LoadRandomClick() { randomPage_->LoadList(); }

void MainWindow::SaveRandomClick() { randomPage_->SaveList(); }

void MainWindow::LoadCleanupClick() { cleanUpPage_->LoadList(); }

void MainWindow::SaveCleanupClick() { cleanUpPage_->SaveList(); }

void MainWindow::AddToCleanUpClick() { cleanUpPage_->AddToCleanUpClick(); }

void MainWindow::UndoClick() {
  BatchContext c{model_, [this](const std::string& text) { SetStatus(text); }};
  BeforeManyValues();
  try {
    UndoLastBatch(UndoState{model_.UndoValues, model_.UndoKind}, c, model_.RndGrid, model_.cleangrid);
  } catch (const ValuesNotRestoredError&) {
    // The undo went through; only the values it names stayed as they were.
    undoItem_->setEnabled(false);
    CommandDone("Undo");
    throw;
  }
  undoItem_->setEnabled(false);
  CommandDone("Undo");
}

}  // namespace vexmora
