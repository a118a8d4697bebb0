#include "MidiPage.h"

namespace vexmora {

namespace {

GridView* HiddenGrid(Table& table, const char* name, QWidget* parent) {
  auto* grid = new GridView(new TableModel(table, parent), parent);
  grid->setObjectName(QString::fromLatin1(name));
  grid->hide();
  return grid;
}

}  // namespace

MidiPage::MidiPage(Table& definitions, Table& optionLists, Table& captureTable, QWidget* parent)
    : QWidget(parent) {
  DevCombo = new QComboBox(this);
  DevCombo->setObjectName(QStringLiteral("DevCombo"));
  DevCombo->setGeometry(8, 8, 300, 24);

  ConnectChk = new QCheckBox(QStringLiteral("Connect Midi"), this);
  ConnectChk->setObjectName(QStringLiteral("ConnectChk"));
  ConnectChk->setGeometry(8, 40, 150, 20);
  ConnectChk->setEnabled(false);

  Datagrid = HiddenGrid(definitions, "Datagrid", this);
  OptGrid = HiddenGrid(optionLists, "OptGrid", this);
  SyxGrid = HiddenGrid(captureTable, "SyxGrid", this);
}

}  // namespace vexmora
