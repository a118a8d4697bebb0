#include "SoundInfoPage.h"

#include <QLabel>
#include <algorithm>

namespace vexmora {

namespace {

constexpr int kTypedDescriptionLength = 30;

}  // namespace

const QStringList& SoundInfoPage::Categories() {
  static const QStringList categories = {QStringLiteral("Keyboard"),      QStringLiteral("Organ"),
                                         QStringLiteral("Bell/Mallet"),   QStringLiteral("Strings"),
                                         QStringLiteral("Vocal/Airy"),    QStringLiteral("Brass"),
                                         QStringLiteral("Woodwind/Reed"), QStringLiteral("Guitar/Plucked"),
                                         QStringLiteral("Bass"),          QStringLiteral("Slowsynth"),
                                         QStringLiteral("Fastsynth"),     QStringLiteral("Leadsynth"),
                                         QStringLiteral("Motionsynth"),   QStringLiteral("SE"),
                                         QStringLiteral("Hit/Arpg"),      QStringLiteral("Drums")};
  return categories;
}

SoundInfoPage::SoundInfoPage(QWidget* parent) : QWidget(parent) {
  auto* categoryLabel = new QLabel(QStringLiteral("Category:"), this);
  categoryLabel->setGeometry(16, 16, 80, 20);
  ComboBox1 = new QComboBox(this);
  ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
  ComboBox1->setGeometry(100, 14, 200, 24);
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
  Edit2->setMaxLength(kTypedDescriptionLength);
  connect(Edit2, &QLineEdit::textEdited, this, &SoundInfoPage::Edit2Edited);
}

void SoundInfoPage::SetDescription(const QString& text) {
  // The line edit cuts whatever exceeds its limit, set texts included.
  Edit2->setMaxLength(std::max(kTypedDescriptionLength, static_cast<int>(text.size())));
  Edit2->setText(text);
}

void SoundInfoPage::Edit2Edited(const QString& text) {
  // The limit follows a long text down as typing shortens it, so typing never lengthens it.
  const int limit = std::max(kTypedDescriptionLength, static_cast<int>(text.size()));
  if (limit >= Edit2->maxLength()) return;
  const int cursor = Edit2->cursorPosition();
  Edit2->setMaxLength(limit);  // sends the cursor to the end
  Edit2->setCursorPosition(cursor);
}

}  // namespace vexmora
