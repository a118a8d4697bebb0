#pragma once
// Keeps a line edit's text inside the Windows-1252 code page of the files it ends in: a change
// that brings in a character the code page cannot hold (typed, pasted or dropped) is refused
// whole, the edit keeps its text, and a tool tip at the edit says why. Characters composed of
// a letter and a mark are joined first, so a pasted "e" with a combining acute is "é".

#include <QLineEdit>
#include <QPointer>
#include <QString>
#include <QValidator>

namespace vexmora {

class CodePageValidator : public QValidator {
  Q_OBJECT
 public:
  // `place` names the files in the refusal: "a sound file", "the history of sounds".
  // Installs itself on `edit`, which owns it.
  CodePageValidator(const QString& place, QLineEdit* edit);

  State validate(QString& input, int& pos) const override;

  // The place a table cell's text ends in, for the cell editors of every list.
  static QString TableFilePlace() { return QStringLiteral("this table's file"); }
  // Installs one on a cell editor where it is a line edit; returns the editor.
  static QWidget* OnCellEditor(QWidget* editor);

 signals:
  // A change was refused; `why` is the tool tip's text ("“П” cannot be kept in a sound file: ...").
  void refused(const QString& why);

 private:
  void ShowRefusal();

  QPointer<QLineEdit> edit_;
  QString place_;
  QString accepted_;         // the edit's text as it stands, which a refused change leaves
  mutable QString refusal_;  // the last refusal, shown once the edit has taken its text back
  QString ownTip_;           // the edit's own tool tip, put back after the next accepted change
  bool showingRefusal_ = false;
};

}  // namespace vexmora
