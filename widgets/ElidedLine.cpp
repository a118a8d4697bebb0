/*
 * Draws a label's text cut to the current width. Shown works out the cut text anew on each call,
 * and both painting and the tip test use it, so they agree after a resize or a new text.
 */
#include "ElidedLine.h"

#include <QHelpEvent>
#include <QPainter>
#include <QStyle>
#include <QToolTip>

namespace vexmora {

ElidedLine::ElidedLine(const char* name, QWidget* parent) : QLabel(parent) {
  setObjectName(QString::fromLatin1(name));
  setTextFormat(Qt::PlainText);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
}

QSize ElidedLine::minimumSizeHint() const {
  const QMargins m = contentsMargins();
  // The label's margin lies on both sides, as TextRect takes it off both.
  const int inner = 2 * margin();
  return {fontMetrics().horizontalAdvance(QStringLiteral("...")) + m.left() + m.right() + inner,
          fontMetrics().height() + m.top() + m.bottom() + inner};
}

// Asking for no more than the minimum keeps the text's length out of the layout.
QSize ElidedLine::sizeHint() const { return minimumSizeHint(); }

QRect ElidedLine::TextRect() const { return contentsRect().adjusted(margin(), margin(), -margin(), -margin()); }

QString ElidedLine::Shown() const { return fontMetrics().elidedText(text(), Qt::ElideRight, TextRect().width()); }

void ElidedLine::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  style()->drawItemText(&painter, TextRect(), QStyle::visualAlignment(layoutDirection(), alignment()), palette(),
                        isEnabled(), Shown(), foregroundRole());
}

bool ElidedLine::event(QEvent* event) {
  // A tip set on the label wins; otherwise a difference between shown and full text means it is
  // cut.
  if (event->type() == QEvent::ToolTip && toolTip().isEmpty() && Shown() != text()) {
    QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(), text(), this);
    return true;
  }
  return QLabel::event(event);
}

}  // namespace vexmora
