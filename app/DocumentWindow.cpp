#include "DocumentWindow.h"

#include <QFontDatabase>
#include <QVBoxLayout>

#include "Errors.h"
#include "FileIo.h"
#include "QtText.h"

namespace vexmora {

DocumentWindow::DocumentWindow(QWidget* parent) : QWidget(parent, Qt::Window) {
  setObjectName(QStringLiteral("DocumentWindow"));
  resize(760, 560);
  auto* layout = new QVBoxLayout(this);
  Text = new QPlainTextEdit(this);
  Text->setObjectName(QStringLiteral("Text"));
  Text->setReadOnly(true);
  // The documents are laid out in columns of plain text.
  Text->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
  Text->setLineWrapMode(QPlainTextEdit::NoWrap);
  layout->addWidget(Text);
  CloseBtn = new QPushButton(QStringLiteral("Close"), this);
  CloseBtn->setObjectName(QStringLiteral("CloseBtn"));
  layout->addWidget(CloseBtn, 0, Qt::AlignRight);
  connect(CloseBtn, &QPushButton::clicked, this, &QWidget::hide);
}

bool DocumentWindow::Show(const std::filesystem::path& file) {
  std::string bytes;
  try {
    bytes = ReadWholeFile(file);
  } catch (const Error&) {
    return false;
  }
  Text->setPlainText(ToQString(bytes));
  setWindowTitle(ToQString(file.filename()) + QStringLiteral(" - Vexmora Editor"));
  show();
  raise();
  activateWindow();
  return true;
}

}  // namespace vexmora
