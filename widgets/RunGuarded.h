#pragma once
// Every event handler runs through this wrapper: an error ends the handler and its message
// goes to the error box; what the handler did before the error stays done.

#include <exception>
#include <utility>

#include "Dialogs.h"
#include "Errors.h"

namespace vexmora {

template <typename Handler>
void RunGuarded(Dialogs& dialogs, Handler&& handler) {
  try {
    std::forward<Handler>(handler)();
  } catch (const FileError& e) {
    dialogs.ShowError(e.what(), MessageText::FileSystem);
  } catch (const std::exception& e) {
    dialogs.ShowError(e.what());
  }
}

}  // namespace vexmora
