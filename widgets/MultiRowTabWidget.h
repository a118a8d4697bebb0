#pragma once
// A page control whose tabs wrap onto several lines instead of scrolling, for narrow places
// that hold many pages. Each tab is a checkable button above a stack of pages.

#include <QButtonGroup>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWidget>
#include <vector>

namespace vexmora {

class MultiRowTabWidget : public QWidget {
  Q_OBJECT
 public:
  explicit MultiRowTabWidget(QWidget* parent = nullptr);

  int addTab(QWidget* page, const QString& caption);
  int count() const { return stack_->count(); }
  QString tabText(int index) const;
  QWidget* widget(int index) const { return stack_->widget(index); }
  QToolButton* tabButton(int index) const;
  int currentIndex() const { return stack_->currentIndex(); }
  QWidget* currentWidget() const { return stack_->currentWidget(); }
  void setCurrentIndex(int index);

 signals:
  void currentChanged(int index);

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void LayOutTabs();

  QWidget* tabArea_;
  QStackedWidget* stack_;
  QButtonGroup* group_;
  std::vector<QToolButton*> buttons_;
};

}  // namespace vexmora
