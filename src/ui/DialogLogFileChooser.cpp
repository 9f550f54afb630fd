// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/DialogLogFileChooser.h"

#include "ui/LogFileDialog.h"

namespace orvanta::ui {

// "All Files" matches every name, as its pattern did on the original
// platform; a "*.*" here would hide logs without a dot in their name. Any
// file is read by what it holds, whichever filter found it.
const char* const DialogLogFileChooser::Filters =
    "Log Files (*.kss);;SatNOGS Exports (*.csv *.txt);;SatNOGS API JSON (*.json);;"
    "Hex Frames (*.hex *.txt);;Text Files (*.txt);;All Files (*)";

// A dialog of the program's own rather than Qt's, which neither lists nor
// opens names that are not UTF-8.
std::optional<QStringList> DialogLogFileChooser::Choose() {
    LogFileDialog dialog(QString::fromLatin1(Filters), folder_, parent_);
    if (dialog.exec() != QDialog::Accepted) {
        return std::nullopt;
    }
    folder_ = dialog.Folder();
    const QStringList files = dialog.SelectedPaths();
    if (files.isEmpty()) {
        return std::nullopt;
    }
    return files;
}

}  // namespace orvanta::ui
