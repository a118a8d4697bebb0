/*
 * Builds the page as one column of three panels that share the same model and host.
 */
#include "ListenPage.h"

namespace vexmora {

ListenPage::ListenPage(ProgramModel& model, PageHost& host, HistoryPage& history, QWidget* parent)
    : QWidget(parent), model_(model), host_(host), history_(history), sections_(new QVBoxLayout(this)) {
  sections_->addStretch(1);
  Compare = new ComparePanel(model_, host_, history_, this);
  // The stretch stays last: count() - 1 is 0 here, then 1, then 2, so each panel lands under the
  // one before.
  sections_->insertWidget(sections_->count() - 1, Compare);
  Variations = new VariationsPanel(model_, host_, this);
  sections_->insertWidget(sections_->count() - 1, Variations);
  Morph = new MorphPanel(model_, host_, history_, this);
  sections_->insertWidget(sections_->count() - 1, Morph);
}

}  // namespace vexmora
