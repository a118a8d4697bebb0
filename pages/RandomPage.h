#pragma once
// The "Random" page: the group tree over the random list, the category boxes on their
// inner tabs, the randomize buttons, the spread box and the chance box. The page runs its commands on
// the model and wires its own controls.

#include <QCheckBox>
#include <QPushButton>
#include <QSpinBox>
#include <QWidget>
#include <array>
#include <filesystem>
#include <functional>
#include <memory>

#include "CategoryBoxes.h"
#include "CategoryCheckBox.h"
#include "EditCellDelegate.h"
#include "GridView.h"
#include "GroupTree.h"
#include "KeptListSaver.h"
#include "MultiRowTabWidget.h"
#include "PageHost.h"
#include "ProgramModel.h"

namespace vexmora {

class RandomPage : public QWidget {
  Q_OBJECT
 public:
  RandomPage(ProgramModel& model, PageHost& host, QWidget* parent = nullptr);

  void RandomizeListClick();  // "RND List"
  void RandomizeInClick();    // "RND In"
  void ChanceButtonClick();  // "RND %"
  void CategoryBoxMouseUp(int tag);
  void OnOffClick();
  void RndGridKeyUp();
  void RndGridSelectCell(int row);
  void AddToRandomListClick();
  // The random list's file commands of the "Files" menu.
  void LoadList();
  void SaveList();
  // "Reset": the shipped Data/All.rnd again, as at a first start, once the user agrees.
  void ResetClick();
  // Start-up: the list kept from the last run in place of the shipped one, where there is one;
  // `takenFrom` becomes its file, as errors in its cells name it.
  void TakeKeptList(std::filesystem::path& takenFrom);
  // From now on the list is kept for the next start: a moment after each change, and at the
  // latest by KeepList at shut-down.
  void KeepFromNowOn();
  void KeepList();
  // Start-up: the category boxes by number, and all of them unticked.
  void GatherCategoryBoxes();
  void UntickCategoryBoxes();

  // The randomize commands seed their generator from this; tests give a fixed seed.
  void SetSeedSource(std::function<uint32_t()> seed) { seedSource_ = std::move(seed); }
  // The spread box's value as the commands read it: a text that is not a number is 0.
  int Spread() const;
  // The chance box's percentage, read the same way.
  int Chance() const;

  // The inner page with the given tab caption.
  QWidget* Tab(const char* caption) const;
  // CategoryBox1 .. CategoryBox26 by tag.
  CategoryCheckBox* Box(int tag) const { return boxes_[tag - 1]; }
  // The list's cell editor, which writes every change into the cell at once.
  EditCellDelegate* cellDelegate() const { return delegate_; }

  // The random list's current row, which its selection event sets; row 1 at start.
  int CurRndRow = 1;

  // The category boxes 1 to 25, which switch the parameters of their category.
  std::array<QCheckBox*, 25> CategoryBoxes{};
  GroupTree* RandomTree;
  GridView* RndGridView;
  QPushButton* RandomizeListButton;  // "RND List"
  QPushButton* RandomizeInButton;    // "RND In"
  QSpinBox* spcmd;                   // the spread of "RND In", kept between runs
  QPushButton* ChanceButton;  // "RND %"
  QSpinBox* ChanceBox;  // its percentage, kept between runs
  QPushButton* ResetButton;  // "Reset"
  MultiRowTabWidget* CategoryTabs;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void LayOut();
  template <typename F>
  void Guarded(F&& handler);

  void WriteKeptList() const;

  ProgramModel& model_;
  PageHost& host_;
  std::unique_ptr<KeptListSaver> keeper_;
  std::array<CategoryCheckBox*, 26> boxes_{};
  EditCellDelegate* delegate_;
  std::function<uint32_t()> seedSource_;
};

}  // namespace vexmora
