/*
 * Builds a page with an editable category box, filled from one fixed list, above a length-limited
 * text line; the page is the Qt parent of its widgets and so frees them.
 */
#include "SoundInfoPage.h"

#include <QLabel>

namespace vexmora {

// The list is built on the first call and shared afterwards, so the returned reference stays valid
// between calls.
const QStringList& SoundInfoPage::Categories() {
  static const QStringList categories = {
      QStringLiteral("Keyboard"),   QStringLiteral("Organ"),         QStringLiteral("Bell/Mallet"),
      QStringLiteral("Strings"),    QStringLiteral("Vocal/Airy"),    QStringLiteral("Brass"),
      QStringLiteral("Woodwind/Reed"), QStringLiteral("Guitar/Plucked"), QStringLiteral("Bass"),
      QStringLiteral("Slowsynth"),  QStringLiteral("Fastsynth"),     QStringLiteral("Leadsynth"),
      QStringLiteral("Motionsynth"), QStringLiteral("SE"),           QStringLiteral("Hit/Arpg"),
      QStringLiteral("Drums")};
  return categories;
}

SoundInfoPage::SoundInfoPage(QWidget* parent) : QWidget(parent) {
  auto* categoryLabel = new QLabel(QStringLiteral("Category:"), this);
  categoryLabel->setGeometry(16, 16, 80, 20);
  ComboBox1 = new QComboBox(this);
  ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
  ComboBox1->setGeometry(100, 14, 200, 24);
  // Only an editable box takes text outside the list; otherwise setCurrentText would ignore a
  // category that matches no entry.
  ComboBox1->setEditable(true);
  // A typed category is the sound's text as it stands; it does not join the list.
  ComboBox1->setInsertPolicy(QComboBox::NoInsert);
  ComboBox1->addItems(Categories());
  ComboBox1->setCurrentText(QStringLiteral("Keyboard"));

  auto* aboutLabel = new QLabel(QStringLiteral("About:"), this);
  aboutLabel->setGeometry(16, 52, 80, 20);
  Edit2 = new QLineEdit(this);
  Edit2->setObjectName(QStringLiteral("Edit2"));
  Edit2->setGeometry(100, 50, 300, 24);
  // Text set by code is cut as well as typed text: of 31 characters, the first 30 stay.
  Edit2->setMaxLength(30);
}

}  // namespace vexmora
