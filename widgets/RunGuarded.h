#pragma once
// Every event handler runs through this wrapper: an error ends the handler and its message
// goes to the error box; what the handler did before the error stays done.

#include <QAbstractButton>
#include <QObject>
#include <QTimer>
#include <exception>
#include <string>
#include <utility>

#include "Dialogs.h"
#include "Errors.h"

namespace vexmora {

template <typename Handler, typename Show>
void RunGuardedShowing(Handler&& handler, Show&& show) {
  try {
    std::forward<Handler>(handler)();
  } catch (const FileError& e) {
    show(std::string(e.what()), MessageText::FileSystem);
  } catch (const std::exception& e) {
    show(std::string(e.what()), MessageText::Cp1252);
  }
}

template <typename Handler>
void RunGuarded(Dialogs& dialogs, Handler&& handler) {
  RunGuardedShowing(std::forward<Handler>(handler),
                    [&dialogs](const std::string& message, MessageText text) { dialogs.ShowError(message, text); });
}

// A click on `button` runs the page's handler through RunGuarded.
template <typename Page>
void ConnectGuarded(QAbstractButton* button, Page* page, void (Page::*handler)(), Dialogs& dialogs) {
  QObject::connect(button, &QAbstractButton::clicked, page,
                   [page, handler, &dialogs] { RunGuarded(dialogs, [&] { (page->*handler)(); }); });
}

// For the key handlers of the lists, which run inside an event of a cell editor: the error
// box opens once that event is over. Opened inside it, the box takes the focus from the
// editor, which closes and is freed while its event is still being handled.
template <typename Handler>
void RunGuardedAfterEvent(QObject* context, Dialogs& dialogs, Handler&& handler) {
  RunGuardedShowing(std::forward<Handler>(handler), [context, &dialogs](const std::string& message, MessageText text) {
    QTimer::singleShot(0, context, [&dialogs, message, text] { dialogs.ShowError(message, text); });
  });
}

}  // namespace vexmora
