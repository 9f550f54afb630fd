// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/DialogLogFileChooser.h"

#include <QFileDialog>

namespace orvanta::ui {

// "All Files" matches every name, as its pattern did on the original
// platform; a "*.*" here would hide logs without a dot in their name.
const char* const DialogLogFileChooser::Filters =
    "Log Files (*.kss);;Text Files (*.txt);;All Files (*)";

std::optional<QStringList> DialogLogFileChooser::Choose() {
    const QStringList files = QFileDialog::getOpenFileNames(
        parent_, QStringLiteral("Open Kissfile"), QString(), QString::fromLatin1(Filters));
    if (files.isEmpty()) {
        return std::nullopt;
    }
    return files;
}

}  // namespace orvanta::ui
