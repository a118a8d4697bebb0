/*
 * Supplies the fonts, palette and small ready-made widgets that give the program's windows one
 * appearance. Both fonts draw on the same family list, and the list colours go into a widget's own
 * palette. Buttons get a least width measured from their texts.
 */
#include "Look.h"

#include <QPushButton>

#include <QApplication>
#include <QPalette>
#include <QStyle>

#include "Colour.h"
#include "QtText.h"

namespace vexmora {

namespace {

// Qt tries the families in this order, so the preferred face must stay first.
const QStringList kFamilies = {QStringLiteral("MS Sans Serif"), QStringLiteral("Microsoft Sans Serif"),
                               QStringLiteral("DejaVu Sans"), QStringLiteral("Sans Serif")};

}  // namespace

QFont WindowFont(int pointSize) {
  QFont f;
  f.setFamilies(kFamilies);
  f.setPointSize(pointSize);
  return f;
}

QFont ListFont(int pixelSize, bool bold) {
  QFont f;
  f.setFamilies(kFamilies);
  // A size in pixels keeps the text's height independent of the screen's DPI, unlike the point
  // size of `WindowFont`.
  f.setPixelSize(pixelSize);
  f.setBold(bold);
  return f;
}

void ApplyListLook(QWidget* widget) {
  QPalette p = widget->palette();
  p.setColor(QPalette::Base, ToQColor(kListBackground));
  p.setColor(QPalette::Window, ToQColor(kListBackground));
  p.setColor(QPalette::Text, ToQColor(kListText));
  p.setColor(QPalette::WindowText, ToQColor(kListText));
  p.setColor(QPalette::Highlight, ToQColor(kSelectedNode));
  p.setColor(QPalette::HighlightedText, ToQColor(kBlack));
  widget->setPalette(p);
  widget->setAutoFillBackground(true);
}

QPushButton* CommandButton(const char* text, const char* name, const char* tip, QWidget* parent) {
  auto* button = new QPushButton(QString::fromLatin1(text), parent);
  button->setObjectName(QString::fromLatin1(name));
  button->setToolTip(QString::fromLatin1(tip));
  KeepRoomForTexts(button, {button->text()});
  return button;
}

void KeepRoomForTexts(QPushButton* button, std::initializer_list<QString> texts) {
  const int margin = button->style()->pixelMetric(QStyle::PM_ButtonMargin, nullptr, button);
  const int frame = button->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, button);
  int widest = 0;
  for (const QString& text : texts) widest = std::max(widest, button->fontMetrics().horizontalAdvance(text));
  // Margin and frame count once for each side: a widest text of 60 with margin 6 and frame 2 gives
  // 60 + 2 * 8 = 76.
  button->setMinimumWidth(widest + 2 * (margin + frame));
}

QLabel* StatusLine(const char* name, QWidget* parent) {
  auto* label = new QLabel(parent);
  label->setObjectName(QString::fromLatin1(name));
  return label;
}

QIcon RefusalIcon() { return QApplication::style()->standardIcon(QStyle::SP_MessageBoxWarning); }

}  // namespace vexmora
