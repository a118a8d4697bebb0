/*
 * Builds a small form of two text fields and turns what they hold into text for a sound file. A
 * description comes in through SetDescription, which fits the field's length limit to it. Each
 * edit by the user then runs DescriptionEdited, which lowers that limit as a long text shrinks.
 * CategoryForFile and DescriptionForFile read the fields afresh on each call, so the widgets
 * themselves are the only store of both texts.
 */
#include "SoundInfoPage.h"

#include <QGridLayout>
#include <QLabel>
#include <algorithm>

#include "CodePageValidator.h"
#include "QtText.h"

namespace vexmora {

namespace {

// The limit never goes below this, in SetDescription or in DescriptionEdited; only a longer loaded
// text raises it.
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
  CategoryCombo = new QComboBox(this);
  CategoryCombo->setObjectName(QStringLiteral("CategoryCombo"));
  CategoryCombo->setMinimumWidth(200);
  // Must come before the lineEdit() call below, since a combo box that is not editable has no line
  // edit and returns null.
  CategoryCombo->setEditable(true);
  // A typed category is the sound's text as it stands; it does not join the list.
  CategoryCombo->setInsertPolicy(QComboBox::NoInsert);
  CategoryCombo->addItems(Categories());
  CategoryCombo->setCurrentText(QStringLiteral("Keyboard"));

  auto* aboutLabel = new QLabel(QStringLiteral("About:"), this);
  DescriptionEdit = new QLineEdit(this);
  DescriptionEdit->setObjectName(QStringLiteral("DescriptionEdit"));
  DescriptionEdit->setMinimumWidth(300);
  DescriptionEdit->setMaxLength(kTypedDescriptionLength);
  // textEdited comes only from the user's edits, so the setText in SetDescription does not run
  // DescriptionEdited.
  connect(DescriptionEdit, &QLineEdit::textEdited, this, &SoundInfoPage::DescriptionEdited);
  new CodePageValidator(kPlace, DescriptionEdit);
  new CodePageValidator(kPlace, CategoryCombo->lineEdit());

  // The two fields at the top left; the room the window gives is left empty.
  auto* fields = new QGridLayout(this);
  fields->setContentsMargins(16, 14, 16, 16);
  fields->setHorizontalSpacing(4);
  fields->setVerticalSpacing(12);
  categoryLabel->setMinimumWidth(80);
  fields->addWidget(categoryLabel, 0, 0);
  fields->addWidget(CategoryCombo, 0, 1, Qt::AlignLeft);
  fields->addWidget(aboutLabel, 1, 0);
  fields->addWidget(DescriptionEdit, 1, 1, Qt::AlignLeft);
  fields->setColumnStretch(2, 1);
  fields->setRowStretch(2, 1);
}

// The limit is set before the text: a 45-character description raises it to 45 first, while a
// 12-character one puts it back to 30.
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
  // The limit is only ever lowered here. With a loaded text of 45 characters, deleting five gives
  // 40, below 45, so the limit becomes 40; at 28 characters it stops at 30. Returning early also
  // leaves the cursor alone during ordinary typing.
  if (limit >= DescriptionEdit->maxLength()) return;
  const int cursor = DescriptionEdit->cursorPosition();
  DescriptionEdit->setMaxLength(limit);  // sends the cursor to the end
  DescriptionEdit->setCursorPosition(cursor);
}

}  // namespace vexmora
