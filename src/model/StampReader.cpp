// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/StampReader.h"

#include <algorithm>

#include "model/UtcTime.h"

namespace orvanta {

std::optional<std::int64_t> StampReader::ParseMs(std::string_view text) {
    const auto time = UtcTime::StampTimeOfDayMs(text);
    if (!time) {
        return std::nullopt;  // the text is then at least as long as a date
    }
    const std::string_view date = text.substr(0, DateLength);
    if (!known_ || !std::equal(date.begin(), date.end(), date_.begin())) {
        const auto ms = UtcTime::StampDateMs(date);
        if (!ms) {
            return std::nullopt;
        }
        std::copy(date.begin(), date.end(), date_.begin());
        dateMs_ = *ms;
        known_ = true;
    }
    return dateMs_ + *time;
}

}  // namespace orvanta
