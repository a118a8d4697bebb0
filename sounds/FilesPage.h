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
  void button1Click();

  SoundBrowser& browser() { return browser_; }
  // Shows the browser's entries again after the folder or its contents changed.
  void Refresh();
  void Rescan();
  void GoUp();
  // The list item of an entry, by its name.
  QListWidgetItem* Item(const QString& name) const;

  QListWidget* MFileExplorer1;
  QPushButton* button1;  // "Load"
  QPushButton* Button5;  // ".."
  QPushButton* Button6;  // "Delete"

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  ProgramModel& model_;
  PageHost& host_;
  SoundBrowser browser_;
};

}  // namespace vexmora
