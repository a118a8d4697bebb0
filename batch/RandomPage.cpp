/*
 * Lays out the page at fixed positions: the group tree beside the random list's grid, then the
 * category boxes on inner tabs above the two buttons and the spread box. Choosing in the tree
 * relies on a search of the list's function texts for the group's row. The inner tabs are made
 * before the boxes, because each box is created as a child of the tab its table entry names, and
 * is then kept by tag for Box.
 */
#include "RandomPage.h"

#include <cstring>

#include "GroupNavigation.h"
#include "GroupOutline.h"
#include "ListTables.h"
#include "Look.h"

namespace vexmora {

RandomPage::RandomPage(Table& randomList, QWidget* parent) : QWidget(parent) {
  DatTree2 = new GroupTree(this);
  DatTree2->Fill(RandomTreeOutline());
  DatTree2->setObjectName(QStringLiteral("DatTree2"));
  DatTree2->setGeometry(0, 8, 225, 385);

  auto* model = new TableModel(randomList, this);
  model->SetEditableColumns({RndCol::High, RndCol::Low, RndCol::Inp, RndCol::Off});
  // The colour value holds red in its low byte, the reverse of the usual RGB notation.
  model->SetColumnTextColour(RndCol::Off, 0x0000FF);  // the off flag in red
  RndGrid = new GridView(model, this);
  RndGrid->setObjectName(QStringLiteral("RndGrid"));
  RndGrid->setGeometry(232, 8, 360, 497);
  RndGrid->SetColumnWidths({0, 110, 98, 32, 32, 32, 32});
  RndGrid->SetRowHeight(18);
  RndGrid->setFont(ListFont(11));
  // The search holds the list by reference, so the list must live as long as the search can run.
  DatTree2->SetTarget(RndGrid,
                      [&randomList](const std::string& text) { return FindGroupRow(randomList, RndCol::Function, text); });
  RndGrid->setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::DoubleClicked |
                           QAbstractItemView::SelectedClicked | QAbstractItemView::EditKeyPressed);
  delegate_ = new EditCellDelegate(RndGrid);
  // The same columns the model opens for editing; a column added to one list belongs in the other,
  // or it would get the view's default editor.
  for (int col : {RndCol::High, RndCol::Low, RndCol::Inp, RndCol::Off}) RndGrid->setItemDelegateForColumn(col, delegate_);

  PageControl1 = new MultiRowTabWidget(this);
  PageControl1->setObjectName(QStringLiteral("PageControl1"));
  PageControl1->setGeometry(600, 8, 192, 330);
  for (const char* caption : kCategoryTabs) {
    auto* tab = new QWidget;
    tab->setObjectName(QString::fromLatin1(caption));
    PageControl1->addTab(tab, QString::fromLatin1(caption));
  }
  // Counts the boxes already placed on each tab, which gives the next one its height: the first
  // sits at 6, the second at 27, the third at 48.
  std::array<int, kCategoryTabs.size()> filled{};
  for (const CategoryBox& b : kCategoryBoxes) {
    // The search ends only on a match, so each box's tab text must be one of kCategoryTabs. The
    // index found is also the page's index, since the tabs were added in that order.
    size_t t = 0;
    while (std::strcmp(kCategoryTabs[t], b.tab) != 0) ++t;
    auto* box = new CategoryCheckBox(QString::fromLatin1(b.caption), b.tag, PageControl1->widget(static_cast<int>(t)));
    box->setObjectName(QStringLiteral("CheckBox%1").arg(b.tag));
    box->setGeometry(8, 6 + 21 * filled[t]++, 176, 20);
    // Tags run from 1 and the array from 0, so box 26 lands at index 25; a larger tag needs a
    // larger array.
    boxes_[b.tag - 1] = box;
  }
  // Starts on the last tab, the one with the box that switches all entries.
  PageControl1->setCurrentIndex(static_cast<int>(kCategoryTabs.size()) - 1);

  Button3 = new QPushButton(QStringLiteral("RND List"), this);
  Button3->setObjectName(QStringLiteral("Button3"));
  Button3->setGeometry(600, 352, 90, 25);
  Button2 = new QPushButton(QStringLiteral("RND In"), this);
  Button2->setObjectName(QStringLiteral("Button2"));
  Button2->setGeometry(600, 384, 90, 25);
  spcmd = new QSpinBox(this);
  spcmd->setObjectName(QStringLiteral("spcmd"));
  spcmd->setGeometry(700, 384, 60, 25);
  spcmd->setRange(0, 50);
}

// Goes by the captions the tabs show, and the first match wins. The result is null when no caption
// matches, so a caller must allow for that.
QWidget* RandomPage::Tab(const char* caption) const {
  for (int i = 0; i < PageControl1->count(); ++i)
    if (PageControl1->tabText(i) == QLatin1String(caption)) return PageControl1->widget(i);
  return nullptr;
}

}  // namespace vexmora
