#pragma once
// The sponsor window: borderless, above the main window (a dialog of it once it shows), shown
// at start and by "Help" > "Sponsor"; "Close", Escape and Return hide it.

#include <QLabel>
#include <QPushButton>
#include <QWidget>

namespace vexmora {

class SponsorWindow : public QWidget {
  Q_OBJECT
 public:
  explicit SponsorWindow(QWidget* parent = nullptr);

  void CloseClick();
  // From now on the window stays above `owner` only, as one of its windows, so that the
  // owner's dialogs open above it; until then it stays above every window, as the start-up
  // screen does.
  void StayAbove(QWidget* owner);

  QLabel* TitleLabel;
  QLabel* AuthorLabel;
  QLabel* InvitationLabel;
  QLabel* InvitationEndLabel;
  QLabel* ContributionLabel;
  QLabel* AddressLabel;
  QLabel* ThanksLabel;
  QPushButton* CloseBtn;
};

}  // namespace vexmora
