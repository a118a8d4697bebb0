#include "EditSoundPage.h"

#include <QBoxLayout>
#include <QEvent>
#include <QGridLayout>
#include <QHeaderView>
#include <QKeyEvent>

#include "Errors.h"
#include "GroupNavigation.h"
#include "GroupOutline.h"
#include "IntegerText.h"
#include "KeyRelease.h"
#include "Look.h"
#include "ParameterTables.h"
#include "QtText.h"
#include "RowStatusTip.h"
#include "RunGuarded.h"

namespace vexmora {

namespace {

// The grid colour of the filter plot, as the data gives it (a Windows colour integer).
constexpr WinColour kFilterGrid = 10265509;
constexpr WinColour kGrey = 0x808080;

// Each line is named by the group of the rows it is drawn from.
EnvelopePlot* NewPlot(const char* name, int points, const char* white, const char* red, WinColour grid,
                      QWidget* parent) {
  auto* plot = new EnvelopePlot(points, QString::fromLatin1(white), QString::fromLatin1(red), grid, parent);
  plot->setObjectName(QString::fromLatin1(name));
  plot->hide();
  return plot;
}

// The place the three plots share, one shown at a time: it keeps its size while none is.
class PlotArea : public QWidget {
 public:
  explicit PlotArea(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("PlotArea"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
  }
  void Add(EnvelopePlot* plot) {
    auto* stack = layout() ? static_cast<QGridLayout*>(layout()) : new QGridLayout(this);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->addWidget(plot, 0, 0);
    first_ = first_ ? first_ : plot;
  }
  QSize sizeHint() const override { return first_->sizeHint(); }
  QSize minimumSizeHint() const override { return first_->minimumSizeHint(); }

 private:
  EnvelopePlot* first_ = nullptr;
};

}  // namespace

EditSoundPage::EditSoundPage(ProgramModel& model, PageHost& host, QWidget* parent)
    : QWidget(parent), model_(model), host_(host) {
  Table& InputGrid = model_.InputGrid;
  DatTree = new GroupTree(this);
  DatTree->Fill(EditTreeOutline());
  DatTree->setObjectName(QStringLiteral("DatTree"));

  auto* tableModel = new TableModel(InputGrid, this);
  tableModel->SetEditableColumns({EditCol::Input});
  // Each value row's tip says how far its address is to be trusted.
  tableModel->SetRowTips([this](int row) { return ToQString(RowAddressTip(model_.Datagrid, row, model_.AddressStatus)); });
  InputGridView = new GridView(tableModel, this);
  InputGridView->setObjectName(QStringLiteral("InputGrid"));
  InputGridView->SetColumnWidths({150, 64, 32, 150});
  // Room for every column; the last one, with the chosen names, takes the width beyond.
  InputGridView->AskForAllColumns(true);
  InputGridView->horizontalHeader()->setStretchLastSection(true);
  InputGridView->SetRowHeight(20);
  InputGridView->setFont(ListFont(13));
  InputGridView->setSelectionMode(QAbstractItemView::SingleSelection);
  InputGridView->SetSelectionColouring(false);
  InputGridView->setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::DoubleClicked |
                                 QAbstractItemView::SelectedClicked | QAbstractItemView::EditKeyPressed);
  InputGridView->setContextMenuPolicy(Qt::CustomContextMenu);
  delegate_ = new EditCellDelegate(InputGridView);
  delegate_->SetPlainSelection(true);
  // The plain delegate keeps the current cell in its row's colours; editing goes through ours.
  InputGridView->setItemDelegateForColumn(EditCol::Input, delegate_);
  DatTree->SetTarget(InputGridView, [&InputGrid](const std::string& text) {
    return FindGroupRow(InputGrid, EditCol::Function, text);
  });

  auto* controls = new QWidget(this);
  controls->setObjectName(QStringLiteral("ControlArea"));
  OptBox = new OptionListBox(controls);
  OptBox->setObjectName(QStringLiteral("OptBox"));
  OptBox->setFont(ListFont(13));
  ApplyListLook(OptBox);
  OptBox->hide();
  // A value changed by anything else (typed, a command, the instrument) moves the mark.
  connect(tableModel, &QAbstractItemModel::dataChanged, this, [this](const QModelIndex& from, const QModelIndex& to) {
    const int row = InputGridView->tableModel()->ModelRow(CurParamRow());
    if (!OptBox->isHidden() && from.row() <= row && row <= to.row() && from.column() <= EditCol::Input &&
        EditCol::Input <= to.column())
      MarkOptionValue();
  });

