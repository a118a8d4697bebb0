#pragma once
// The sponsor window: borderless, above the other windows, shown at start and by
// "Help" > "Sponsor"; "Close" hides it.

#include <QLabel>
#include <QPushButton>
#include <QWidget>

namespace vexmora {

class TF2 : public QWidget {
  Q_OBJECT
 public:
  explicit TF2(QWidget* parent = nullptr);

  void Button1Click();

  QLabel* Label1;
  QLabel* Label2;
  QLabel* Label3;
  QLabel* Label4;
  QLabel* Label5;
  QLabel* Label6;
  QLabel* Label7;
  QPushButton* Button1;
};

}  // namespace vexmora
