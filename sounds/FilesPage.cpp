/*
 * Builds the page's list and, in a column to its right, its three buttons, at fixed positions
 * without a layout, so they stay put when the page is resized. The page is their parent and
 * deletes them with itself.
 */
#include "FilesPage.h"

#include "Look.h"

namespace vexmora {

FilesPage::FilesPage(QWidget* parent) : QWidget(parent) {
  MFileExplorer1 = new QListWidget(this);
  MFileExplorer1->setObjectName(QStringLiteral("MFileExplorer1"));
  MFileExplorer1->setGeometry(8, 8, 353, 433);

  UpButton = new QPushButton(QStringLiteral(".."), this);
  UpButton->setObjectName(QStringLiteral("UpButton"));
  UpButton->setGeometry(368, 8, 75, 25);
  LoadButton = new QPushButton(QStringLiteral("Load"), this);
  LoadButton->setObjectName(QStringLiteral("LoadButton"));
  LoadButton->setGeometry(368, 40, 75, 25);
  DeleteButton = new QPushButton(QStringLiteral("Delete"), this);
  DeleteButton->setObjectName(QStringLiteral("DeleteButton"));
  DeleteButton->setGeometry(368, 72, 75, 25);
}

}  // namespace vexmora
