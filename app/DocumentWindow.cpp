#include "DocumentWindow.h"

#include <QFontDatabase>
#include <QKeyEvent>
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

void DocumentWindow::keyPressEvent(QKeyEvent* event) {
  // Escape closes it, as it does a dialog; the text passes on the keys it does not use.
  if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
    hide();
    return;
  }
  QWidget::keyPressEvent(event);
}

void DocumentWindow::Show(const std::filesystem::path& file) {
  const std::string bytes = ReadWholeFile(file);
  Text->setPlainText(ToQString(bytes));
  setWindowTitle(ToQString(file.filename()) + QStringLiteral(" - Vexmora Editor"));
  show();
  raise();
  activateWindow();
}

}  // namespace vexmora
