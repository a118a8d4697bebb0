#include "MultiRowTabWidget.h"

#include <QResizeEvent>

namespace vexmora {

MultiRowTabWidget::MultiRowTabWidget(QWidget* parent) : QWidget(parent) {
  tabArea_ = new QWidget(this);
  stack_ = new QStackedWidget(this);
  stack_->setFrameShape(QFrame::StyledPanel);
  group_ = new QButtonGroup(this);
  group_->setExclusive(true);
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
  buttons_[index]->setChecked(true);
  if (stack_->currentIndex() == index) return;
  stack_->setCurrentIndex(index);
  emit currentChanged(index);
}

void MultiRowTabWidget::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  LayOutTabs();
}

// Fills lines from the left; a tab that does not fit starts the next line.
void MultiRowTabWidget::LayOutTabs() {
  const int width = this->width();
  int x = 0, y = 0, lineHeight = 0;
  for (QToolButton* b : buttons_) {
    QSize hint = b->sizeHint();
    if (x > 0 && x + hint.width() > width) {
      x = 0;
      y += lineHeight;
      lineHeight = 0;
    }
    b->setGeometry(x, y, hint.width(), hint.height());
    x += hint.width();
    lineHeight = std::max(lineHeight, hint.height());
  }
  const int tabsHeight = y + lineHeight;
  tabArea_->setGeometry(0, 0, width, tabsHeight);
  stack_->setGeometry(0, tabsHeight, width, std::max(0, height() - tabsHeight));
}

}  // namespace vexmora
