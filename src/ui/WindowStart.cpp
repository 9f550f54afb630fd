// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/WindowStart.h"

#include <QTimer>

#include "ui/MainWindow.h"
#include "ui/satellite/SatelliteWindow.h"

namespace orvanta::ui {

void StartWindow(QMainWindow& window, const QStringList& logs,
                 const std::optional<app::TncAddress>& tnc) {
    // With neither logs nor a TNC named, the window starts empty.
    if (logs.isEmpty() && !tnc) {
        return;
    }
    if (auto* satellite = qobject_cast<SatelliteWindow*>(&window)) {
        // The zero-delay timer runs this once the event loop runs. logs and tnc are captured by
        // value, since the caller's may be gone by then.
        QTimer::singleShot(0, satellite, [satellite, logs, tnc] {
            if (!logs.isEmpty()) {
                satellite->Open(logs);
            } else {
                // tnc holds a value here: with the logs empty, the early return leaves no other
                // case.
                satellite->ConnectTo(*tnc);
            }
        });
    } else if (auto* builtIn = qobject_cast<MainWindow*>(&window)) {
        QTimer::singleShot(0, builtIn, [builtIn, logs, tnc] {
            if (!logs.isEmpty()) {
                // The built-in window opens logs through its Opener.
                builtIn->Opener().Open(logs);
            } else {
                builtIn->ConnectTo(*tnc);
            }
        });
    }
}

}  // namespace orvanta::ui
