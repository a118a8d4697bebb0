#pragma once
// A page control whose tabs wrap onto several lines instead of scrolling, for narrow places
// that hold many pages. Each tab is a checkable button above a stack of pages. Its size hints
// count the lines its tabs need, so that a layout gives it room for them and for its pages.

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

  // The least: as wide as the widest tab and the widest page's least, as high as the tab lines
  // at that width and the pages' least height.
  QSize minimumSizeHint() const override;
  QSize sizeHint() const override;

 signals:
  void currentChanged(int index);

 protected:
  void resizeEvent(QResizeEvent* event) override;
  // A page or tab that asks for other room passes the request on to the layout around.
  bool event(QEvent* event) override;

 private:
  void LayOutTabs();
  // Places the tabs in lines at `width` when `place` is set; the height of the lines either way.
  int TabLines(int width, bool place) const;
  // The width that the widest tab or the pages ask for (their least with `least`), and the
  // height for it.
  QSize HintFor(bool least) const;

  QWidget* tabArea_;
  QStackedWidget* stack_;
  QButtonGroup* group_;
  std::vector<QToolButton*> buttons_;
};

}  // namespace vexmora
