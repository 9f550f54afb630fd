// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QMainWindow>
#include <QStringList>
#include <optional>

#include "app/TncAddress.h"

namespace orvanta::ui {

// What the window shown at start does with the command line: the logs named
// are opened, or else the TNC named is followed; logs named win over a TNC.
// Either kind of window, built-in or a satellite's, is started the same way,
// once the event loop runs (a failing open's message then has its window).
void StartWindow(QMainWindow& window, const QStringList& logs,
                 const std::optional<app::TncAddress>& tnc);

}  // namespace orvanta::ui
