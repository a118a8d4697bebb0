/*
 * Lays a label over a page and shows or hides it by watching the page's events. The constructor
 * fixes the size and height on the page; Follow then centres it sideways and sets its visibility,
 * once at the start and again on each enabling, disabling or resizing.
 */
#include "DisabledNotice.h"

#include <QEvent>

#include "Colour.h"
#include "Look.h"
#include "QtText.h"

namespace vexmora {

DisabledNotice::DisabledNotice(const QString& text, QWidget* page) : QLabel(text, page) {
  setObjectName(QStringLiteral("DisabledNotice"));
  setAlignment(Qt::AlignCenter);
  setFrameShape(QFrame::Box);
  setAutoFillBackground(true);
  setFont(ListFont(14, true));
  // The page's disabled look would grey the notice out too: it keeps its own colours.
  QPalette p = palette();
  for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
    p.setColor(group, QPalette::Window, ToQColor(kListText));
    p.setColor(group, QPalette::WindowText, ToQColor(kBlack));
  }
  setPalette(p);
  // A hint 300 wide gives 420, the minimum; one 400 wide gives 440.
  const QSize size(std::max(sizeHint().width() + 40, 420), 44);
  setGeometry((page->width() - size.width()) / 2, 150, size.width(), size.height());
  page->installEventFilter(this);
  Follow();
}

bool DisabledNotice::eventFilter(QObject* watched, QEvent* event) {
  // The event is only observed: the base class's result is returned, so the page still handles it.
  if (watched == parent() && (event->type() == QEvent::EnabledChange || event->type() == QEvent::Resize)) Follow();
  return QLabel::eventFilter(watched, event);
}

void DisabledNotice::Follow() {
  auto* page = parentWidget();
  move((page->width() - width()) / 2, y());
  setVisible(!page->isEnabled());
  raise();
}

}  // namespace vexmora
