// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/satellite/DialogDefinitionChooser.h"

#include <QFileDialog>

#include "app/PathText.h"

namespace orvanta::ui {

// Shows a modal open-file dialog over the parent, offering definition files first, and returns the
// chosen path or nullopt when the dialog is cancelled.
std::optional<std::filesystem::path> DialogDefinitionChooser::Choose() {
    const QString file = QFileDialog::getOpenFileName(
        parent_, QStringLiteral("Open definition"), QString(),
        QStringLiteral("Satellite definitions (*.ksy);;All files (*)"));
    if (file.isEmpty()) {
        return std::nullopt;
    }
    // The dialog's text is turned into the path through PathText::ToBytes rather than being handed
    // to the path directly.
    return std::filesystem::path(app::PathText::ToBytes(file));
}

}  // namespace orvanta::ui
