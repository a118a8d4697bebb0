#include "SponsorWindow.h"

#include <QFontMetrics>
#include <QFrame>
#include <QGuiApplication>
#include <QScreen>
#include <QShortcut>
#include <utility>

#include "Credits.h"
#include "Look.h"
#include "ProjectHome.h"

namespace vexmora {

namespace {

QLabel* CentredLabel(const QString& text, QRect box, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  label->setGeometry(box);
  label->setAlignment(Qt::AlignCenter);
  // The boxes are sized for the window font; a wider stand-in font gets a smaller size to fit.
  QFont font = parent->font();
  while (font.pointSizeF() > 6 && QFontMetrics(font).horizontalAdvance(text) > box.width()) {
    font.setPointSizeF(font.pointSizeF() - 0.5);
    label->setFont(font);
  }
  return label;
}

}  // namespace

SponsorWindow::SponsorWindow(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
  setObjectName(QStringLiteral("SponsorWindow"));
  setFont(WindowFont());
  setFixedSize(536, 403);

  auto* bevel = new QFrame(this);
  bevel->setGeometry(0, 0, 536, 403);
  bevel->setFrameShape(QFrame::Box);
  bevel->setFrameShadow(QFrame::Raised);

  TitleLabel = CentredLabel(QStringLiteral("Vexmora Editor"), {8, 24, 521, 65}, this);
  QFont title(QStringLiteral("Arial"));
  title.setPixelSize(48);
  title.setBold(true);
  TitleLabel->setFont(title);
  AuthorLabel = CentredLabel(QString::fromUtf8(kAuthorLine), {8, 112, 521, 17}, this);
  InvitationLabel = CentredLabel(QStringLiteral("If you find this program useful there is a possibility to make a "
                                                "donation... to sponsor the initiative"),
                                 {8, 184, 513, 17}, this);
  InvitationEndLabel = CentredLabel(QStringLiteral("to make this program...."), {8, 200, 513, 17}, this);
  ContributionLabel =
      CentredLabel(QStringLiteral("Please make a contribution by sending money by mail to"), {8, 224, 513, 17}, this);
  AddressLabel = CentredLabel(QString::fromStdString(SponsorAddressLine(kProjectHome)), {8, 240, 513, 17}, this);
  ThanksLabel = CentredLabel(QStringLiteral("Thanks!"), {8, 272, 513, 17}, this);
  const std::pair<QLabel*, const char*> labels[] = {{TitleLabel, "TitleLabel"},
                                                    {AuthorLabel, "AuthorLabel"},
                                                    {InvitationLabel, "InvitationLabel"},
                                                    {InvitationEndLabel, "InvitationEndLabel"},
                                                    {ContributionLabel, "ContributionLabel"},
                                                    {AddressLabel, "AddressLabel"},
                                                    {ThanksLabel, "ThanksLabel"}};
  for (const auto& [label, name] : labels) label->setObjectName(QString::fromLatin1(name));

  CloseBtn = new QPushButton(QStringLiteral("Close"), this);
  CloseBtn->setObjectName(QStringLiteral("CloseBtn"));
  CloseBtn->setGeometry(448, 368, 81, 25);
  connect(CloseBtn, &QPushButton::clicked, this, &SponsorWindow::CloseClick);
  // Escape closes it as Return and Enter do, whichever of its parts has the focus.
  for (const QKeySequence key : {QKeySequence(Qt::Key_Escape), QKeySequence(Qt::Key_Return), QKeySequence(Qt::Key_Enter)})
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
