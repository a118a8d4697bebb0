/*
 * Table changes within one turn of the event loop start a single-shot zero timer once, so the
 * callback runs once for all of them.
 */
#include "TableChangeNotice.h"

namespace vexmora {

TableChangeNotice::TableChangeNotice(Table& table, std::function<void()> changed) : table_(table) {
  timer_.setSingleShot(true);
  timer_.setInterval(0);
  QObject::connect(&timer_, &QTimer::timeout, [changed = std::move(changed)] { changed(); });
  table_.AddListener(this);
}

TableChangeNotice::~TableChangeNotice() { table_.RemoveListener(this); }

void TableChangeNotice::Note() {
  if (!timer_.isActive()) timer_.start();
}

}  // namespace vexmora
