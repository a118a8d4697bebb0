#include "SoundInfoPage.h"

#include <QLabel>
#include <algorithm>

#include "CodePageValidator.h"
#include "QtText.h"

namespace vexmora {

namespace {

constexpr int kTypedDescriptionLength = 30;
const QString kPlace = QStringLiteral("a sound file");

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
  CategoryCombo = new QComboBox(this);
  CategoryCombo->setObjectName(QStringLiteral("CategoryCombo"));
  CategoryCombo->setGeometry(100, 14, 200, 24);
  CategoryCombo->setEditable(true);
  // A typed category is the sound's text as it stands; it does not join the list.
  CategoryCombo->setInsertPolicy(QComboBox::NoInsert);
  CategoryCombo->addItems(Categories());
  CategoryCombo->setCurrentText(QStringLiteral("Keyboard"));

  auto* aboutLabel = new QLabel(QStringLiteral("About:"), this);
  aboutLabel->setGeometry(16, 52, 80, 20);
  DescriptionEdit = new QLineEdit(this);
  DescriptionEdit->setObjectName(QStringLiteral("DescriptionEdit"));
  DescriptionEdit->setGeometry(100, 50, 300, 24);
  DescriptionEdit->setMaxLength(kTypedDescriptionLength);
  connect(DescriptionEdit, &QLineEdit::textEdited, this, &SoundInfoPage::DescriptionEdited);
  new CodePageValidator(kPlace, DescriptionEdit);
  new CodePageValidator(kPlace, CategoryCombo->lineEdit());
}

void SoundInfoPage::SetDescription(const QString& text) {
  // The line edit cuts whatever exceeds its limit, set texts included.
  DescriptionEdit->setMaxLength(std::max(kTypedDescriptionLength, static_cast<int>(text.size())));
  DescriptionEdit->setText(text);
}

std::string SoundInfoPage::CategoryForFile() const {
  return FromQStringForFile(CategoryCombo->currentText(), QStringLiteral("the category"), kPlace);
}

std::string SoundInfoPage::DescriptionForFile() const {
  return FromQStringForFile(DescriptionEdit->text(), QStringLiteral("the description"), kPlace);
}

void SoundInfoPage::DescriptionEdited(const QString& text) {
  // The limit follows a long text down as typing shortens it, so typing never lengthens it.
  const int limit = std::max(kTypedDescriptionLength, static_cast<int>(text.size()));
  if (limit >= DescriptionEdit->maxLength()) return;
  const int cursor = DescriptionEdit->cursorPosition();
  DescriptionEdit->setMaxLength(limit);  // sends the cursor to the end
  DescriptionEdit->setCursorPosition(cursor);
}

}  // namespace vexmora
