#pragma once
// Every entry of the random list switched on, as the "On/Off" box of the "All" tab does: the
// shipped list starts with every entry off.

#include <QtTest>

#include "MainWindow.h"

namespace vexmora::test {

inline void SwitchOnEveryListEntry(MainWindow& w) {
  w.pages()->setCurrentWidget(w.randomPage());
  w.randomPage()->CategoryTabs->setCurrentIndex(5);
  QTest::mouseClick(w.randomPage()->Box(26), Qt::LeftButton, {}, QPoint(6, 8));
}

}  // namespace vexmora::test
