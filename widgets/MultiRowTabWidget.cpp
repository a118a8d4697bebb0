/*
 * Shows one page at a time under rows of checkable buttons that wrap to the width at hand. A
 * page's index in the stack is also its button's id in the group and its place in `buttons_`, so a
 * click leads straight to its page. One routine both places the buttons and measures their height,
 * which keeps the size hints in step with the layout.
 */
#include "MultiRowTabWidget.h"

#include <QResizeEvent>

namespace vexmora {

MultiRowTabWidget::MultiRowTabWidget(QWidget* parent) : QWidget(parent) {
  tabArea_ = new QWidget(this);
  stack_ = new QStackedWidget(this);
  stack_->setFrameShape(QFrame::StyledPanel);
  group_ = new QButtonGroup(this);
  group_->setExclusive(true);
  // `idClicked` comes from clicks, not from `setChecked`, so checking a button in
  // `setCurrentIndex` does not call it again.
  connect(group_, &QButtonGroup::idClicked, this, &MultiRowTabWidget::setCurrentIndex);
}

int MultiRowTabWidget::addTab(QWidget* page, const QString& caption) {
  const int index = stack_->addWidget(page);
  auto* button = new QToolButton(tabArea_);
  button->setText(caption);
  button->setCheckable(true);
  button->setAutoRaise(false);
  button->setFocusPolicy(Qt::TabFocus);
  group_->addButton(button, index);
  buttons_.push_back(button);
  // A disabled page keeps a tab that can be brought to the front.
  if (index == 0) button->setChecked(true);
  LayOutTabs();
  updateGeometry();
  return index;
}

QString MultiRowTabWidget::tabText(int index) const {
  QToolButton* b = tabButton(index);
  return b ? b->text() : QString();
}

QToolButton* MultiRowTabWidget::tabButton(int index) const {
  return index >= 0 && index < static_cast<int>(buttons_.size()) ? buttons_[index] : nullptr;
}

void MultiRowTabWidget::setCurrentIndex(int index) {
  if (index < 0 || index >= count()) return;
  // Checked before the early return, so the button matches the page even when the page is already
  // current; the exclusive group releases the other one.
  buttons_[index]->setChecked(true);
  if (stack_->currentIndex() == index) return;
  stack_->setCurrentIndex(index);
  emit currentChanged(index);
}

void MultiRowTabWidget::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  LayOutTabs();
}

bool MultiRowTabWidget::event(QEvent* event) {
  if (event->type() == QEvent::LayoutRequest) {
    updateGeometry();
    LayOutTabs();
  }
  return QWidget::event(event);
}

// Fills lines from the left; a tab that does not fit starts the next line.
int MultiRowTabWidget::TabLines(int width, bool place) const {
  int x = 0, y = 0, lineHeight = 0;
  for (QToolButton* b : buttons_) {
    const QSize hint = b->sizeHint();
    // The test `x > 0` keeps a tab wider than the whole line alone on its line instead of leaving
    // an empty one above it. At width 100, tabs of 40, 40 and 30, each 20 high, put the third at x
    // 0, y 20, and the result is 40.
    if (x > 0 && x + hint.width() > width) {
      x = 0;
      y += lineHeight;
      lineHeight = 0;
    }
    if (place) b->setGeometry(x, y, hint.width(), hint.height());
    x += hint.width();
    lineHeight = std::max(lineHeight, hint.height());
  }
  return y + lineHeight;
}

void MultiRowTabWidget::LayOutTabs() {
  const int width = this->width();
  const int tabsHeight = TabLines(width, true);
  tabArea_->setGeometry(0, 0, width, tabsHeight);
  stack_->setGeometry(0, tabsHeight, width, std::max(0, height() - tabsHeight));
}

QSize MultiRowTabWidget::HintFor(bool least) const {
  const QSize pages = least ? stack_->minimumSizeHint() : stack_->sizeHint();
  int width = std::max(minimumWidth(), pages.width());
  // The width must be final before the tabs are measured, since the number of lines depends on it.
  for (QToolButton* b : buttons_) width = std::max(width, b->sizeHint().width());
  return {width, TabLines(width, false) + std::max(0, pages.height())};
}

QSize MultiRowTabWidget::minimumSizeHint() const { return HintFor(true); }

QSize MultiRowTabWidget::sizeHint() const { return HintFor(false); }

}  // namespace vexmora
