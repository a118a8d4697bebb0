/*
 * Builds the page's widgets at fixed pixel positions: the device choice and status lines on top,
 * the capture table below them and a column of command buttons to its right. The definitions and
 * the option lists get grids that stay hidden. The constructor connects no signals. The widgets
 * are children of the page, so Qt deletes them with it, and the members' object names repeat their
 * member names for lookups by name.
 */
#include "MidiPage.h"

#include <QLabel>

#include "Look.h"
#include "ParameterTables.h"

namespace vexmora {

namespace {

GridView* HiddenGrid(Table& table, const char* name, QWidget* parent) {
  auto* grid = new GridView(new TableModel(table, parent), parent);
  grid->setObjectName(QString::fromLatin1(name));
  // Without this call Qt would show the grid together with the page.
  grid->hide();
  return grid;
}

QPushButton* CommandButton(const char* text, const char* name, const char* tip, int row, QWidget* parent) {
  auto* button = new QPushButton(QString::fromLatin1(text), parent);
  button->setObjectName(QString::fromLatin1(name));
  button->setToolTip(QString::fromLatin1(tip));
  // The column starts 8 pixels right of the capture grid, which ends at 8 + 664 = 672. Row 0 lines
  // up with the grid's top at 106 and row 6 sits at 106 + 30 * 6 = 286, with 5 pixels between
  // buttons.
  button->setGeometry(680, 106 + 30 * row, 112, 25);
  return button;
}

}  // namespace

MidiPage::MidiPage(Table& definitions, Table& optionLists, Table& captureTable, QWidget* parent)
    : QWidget(parent) {
  DevCombo = new QComboBox(this);
  DevCombo->setObjectName(QStringLiteral("DevCombo"));
  DevCombo->setGeometry(8, 8, 340, 24);

  ConnectChk = new QCheckBox(QStringLiteral("Connect Midi"), this);
  ConnectChk->setObjectName(QStringLiteral("ConnectChk"));
  ConnectChk->setGeometry(360, 10, 150, 20);
  // Starts disabled, and nothing in this constructor enables it.
  ConnectChk->setEnabled(false);

  MidiStatus = new QLabel(this);
  MidiStatus->setObjectName(QStringLiteral("MidiStatus"));
  MidiStatus->setGeometry(8, 38, 784, 20);

  // How the output paces what it sends: after each answer, or at the cable's pace.
  MidiPace = new QLabel(this);
  MidiPace->setObjectName(QStringLiteral("MidiPace"));
  MidiPace->setGeometry(8, 58, 784, 20);

  Datagrid = HiddenGrid(definitions, "Datagrid", this);
  OptGrid = HiddenGrid(optionLists, "OptGrid", this);

  auto* captureLabel = new QLabel(
      QStringLiteral("Captured System Exclusive: move a parameter on the instrument and its address lands in "
                     "the selected row (columns 1 and 2)."),
      this);
  captureLabel->setGeometry(8, 80, 784, 20);

  auto* model = new TableModel(captureTable, this);
  model->SetEditableColumns({DefCol::Name, DefCol::Type, DefCol::High, DefCol::Low, DefCol::Address1,
                             DefCol::Address2, DefCol::Captured, DefCol::Add1, DefCol::Add2, DefCol::Add3});
  SyxGrid = new GridView(model, this);
  SyxGrid->setObjectName(QStringLiteral("SyxGrid"));
  SyxGrid->setGeometry(8, 106, 664, 396);
  // The widths add up to 586 of the grid's 664 pixels, which leaves 78 for the frame and a scroll
  // bar.
  SyxGrid->SetColumnWidths({36, 150, 36, 40, 40, 44, 44, 44, 36, 80, 36});
  SyxGrid->SetRowHeight(18);
  SyxGrid->setFont(ListFont(11));
  // One row at a time, since inserting and deleting act on a single capture row.
  SyxGrid->setSelectionMode(QAbstractItemView::SingleSelection);

  AddCmd = CommandButton("Add Row", "AddCmd", "Append an empty row and capture into it", 0, this);
  InsCmd = CommandButton("Insert Row", "InsCmd", "Insert an empty row at the capture row", 1, this);
  DelCmd = CommandButton("Delete Row", "DelCmd", "Delete the capture row", 2, this);
  Scmd = CommandButton("Save...", "Scmd", "Save the capture table into SyxData", 3, this);
  Lcmd = CommandButton("Load...", "Lcmd", "Load a capture table (a copy of Data2.dat, say)", 4, this);
  Loading = CommandButton("Go To Edit Row", "Loading", "Show the row of the parameter selected on Edit Sound", 5,
                          this);
  Button7 = CommandButton("Number Categories", "Button7", "Write the category numbers into Add3", 6, this);
}

}  // namespace vexmora
