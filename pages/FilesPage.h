#pragma once
// The "Files" page: the sound files and sub-folders of one folder, and the buttons "Load",
// ".." and "Delete". "Load" reads the clicked sound into the model for the window to apply.

#include <QListWidget>
#include <QPushButton>
#include <QWidget>

#include "PageHost.h"
#include "ProgramModel.h"
#include "SoundBrowser.h"

namespace vexmora {

class FilesPage : public QWidget {
  Q_OBJECT
 public:
  FilesPage(ProgramModel& model, PageHost& host, QWidget* parent = nullptr);

  // "Load": the clicked sound file, when it is no folder.
  void LoadClick();
  // The sound commands of the "Files" menu: "Save Sound" with the sound's category and
  // description, "Load Sound", and "Init Sound", which loads the data folder's init.vxf.
  void SaveSound(const std::string& category, const std::string& description);
  void LoadSound();
  void LoadInitSound();
  // The init sound's lines, whose values rows outside a dump take before any sound was loaded;
  // none when it cannot be read.
  std::vector<std::string> InitSoundLines() const;
  // "Import SysEx": the first program dump of a .syx file, applied and sent as a loaded
  // sound. "Export SysEx": the edit table as one program dump on the model's channel.
  void ImportSysEx();
  void ExportSysEx(const std::string& category, const std::string& description);
  // Start-up: the browser and the sound dialogs start in `folder`.
  void StartIn(const std::filesystem::path& folder);

  SoundBrowser& browser() { return browser_; }
  // Shows the browser's entries again after the folder or its contents changed.
  void Refresh();
  void Rescan();
  void GoUp();
  // The list item of an entry, by its name.
  QListWidgetItem* Item(const QString& name) const;

  QListWidget* FileList;
  QPushButton* LoadButton;    // "Load"
  QPushButton* UpButton;      // ".."
  QPushButton* DeleteButton;  // "Delete"

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // Reads a sound file into the model's lines, as far as a load needs, and applies them.
  // `name` names the sound in the history; by default the file's name without its extension.
  void Load(const std::filesystem::path& path, const std::string& name = {});
  // Where the .syx dialogs start: SyxData beside the data folder, or where sounds are.
  std::filesystem::path SyxFolder() const;

  ProgramModel& model_;
  PageHost& host_;
  SoundBrowser browser_;
  std::filesystem::path dialogFolder_;  // where "Load Sound" starts
};

}  // namespace vexmora
