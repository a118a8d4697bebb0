#include "CodePageValidator.h"

#include <QToolTip>
#include <algorithm>

#include "QtText.h"
#include "TextCodec.h"

namespace vexmora {

namespace {

std::u16string_view Units(const QString& text) {
  return {reinterpret_cast<const char16_t*>(text.utf16()), static_cast<size_t>(text.size())};
}

}  // namespace

CodePageValidator::CodePageValidator(const QString& place, QLineEdit* edit)
    : QValidator(edit), edit_(edit), place_(place), accepted_(edit->text()) {
  edit->setValidator(this);
  // Set texts too: the program's own text is what a change is measured against.
  connect(edit, &QLineEdit::textChanged, this, [this](const QString& text) {
    accepted_ = text;
    refusal_.clear();  // a set text the validator found wanting is the program's, not refused
    if (!showingRefusal_ || !edit_) return;
    showingRefusal_ = false;
    edit_->setToolTip(ownTip_);
    QToolTip::hideText();
  });
  // The line edit says so after it has taken the change back, typed or pasted.
  connect(edit, &QLineEdit::inputRejected, this, &CodePageValidator::ShowRefusal);
}

QWidget* CodePageValidator::OnCellEditor(QWidget* editor) {
  if (auto* line = qobject_cast<QLineEdit*>(editor)) new CodePageValidator(TableFilePlace(), line);
  return editor;
}

QValidator::State CodePageValidator::validate(QString& input, int& pos) const {
  const QString composed = input.normalized(QString::NormalizationForm_C);
  if (composed != input) {
    pos = std::clamp(pos + static_cast<int>(composed.size() - input.size()), 0, static_cast<int>(composed.size()));
    input = composed;
  }
  const TextSpan outside = FirstBroughtInOutsideCp1252(Units(accepted_), Units(input));
  if (outside.empty()) return Acceptable;
  refusal_ = OutsideCodePageText(
      input.mid(static_cast<qsizetype>(outside.start), static_cast<qsizetype>(outside.length)), place_);
  return Invalid;
}

void CodePageValidator::ShowRefusal() {
  if (!edit_ || refusal_.isEmpty()) return;
  if (!showingRefusal_) ownTip_ = edit_->toolTip();
  showingRefusal_ = true;
  edit_->setToolTip(refusal_);
  QToolTip::showText(edit_->mapToGlobal(QPoint(0, edit_->height())), refusal_, edit_);
  emit refused(refusal_);
  refusal_.clear();
}

}  // namespace vexmora