  Knob = new StepKnob(controls);
  Knob->setObjectName(QStringLiteral("Knob"));
  Knob->setFixedSize(129, 129);
  Knob->setNotchesVisible(true);
  // A turn of the mouse wheel over the knob operates it like a drag does.
  Knob->setFocusPolicy(Qt::WheelFocus);
  Knob->installEventFilter(this);
  Knob->setRange(0, 0);
  Knob->hide();

  PosLbl = new QLabel(QStringLiteral("0 "), controls);
  PosLbl->setObjectName(QStringLiteral("PosLbl"));
  PosLbl->setMinimumSize(57, 20);
  PosLbl->setAlignment(Qt::AlignCenter);
  PosLbl->setFont(ListFont(16, true));
  PosLbl->hide();
  connect(Knob, &QDial::valueChanged, PosLbl, [this](int v) { PosLbl->setText(QString::number(v) + ' '); });

  MayDifferLbl = new QLabel(
      QStringLiteral("Reconnected: the instrument may not hold what the editor shows: Get Sound or send the sound."),
      this);
  MayDifferLbl->setObjectName(QStringLiteral("MayDifferLbl"));
  MayDifferLbl->setWordWrap(true);
  MayDifferLbl->setStyleSheet(QStringLiteral("color: #b00000; font-weight: bold"));
  // Its room stays kept, so that the notice coming and going moves nothing else.
  QSizePolicy keep = MayDifferLbl->sizePolicy();
  keep.setRetainSizeWhenHidden(true);
  MayDifferLbl->setSizePolicy(keep);
  MayDifferLbl->hide();

  auto* plots = new PlotArea(this);
  PitchPlot = NewPlot("PitchPlot", 5, "Pitch EG", "", kGrey, plots);
  AmpPlot = NewPlot("AmpPlot", 6, "Amp1 EG", "Amp2 EG", kGrey, plots);
  FilterPlot = NewPlot("FilterPlot", 6, "Filter1 EG", "Filter2 EG", kFilterGrid, plots);
  plots_ = {PitchPlot, AmpPlot, FilterPlot};
  for (EnvelopePlot* plot : plots_) plots->Add(plot);

  // The option list, or the knob over its label, at the top left of the same place.
  auto* knobColumn = new QVBoxLayout;
  knobColumn->setContentsMargins(8, 0, 0, 0);
  knobColumn->setSpacing(7);
  knobColumn->addWidget(Knob);
  knobColumn->addWidget(PosLbl, 0, Qt::AlignHCenter);
  auto* controlGrid = new QGridLayout(controls);
  controlGrid->setContentsMargins(0, 0, 0, 0);
  controlGrid->addWidget(OptBox, 0, 0, 2, 2);
  controlGrid->addLayout(knobColumn, 0, 0, Qt::AlignLeft | Qt::AlignTop);
  controlGrid->setRowStretch(1, 1);
  controlGrid->setColumnStretch(1, 1);
  // Room for the knob over its label whichever control it shows, or none; the list asks for
  // more where there is room, and the plot takes the rest.
  controls->setMinimumHeight(Knob->height() + knobColumn->spacing() + PosLbl->minimumHeight());
  controls->setMaximumHeight(201);

  // The notice's wrapped lines at the column's least width: a layout gives a label that wraps
  // the height for its width, which would come out of the plot's least height otherwise.
  MayDifferLbl->ensurePolished();
  MayDifferLbl->setMinimumHeight(MayDifferLbl->heightForWidth(plots->minimumSizeHint().width()));

