// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/satellite/SatelliteStart.h"

#include <QApplication>
#include <QTimer>
#include <cstdio>

#include "app/SatelliteSession.h"
#include "definition/DefinitionReader.h"
#include "ui/BoxMessagePresenter.h"
#include "ui/DialogLogFileChooser.h"
#include "ui/satellite/SatelliteWindow.h"

namespace orvanta::ui {

int RunSatelliteWindow(const std::string& definitionPath, const QStringList& files) {
    std::optional<app::SatelliteSession> session;
    try {
        // Reading the definition throws FileError when it fails; the session is built only once it
        // has been read.
        session.emplace(definition::ReadDefinitionFile(definitionPath));
    } catch (const FileError& failure) {
        std::fprintf(stderr, "orvanta: %s\n", failure.what());
        // The program ends here before any window is created, with status 2.
        return 2;
    }
    DialogLogFileChooser chooser;
    BoxMessagePresenter messages;
    SatelliteWindow window(*session, chooser, messages);
    // The chooser and presenter take the window as parent only once the window exists, although
    // the window holds them from its construction.
    chooser.SetParent(&window);
    messages.SetParent(&window);
    window.show();
    if (!files.isEmpty()) {
        // The zero-delay timer opens the files once the event loop runs, after the window is
        // shown; `window` lives until exec returns.
        QTimer::singleShot(0, &window, [&window, files] { window.Open(files); });
    }
    return QApplication::exec();
}

}  // namespace orvanta::ui
