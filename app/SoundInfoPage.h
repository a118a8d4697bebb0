#pragma once
// The "Sound Spec" page: the category and the description of the current sound, which the
// sound file stores after the parameter values.

#include <QComboBox>
#include <QLineEdit>
#include <QStringList>
#include <QWidget>

namespace vexmora {

class SoundInfoPage : public QWidget {
  Q_OBJECT
 public:
  explicit SoundInfoPage(QWidget* parent = nullptr);

  static const QStringList& Categories();

  QComboBox* ComboBox1;
  QLineEdit* Edit2;
};

}  // namespace vexmora
