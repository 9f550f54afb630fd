// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QStringList>
#include <string>

namespace orvanta::ui {

// `orvanta --satellite FILE.ksy [FILE...]`: the window of the satellite the
// definition describes, with the logs named opened at start. A definition
// that cannot be read is named on standard error with its file, line and
// reason, and the program ends with status 2. Returns the exit status.
int RunSatelliteWindow(const std::string& definitionPath, const QStringList& files);

}  // namespace orvanta::ui
