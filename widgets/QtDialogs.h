#pragma once
// The Dialogs of the running program: Qt's file dialogs and message boxes.

#include <QPointer>
#include <QWidget>

#include "Dialogs.h"

namespace vexmora {

class QtDialogs : public Dialogs {
 public:
  QtDialogs() = default;
  void SetParent(QWidget* parent) { parent_ = parent; }

  std::optional<std::filesystem::path> OpenFile(const FileDialogSpec& spec) override;
  std::optional<std::filesystem::path> SaveFile(const FileDialogSpec& spec) override;
  bool Confirm(const std::string& question) override;
  // The box's text follows `question` every tenth of a second.
  bool ConfirmLive(const std::function<std::optional<std::string>()>& question) override;
  void ShowError(const std::string& message, MessageText text) override;

 private:
  QPointer<QWidget> parent_;
};

}  // namespace vexmora