  // The tree and the grid on the left, the plot over the controls on the right; the grid
  // takes the height beyond, the plot both ways, and the two sides share the width.
  auto* left = new QVBoxLayout;
  left->setSpacing(7);
  left->addWidget(DatTree, 0);
  left->addWidget(InputGridView, 1);
  auto* right = new QVBoxLayout;
  right->setSpacing(7);
  right->addWidget(plots, 1);
  right->addWidget(controls, 0);
  right->addWidget(MayDifferLbl, 0);
  auto* page = new QHBoxLayout(this);
  page->setContentsMargins(0, 4, 3, 3);
  page->setSpacing(7);
  page->addLayout(left, 1);
  page->addLayout(right, 1);
}

EditSoundPage::~EditSoundPage() = default;

void EditSoundPage::ShowMayDiffer(bool mayDiffer) { MayDifferLbl->setVisible(mayDiffer); }

template <typename F>
void EditSoundPage::Guarded(F&& handler) {
  RunGuarded(host_.dialogs(), std::forward<F>(handler));
}

void EditSoundPage::Attach() {
  editor_ = std::make_unique<ParameterEditor>(model_, *this);
  editor_->CurParamRow = kStartParamRow;
  // A current cell from the start, so that focusing the table raises no selection event.
  InputGridView->selectionModel()->setCurrentIndex(InputGridView->model()->index(0, 0), QItemSelectionModel::NoUpdate);

  connect(InputGridView->selectionModel(), &QItemSelectionModel::currentChanged, this,
          [this](const QModelIndex& current) {
            if (!current.isValid()) return;
            const int row = InputGridView->tableModel()->TableRow(current.row());
            Guarded([&] { editor_->InputGridSelectCell(row); });
          });
  connect(delegate_, &EditCellDelegate::editEnded, this,
          [this] { Guarded([&] { editor_->InputGridValidateEdit(); }); });
  connect(Knob, &QDial::valueChanged, this, [this](int v) {
    const bool user = Knob->hasFocus() && !movingKnob_;
    Guarded([&] { editor_->KnobChange(v, user); });
  });
  connect(OptBox, &OptionListBox::chosen, this,
          [this](int chosen) { Guarded([&] { editor_->OptionListReleased(chosen); }); });
  InputGridView->installEventFilter(this);
  delegate_->SetEditorWatcher(this);
  connect(DatTree, &GroupTree::scrolled, this, &EditSoundPage::ShowCurrentRow);
}

void EditSoundPage::ShowCurrentRow() {
  if (editor_) Guarded([&] { editor_->ShowCurrentRow(); });
}

void EditSoundPage::ShowRefusals(const std::vector<int>& rows) {
  TableModel& table = *InputGridView->tableModel();
  for (int row : rows)
    if (model_.Refusals.IsMarked(row))
      table.SetRowMark(row, RefusalIcon(), QString::fromLatin1(RefusalMarks::kTip));
    else
      table.ClearRowMark(row);
}

void EditSoundPage::SetKnobMin(int value) {
  movingKnob_ = true;
  Knob->setMinimum(value);
  movingKnob_ = false;
}

void EditSoundPage::SetKnobMax(int value) {
  movingKnob_ = true;
  Knob->setMaximum(value);
  movingKnob_ = false;
}

void EditSoundPage::SetKnobPosition(int value) {
  movingKnob_ = true;
  Knob->setValue(value);
  movingKnob_ = false;
}

bool EditSoundPage::eventFilter(QObject* watched, QEvent* event) {
  // The wheel takes the focus before the knob turns, so that each position is the user's.
  if (watched == Knob && event->type() == QEvent::Wheel) Knob->setFocus(Qt::MouseFocusReason);
  // The cell editor keeps its key releases, so the table and the editor are watched both.
  const bool fromTable = watched == InputGridView || delegate_->IsOpenEditor(watched);
  if (editor_ && fromTable && IsKeyRelease(event)) {
    // The key handler answers conversion errors itself; any other error waits for the event's end.
    RunGuardedAfterEvent(this, host_.dialogs(), [&] { editor_->InputGridKeyUp(); });
  }
  return QWidget::eventFilter(watched, event);
}

void EditSoundPage::ShowOptions(const std::vector<std::string>& items) {
  QStringList names;
  for (const std::string& item : items) names.append(ToQString(item));
  OptBox->SetNames(names);
  OptBox->show();
  MarkOptionValue();
}

void EditSoundPage::MarkOptionValue() {
  int32_t value = -1;
  if (!TryReadInteger(model_.InputGrid.Cell(EditCol::Input, CurParamRow()), value)) value = -1;
  OptBox->MarkValue(value);
}

void EditSoundPage::HideOptions() {
  OptBox->SetNames({});
  OptBox->hide();
}

std::string EditSoundPage::OptionText(int index) const {
  QListWidgetItem* item = OptBox->item(index);
  if (!item) throw ListIndexError(index);
  return FromQString(item->text());
}

void EditSoundPage::ShowKnob() {
  Knob->show();
  PosLbl->show();
}

void EditSoundPage::HideKnob() {
  Knob->hide();
  PosLbl->hide();
}

}  // namespace vexmora
