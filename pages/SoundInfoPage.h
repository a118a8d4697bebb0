#pragma once
// The "Sound Spec" page: the category and the description of the current sound, which the
// sound file stores after the parameter values.

#include <QComboBox>
#include <QLineEdit>
#include <QStringList>
#include <QWidget>
#include <string>

namespace vexmora {

class SoundInfoPage : public QWidget {
  Q_OBJECT
 public:
  explicit SoundInfoPage(QWidget* parent = nullptr);

  static const QStringList& Categories();

  // Shows a sound's description whole, however long: typing stops at 30 characters, but a
  // longer loaded text is only ever shortened by typing.
  void SetDescription(const QString& text);

  // The texts as a sound file holds them (Windows-1252); TextOutsideCodePageError naming the
  // field where one holds a character the file cannot keep, never '?' in its place.
  std::string CategoryForFile() const;
  std::string DescriptionForFile() const;

  QComboBox* CategoryCombo;
  QLineEdit* DescriptionEdit;  // a sound's description goes in through SetDescription, which keeps it whole

 private:
  void DescriptionEdited(const QString& text);
};

}  // namespace vexmora
