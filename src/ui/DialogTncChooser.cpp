// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/DialogTncChooser.h"

#include "ui/TncDialog.h"

namespace orvanta::ui {

// The dialog opens showing the last address; only the address of its reading is returned, and
// nothing when it is cancelled.
std::optional<app::TncAddress> DialogTncChooser::Choose(const app::TncAddress& last) {
    TncDialog dialog(last, parent_);
    if (dialog.exec() != QDialog::Accepted) {
        return std::nullopt;
    }
    return dialog.Reading().Address;
}

}  // namespace orvanta::ui
