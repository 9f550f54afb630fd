// SPDX-License-Identifier: GPL-3.0-or-later
#include "formats/InputFormatDetector.h"

#include <algorithm>
#include <string_view>

#include "formats/InputFormats.h"

namespace orvanta {

InputFormat InputFormatDetector::Detect(std::span<const std::uint8_t> head) {
    head = head.first(std::min(head.size(), HeadSize));
    const std::string_view text(reinterpret_cast<const char*>(head.data()), head.size());
    for (const InputFormatEntry& format : InputFormats::All()) {
        if (format.Detects != nullptr && format.Detects(text)) {
            return format.Format;
        }
    }
    return InputFormat::Kiss;
}

}  // namespace orvanta
