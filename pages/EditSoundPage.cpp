#include "EditSoundPage.h"

#include <QEvent>
#include <QKeyEvent>

#include "Errors.h"
#include "GroupNavigation.h"
#include "GroupOutline.h"
#include "KeyRelease.h"
#include "Look.h"
#include "ParameterTables.h"
#include "QtText.h"
#include "RunGuarded.h"

namespace vexmora {

namespace {

// The grid colour of the filter plot, as the data gives it (a Windows colour integer).
constexpr WinColour kFilterGrid = 10265509;
constexpr WinColour kGrey = 0x808080;

EnvelopePlot* NewPlot(const char* name, int points, bool red, WinColour grid, QWidget* parent) {
  auto* plot = new EnvelopePlot(points, red, grid, parent);
  plot->setObjectName(QString::fromLatin1(name));
  plot->setGeometry(426, 4, 367, 201);
  plot->hide();
  return plot;
}

}  // namespace

EditSoundPage::EditSoundPage(ProgramModel& model, PageHost& host, QWidget* parent)
    : QWidget(parent), model_(model), host_(host) {
  Table& InputGrid = model_.InputGrid;
  DatTree = new GroupTree(this);
  DatTree->Fill(EditTreeOutline());
  DatTree->setObjectName(QStringLiteral("DatTree"));
  DatTree->setGeometry(0, 8, 417, 193);

  auto* tableModel = new TableModel(InputGrid, this);
  tableModel->SetEditableColumns({EditCol::Input});
  InputGridView = new GridView(tableModel, this);
  InputGridView->setObjectName(QStringLiteral("InputGrid"));
  InputGridView->setGeometry(0, 208, 417, 289);
  InputGridView->SetColumnWidths({150, 64, 32, 150});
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

  OptBox = new OptionListBox(this);
  OptBox->setObjectName(QStringLiteral("OptBox"));
  OptBox->setGeometry(424, 208, 361, 201);
  OptBox->setFont(ListFont(13));
  // Two columns side by side, scrolled sideways, as a list box with columns shows them.
  OptBox->setFlow(QListView::TopToBottom);
  OptBox->setWrapping(true);
  OptBox->setResizeMode(QListView::Adjust);
  OptBox->setGridSize(QSize(178, 16));
  OptBox->setUniformItemSizes(true);
  ApplyListLook(OptBox);
  OptBox->hide();

  Knob = new QDial(this);
  Knob->setObjectName(QStringLiteral("Knob"));
  Knob->setGeometry(432, 208, 129, 129);
  Knob->setNotchesVisible(true);
  // A turn of the mouse wheel over the knob operates it like a drag does.
  Knob->setFocusPolicy(Qt::WheelFocus);
  Knob->installEventFilter(this);
  Knob->setRange(0, 0);
  Knob->hide();

  PosLbl = new QLabel(QStringLiteral("0 "), this);
  PosLbl->setObjectName(QStringLiteral("PosLbl"));
  PosLbl->setGeometry(472, 344, 57, 20);
  PosLbl->setAlignment(Qt::AlignCenter);
  PosLbl->setFont(ListFont(16, true));
  PosLbl->hide();
  connect(Knob, &QDial::valueChanged, PosLbl, [this](int v) { PosLbl->setText(QString::number(v) + ' '); });

  MayDifferLbl = new QLabel(
      QStringLiteral("Reconnected: the instrument may not hold what the editor shows: Get Sound or send the sound."),
      this);
  MayDifferLbl->setObjectName(QStringLiteral("MayDifferLbl"));
  MayDifferLbl->setGeometry(424, 414, 361, 40);
  MayDifferLbl->setWordWrap(true);
  MayDifferLbl->setStyleSheet(QStringLiteral("color: #b00000; font-weight: bold"));
  MayDifferLbl->hide();

  PitchPlot = NewPlot("PitchPlot", 5, false, kGrey, this);
  AmpPlot = NewPlot("AmpPlot", 6, true, kGrey, this);
  FilterPlot = NewPlot("FilterPlot", 6, true, kFilterGrid, this);
  plots_ = {PitchPlot, AmpPlot, FilterPlot};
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
  connect(OptBox, &OptionListBox::released, this, [this] {
    const int selected = OptBox->SelectedIndex();
    Guarded([&] { editor_->OptionListReleased(selected); });
  });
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
  OptBox->clear();
  for (const std::string& item : items) OptBox->addItem(ToQString(item));
  OptBox->clearSelection();
  OptBox->setCurrentRow(-1);
  OptBox->show();
}

void EditSoundPage::HideOptions() {
  OptBox->clear();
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
