#include "ListenPage.h"

namespace vexmora {

ListenPage::ListenPage(ProgramModel& model, PageHost& host, HistoryPage& history, QWidget* parent)
    : QWidget(parent), model_(model), host_(host), history_(history), sections_(new QVBoxLayout(this)) {
  sections_->addStretch(1);
  Morph = new MorphPanel(model, host, history);
  sections_->insertWidget(sections_->count() - 1, Morph);
}

}  // namespace vexmora
