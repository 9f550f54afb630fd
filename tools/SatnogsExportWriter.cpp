// SPDX-License-Identifier: GPL-3.0-or-later
#include "SatnogsExportWriter.h"

#include <cstdint>

namespace orvanta::tools {

namespace {

// High nibble first: 0x8A becomes "8A" or "8a", depending on the digit table passed in.
std::string Hex(std::span<const std::uint8_t> bytes, const char* digits) {
    std::string text;
    for (std::uint8_t b : bytes) {
        text += digits[b >> 4];
        text += digits[b & 0x0F];
    }
    return text;
}

}  // namespace

std::string SatnogsExportWriter::CsvLine(std::string_view rxTimeText,
                                         std::span<const std::uint8_t> kissFrame,
                                         std::string_view observer) {
    // subspan(1) drops the KISS command byte, so the frame must have at least one byte. The two
    // bars leave an empty field between frame and observer.
    return std::string(rxTimeText) + "|" + Hex(kissFrame.subspan(1), "0123456789ABCDEF") + "||" +
           std::string(observer) + "\n";
}

std::string SatnogsExportWriter::JsonItem(std::string_view rxTimeText,
                                          std::span<const std::uint8_t> kissFrame,
                                          std::string_view observer) {
    std::string stamp(rxTimeText);
    // Character 10 is the space between date and time in "YYYY-MM-DD hh:mm:ss", so the text must
    // have at least 11 characters. The "Z" is appended below.
    stamp[10] = 'T';
    return "{\"frame\": \"" + Hex(kissFrame.subspan(1), "0123456789abcdef") +
           "\", \"timestamp\": \"" + stamp + "Z\", \"observer\": \"" + std::string(observer) +
           "\", \"station_id\": 7}";
}

std::string SatnogsExportWriter::JsonAnswer(std::span<const std::string> items) {
    // Each item is followed by ",\n" except the last, which gets "\n". No items gives {"count": 0,
    // "results": [\n]}\n.
    std::string text = "{\"count\": " + std::to_string(items.size()) + ", \"results\": [\n";
    for (std::size_t i = 0; i < items.size(); ++i) {
        text += items[i] + (i + 1 < items.size() ? ",\n" : "\n");
    }
    return text + "]}\n";
}

}  // namespace orvanta::tools
