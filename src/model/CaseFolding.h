// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace orvanta::CaseFolding {

// The code point `c` folds to, so that upper and lower case compare equal
// ("É" and "é", "Σ", "σ" and "ς"); a code point without a case is itself.
char32_t Fold(char32_t c);

}  // namespace orvanta::CaseFolding
