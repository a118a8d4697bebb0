#include "SponsorWindow.h"

#include <QFrame>
#include <QGuiApplication>
#include <QScreen>
#include <QShortcut>
#include <QVBoxLayout>
#include <utility>

#include "Credits.h"
#include "Look.h"
#include "ProjectHome.h"

namespace vexmora {

namespace {

// A line of the window, centred and whole: the window widens for a wider font or a longer text.
QLabel* CentredLabel(const QString& text, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  label->setAlignment(Qt::AlignCenter);
  return label;
}

}  // namespace

SponsorWindow::SponsorWindow(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
  setObjectName(QStringLiteral("SponsorWindow"));
  setFont(WindowFont());

  // A raised bevel round the whole window, the lines stacked in it, "Close" at the bottom right.
  auto* bevel = new QFrame(this);
  bevel->setFrameShape(QFrame::Box);
  bevel->setFrameShadow(QFrame::Raised);
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  outer->addWidget(bevel);

  TitleLabel = CentredLabel(QStringLiteral("Vexmora Editor"), bevel);
  QFont title(QStringLiteral("Arial"));
  title.setPixelSize(48);
  title.setBold(true);
  TitleLabel->setFont(title);
  AuthorLabel = CentredLabel(QString::fromUtf8(kAuthorLine), bevel);
  InvitationLabel = CentredLabel(QStringLiteral("If you find this program useful there is a possibility to make a "
                                                "donation... to sponsor the initiative"),
                                 bevel);
  InvitationEndLabel = CentredLabel(QStringLiteral("to make this program...."), bevel);
  ContributionLabel = CentredLabel(QStringLiteral("Please make a contribution by sending money by mail to"), bevel);
  AddressLabel = CentredLabel(QString::fromStdString(SponsorAddressLine(kProjectHome)), bevel);
  ThanksLabel = CentredLabel(QStringLiteral("Thanks!"), bevel);
  CloseBtn = new QPushButton(QStringLiteral("Close"), bevel);

  auto* lines = new QVBoxLayout(bevel);
  lines->setContentsMargins(8, 24, 8, 8);
  lines->setSpacing(0);
  lines->addWidget(TitleLabel);
  lines->addSpacing(23);
  lines->addWidget(AuthorLabel);
  lines->addStretch(2);
  for (QLabel* line : {InvitationLabel, InvitationEndLabel}) lines->addWidget(line);
  lines->addSpacing(7);
  for (QLabel* line : {ContributionLabel, AddressLabel}) lines->addWidget(line);
  lines->addSpacing(15);
  lines->addWidget(ThanksLabel);
  lines->addStretch(3);
  lines->addWidget(CloseBtn, 0, Qt::AlignRight);
  // The look's size at least; more where the lines need it.
  setMinimumSize(536, 403);
  resize(minimumSize().expandedTo(sizeHint()));

  const std::pair<QLabel*, const char*> labels[] = {{TitleLabel, "TitleLabel"},
                                                    {AuthorLabel, "AuthorLabel"},
                                                    {InvitationLabel, "InvitationLabel"},
                                                    {InvitationEndLabel, "InvitationEndLabel"},
                                                    {ContributionLabel, "ContributionLabel"},
                                                    {AddressLabel, "AddressLabel"},
                                                    {ThanksLabel, "ThanksLabel"}};
  for (const auto& [label, name] : labels) label->setObjectName(QString::fromLatin1(name));

  CloseBtn->setObjectName(QStringLiteral("CloseBtn"));
  connect(CloseBtn, &QPushButton::clicked, this, &SponsorWindow::CloseClick);
  // Escape closes it as Return and Enter do, whichever of its parts has the focus.
  for (const QKeySequence& key :
       {QKeySequence(Qt::Key_Escape), QKeySequence(Qt::Key_Return), QKeySequence(Qt::Key_Enter)})
    connect(new QShortcut(key, this), &QShortcut::activated, this, &SponsorWindow::CloseClick);

  if (QScreen* screen = QGuiApplication::primaryScreen()) move(screen->availableGeometry().center() - rect().center());
}

void SponsorWindow::CloseClick() { hide(); }

void SponsorWindow::StayAbove(QWidget* owner) {
  const bool shown = isVisible();
  const QPoint at = pos();
  // A dialog of the owner is kept above it by the window manager (Qt names the owner in
  // WM_TRANSIENT_FOR for dialogs alone), and no longer above all.
  setParent(owner, (windowFlags() & ~(Qt::WindowStaysOnTopHint | Qt::WindowType_Mask)) | Qt::Dialog);
  move(at);
  if (shown) {
    show();
    raise();
  }
}

}  // namespace vexmora
