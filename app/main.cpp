#include <QApplication>

#include "DataFolderClaim.h"
#include "MainWindow.h"
#include "ProgramPaths.h"
#include "QtDialogs.h"
#include "QtText.h"
#include "ProgramLink.h"
#include "SponsorWindow.h"

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Vexmora Editor"));

  // One editor a data folder; held until the program ends.
  const vexmora::ProgramFolders folders =
      vexmora::FoldersOfProgramIn(vexmora::ToPath(QCoreApplication::applicationDirPath()));
  vexmora::QtDialogs dialogs;
  const std::optional<vexmora::DataFolderLock> folderLock = vexmora::ClaimDataFolder(folders, dialogs);
  if (!folderLock) return 1;

  // The sponsor window is on screen before the main window is built, as the start-up screen.
  auto* sponsor = new vexmora::SponsorWindow;
  sponsor->show();
  QApplication::processEvents();

  // JACK through the program's own client, joined with RtMidi's other systems.
  vexmora::ProgramLink link;
  // The program's data outlives the window that shows it.
  vexmora::ProgramModel model(link.output);
  vexmora::MainWindow window(model, folders, dialogs,
                             vexmora::DesktopDocumentOpener(), sponsor, link.input, link.output, &link.Inquiry());
  dialogs.SetParent(&window);
  window.midiPage()->WatchDevices(link.Watch());
  window.show();
  sponsor->raise();
  return app.exec();
}
