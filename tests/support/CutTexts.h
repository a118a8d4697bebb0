#pragma once
// Which texts of a window do not fit their widgets at its present size: labels, buttons, check
// boxes, the current entry of option lists and the column titles and cells of tables. Each
// entry names the widget (its object name, or its class and text) and what it would need.

#include <QAbstractButton>
#include <QAbstractItemModel>
#include <QAbstractScrollArea>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QStyleOptionComboBox>
#include <QTableView>
#include <QTreeView>
#include <QWidget>
#include <string>
#include <vector>

namespace vexmora::test {

inline std::string WidgetName(const QWidget* w, const QString& text) {
  const QString name = w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName();
  return (name + QStringLiteral(" \"") + text + QStringLiteral("\"")).toStdString();
}

inline void NoteCut(std::vector<std::string>& cut, const QWidget* w, const QString& text, QSize has, QSize needs) {
  cut.push_back(WidgetName(w, text) + " is " + std::to_string(has.width()) + "x" + std::to_string(has.height()) +
                ", needs " + std::to_string(needs.width()) + "x" + std::to_string(needs.height()));
}

// A table's cells and titles, for the rows it shows at all (a table scrolls down, not sideways).
inline void CutCells(std::vector<std::string>& cut, const QTableView* table) {
  const QAbstractItemModel* model = table->model();
  if (!model) return;
  const QFontMetrics titles(table->horizontalHeader()->font());
  for (int c = 0; c < model->columnCount(); ++c) {
    if (table->isColumnHidden(c)) continue;
    const int width = table->columnWidth(c) - (table->showGrid() ? 1 : 0);  // less the grid line
    const QString title = model->headerData(c, Qt::Horizontal).toString();
    if (table->horizontalHeader()->isVisible() && titles.horizontalAdvance(title) + 6 > width)
      NoteCut(cut, table, title, {width, 0}, {titles.horizontalAdvance(title) + 6, 0});
    for (int r = 0; r < model->rowCount(); ++r) {
      if (table->isRowHidden(r) || table->columnSpan(r, c) > 1) continue;
      const QString text = model->index(r, c).data().toString();
      if (text.isEmpty()) continue;
      QFont font = table->font();
      if (const QVariant f = model->index(r, c).data(Qt::FontRole); f.isValid()) font = f.value<QFont>();
      const int needs = QFontMetrics(font).horizontalAdvance(text) + 6;
      if (needs > width) NoteCut(cut, table, text, {width, 0}, {needs, 0});
    }
  }
}

// Whether a part of `w` lies outside one of the widgets it is in, up to `root`; a widget inside
// a scrolling area may, since the user scrolls to it.
inline bool Clipped(const QWidget* w, const QWidget* root) {
  QRect area = w->rect();
  for (const QWidget* at = w; at != root; at = at->parentWidget()) {
    const QWidget* parent = at->parentWidget();
    if (!parent || qobject_cast<const QAbstractScrollArea*>(parent)) return false;
    area.translate(at->pos());
    if (!parent->rect().contains(area)) return true;
  }
  return false;
}

inline std::vector<std::string> CutTexts(const QWidget* root) {
  std::vector<std::string> cut;
  for (const QWidget* w : root->findChildren<QWidget*>()) {
    if (!w->isVisibleTo(root) || w->width() <= 0) continue;
    if ((qobject_cast<const QLabel*>(w) || qobject_cast<const QAbstractButton*>(w) ||
         qobject_cast<const QComboBox*>(w) || qobject_cast<const QAbstractScrollArea*>(w)) &&
        Clipped(w, root)) {
      const QRect at(w->mapTo(root, QPoint(0, 0)), w->size());
      cut.push_back(WidgetName(w, QString()) + " at " + std::to_string(at.x()) + "," + std::to_string(at.y()) + " " +
                    std::to_string(at.width()) + "x" + std::to_string(at.height()) + " is outside the " +
                    std::to_string(root->width()) + "x" + std::to_string(root->height()) + " it is in");
      continue;
    }
    if (const auto* label = qobject_cast<const QLabel*>(w)) {
      if (label->text().isEmpty() || !label->pixmap().isNull()) continue;
      const QSize needs = label->wordWrap() ? QSize(0, label->heightForWidth(label->width())) : label->sizeHint();
      if (needs.width() > label->width() || needs.height() > label->height())
        NoteCut(cut, label, label->text(), label->size(), needs);
    } else if (const auto* button = qobject_cast<const QAbstractButton*>(w)) {
      if (button->text().isEmpty()) continue;
      // A push button's size hint has a least width of the style's; its text needs less.
      QSize needs = button->sizeHint();
      if (qobject_cast<const QPushButton*>(button)) {
        const QFontMetrics fm = button->fontMetrics();
        const int margin = button->style()->pixelMetric(QStyle::PM_ButtonMargin, nullptr, button);
        const int frame = button->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, button);
        const int icon = button->icon().isNull() ? 0 : button->iconSize().width() + 4;
        // As the style measures a button: the text, one margin and the frame on either side.
        needs = QSize(fm.horizontalAdvance(button->text()) + icon + margin + 2 * frame, fm.height() + 2 * frame);
      }
      if (needs.width() > button->width() || needs.height() > button->height())
        NoteCut(cut, button, button->text(), button->size(), needs);
    } else if (const auto* combo = qobject_cast<const QComboBox*>(w)) {
      QStyleOptionComboBox option;
      option.initFrom(combo);
      option.editable = combo->isEditable();
      const QFontMetrics fm = combo->fontMetrics();
      const QSize text(fm.horizontalAdvance(combo->currentText()), fm.height());
      const QSize needs = combo->style()->sizeFromContents(QStyle::CT_ComboBox, &option, text, combo);
      if (needs.width() > combo->width()) NoteCut(cut, combo, combo->currentText(), combo->size(), needs);
    } else if (const auto* table = qobject_cast<const QTableView*>(w)) {
      CutCells(cut, table);
    }
  }
  return cut;
}

}  // namespace vexmora::test
