#pragma once
// A help document shown in a window of the program: for desktops without a program for text
// files, and for users who want it there.

#include <QPlainTextEdit>
#include <QPushButton>
#include <QWidget>
#include <filesystem>

namespace vexmora {

class DocumentWindow : public QWidget {
  Q_OBJECT
 public:
  explicit DocumentWindow(QWidget* parent = nullptr);

  // Shows `file` (Windows-1252 text, as the data folder holds it) and brings the window to the
  // front. A file that cannot be read shows nothing: FileOpenError says why.
  void Show(const std::filesystem::path& file);

  QPlainTextEdit* Text = nullptr;
  QPushButton* CloseBtn = nullptr;

 protected:
  void keyPressEvent(QKeyEvent* event) override;
};

}  // namespace vexmora
