// SPDX-License-Identifier: GPL-3.0-or-later
#include "export/NumberTextCache.h"

namespace orvanta {

char* NumberTextCache::WriteMissed(Pair& pair, std::uint64_t bits, char* out, double value) {
    // Formats straight into `out`, then keeps a copy in the pair unless longer than CachedText.
    char* end = format_(out, value);
    Remember(pair, bits, out, static_cast<std::size_t>(end - out));
    return end;
}

}  // namespace orvanta
