// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/FieldFilter.h"

namespace orvanta::app {

bool FieldFilter::Matches(const QString& typed, const QString& name, const QString& caption) {
    // Typing " bat " trims to "bat" and matches "batt_voltage"; text of only blanks counts as
    // empty and matches every field.
    const QString part = typed.trimmed();
    return part.isEmpty() || name.contains(part, Qt::CaseInsensitive) ||
           caption.contains(part, Qt::CaseInsensitive);
}

}  // namespace orvanta::app
