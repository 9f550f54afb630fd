// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/DialogLogFileChooser.h"

#include <QFileDialog>

namespace orvanta::ui {

// "All Files" matches every name, as its pattern did on the original
// platform; a "*.*" here would hide logs without a dot in their name. Any
// file is read by what it holds, whichever filter found it.
const char* const DialogLogFileChooser::Filters =
    "Log Files (*.kss);;SatNOGS Exports (*.csv *.txt);;SatNOGS API JSON (*.json);;"
    "Hex Frames (*.hex *.txt);;Text Files (*.txt);;All Files (*)";

std::optional<QStringList> DialogLogFileChooser::Choose() {
    const QStringList files = QFileDialog::getOpenFileNames(
        parent_, QStringLiteral("Open Kissfile"), QString(), QString::fromLatin1(Filters));
    if (files.isEmpty()) {
        return std::nullopt;
    }
    return files;
}

}  // namespace orvanta::ui
