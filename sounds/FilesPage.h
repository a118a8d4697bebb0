#pragma once
// The "Files" page: the sound files and sub-folders of one folder, and the buttons "Load",
// ".." and "Delete".

#include <QListWidget>
#include <QPushButton>
#include <QWidget>

#include "SoundBrowser.h"

namespace vexmora {

class FilesPage : public QWidget {
  Q_OBJECT
 public:
  explicit FilesPage(QWidget* parent = nullptr);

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
  SoundBrowser browser_;
};

}  // namespace vexmora
