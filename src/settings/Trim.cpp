// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/Trim.h"

namespace orvanta {

std::string_view Trim(std::string_view text) {
    const std::size_t first = text.find_first_not_of(Blanks);
    // Empty text, or text of blanks only, gives an empty view.
    if (first == std::string_view::npos) {
        return {};
    }
    // For " a b\t": first is 1, last is 3, so the length 3 gives "a b".
    return text.substr(first, text.find_last_not_of(Blanks) - first + 1);
}

}  // namespace orvanta
