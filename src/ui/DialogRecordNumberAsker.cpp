// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/DialogRecordNumberAsker.h"

#include <QInputDialog>

namespace orvanta::ui {

// The box starts at `current` and allows 1 to `count` in steps of 1; a cancelled box leaves `ok`
// false and gives no number.
std::optional<int> DialogRecordNumberAsker::Ask(int current, int count) {
    bool ok = false;
    const int record = QInputDialog::getInt(parent_, QStringLiteral("Go to record"),
                                            QStringLiteral("Record number (1 to %1):").arg(count),
                                            current, 1, count, 1, &ok);
    return ok ? std::optional(record) : std::nullopt;
}

}  // namespace orvanta::ui
