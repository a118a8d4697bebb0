#pragma once
// The "Files" page: the list of sound files of one folder and the buttons "..", "Load"
// and "Delete".

#include <QListWidget>
#include <QPushButton>
#include <QWidget>

namespace vexmora {

class FilesPage : public QWidget {
  Q_OBJECT
 public:
  explicit FilesPage(QWidget* parent = nullptr);

  QListWidget* MFileExplorer1;
  QPushButton* UpButton;      // ".."
  QPushButton* LoadButton;    // "Load"
  QPushButton* DeleteButton;  // "Delete"
};

}  // namespace vexmora
