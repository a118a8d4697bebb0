/*
 * Builds the page's widgets at fixed positions and names each one, leaving their behaviour to
 * other code. The tree and the table fill the left side; the plots and the value controls share
 * the right side and start hidden. Every widget is a child of the page, which deletes it.
 */
#include "EditSoundPage.h"

#include "Look.h"
#include "ParameterTables.h"

namespace vexmora {

namespace {

// All three plots get the same rectangle, so showing two at once would cover one with the other.
QChartView* NewPlot(const char* name, QWidget* parent) {
  auto* plot = new QChartView(parent);
  plot->setObjectName(QString::fromLatin1(name));
  plot->setGeometry(426, 4, 367, 201);
  plot->hide();
  return plot;
}

}  // namespace

EditSoundPage::EditSoundPage(Table& editTable, QWidget* parent) : QWidget(parent) {
  DatTree = new QTreeWidget(this);
  DatTree->setObjectName(QStringLiteral("DatTree"));
  DatTree->setGeometry(0, 8, 417, 193);
  DatTree->setHeaderHidden(true);
  DatTree->setIndentation(19);
  DatTree->setFont(ListFont(11));
  ApplyListLook(DatTree);

  auto* model = new TableModel(editTable, this);
  // Only the "Input" column takes typing; the other columns are written by the program.
  model->SetEditableColumns({EditCol::Input});
  InputGrid = new GridView(model, this);
  InputGrid->setObjectName(QStringLiteral("InputGrid"));
  InputGrid->setGeometry(0, 208, 417, 289);
  InputGrid->SetColumnWidths({150, 64, 32, 150});
  InputGrid->SetRowHeight(20);
  InputGrid->setFont(ListFont(13));
  InputGrid->setSelectionMode(QAbstractItemView::SingleSelection);
  InputGrid->SetSelectionColouring(false);
  InputGrid->setContextMenuPolicy(Qt::CustomContextMenu);

  // The list and the knob overlap, so whoever shows one must hide the other first.
  OptBox = new QListWidget(this);
  OptBox->setObjectName(QStringLiteral("OptBox"));
  OptBox->setGeometry(424, 208, 361, 201);
  OptBox->setFont(ListFont(13));
  ApplyListLook(OptBox);
  OptBox->hide();

  Knob1 = new QDial(this);
  Knob1->setObjectName(QStringLiteral("Knob1"));
  Knob1->setGeometry(432, 208, 129, 129);
  Knob1->setNotchesVisible(true);
  Knob1->setValue(0);
  Knob1->hide();

  PosLbl = new QLabel(QStringLiteral("0 "), this);
  PosLbl->setObjectName(QStringLiteral("PosLbl"));
  PosLbl->setGeometry(472, 344, 57, 20);
  PosLbl->setAlignment(Qt::AlignCenter);
  PosLbl->setFont(ListFont(16, true));
  PosLbl->hide();

  XYG = NewPlot("XYG", this);
  XYG2 = NewPlot("XYG2", this);
  Xyg3 = NewPlot("Xyg3", this);
}

}  // namespace vexmora
