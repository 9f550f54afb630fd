// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace orvanta::app {

// The satellite window's filter: a field shows when part of its name or of
// its caption is the text typed, upper and lower case alike, as desktop
// lists filter; blanks around the text do not count, and no text shows all.
namespace FieldFilter {

bool Matches(const QString& typed, const QString& name, const QString& caption);

}  // namespace FieldFilter

}  // namespace orvanta::app
