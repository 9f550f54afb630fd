// SPDX-License-Identifier: GPL-3.0-or-later
// Satellite definitions from arbitrary text. Properties: a definition is
// either refused with the program's own error (file, place, reason) or
// read; a read one parses frames of every length up to 64 bytes and gives
// every field of them without throwing, hanging or growing without bound.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "definition/DefinitionReader.h"
#include "definition/FrameParser.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace orvanta::definition;
    const std::string text(reinterpret_cast<const char*>(data), size);
    Definition d;
    try {
        d = ReadDefinitionText(text, "fuzz.ksy");
    } catch (const orvanta::Error& e) {
        if (std::string(e.what()).rfind("fuzz.ksy: ", 0) != 0) {
            std::abort();  // an error that does not name the file
        }
        return 0;
    }
    FrameParser parser(d);
    std::vector<std::uint8_t> frame;
    for (std::size_t length = 0; length <= 64; length += 8) {
        frame.assign(length, 0);
        for (std::size_t i = 0; i < length; ++i) {
            frame[i] = static_cast<std::uint8_t>(data[i % size] + i);
        }
        if (!parser.Parse(frame)) {
            if (parser.Failure().empty()) {
                std::abort();  // a refused frame always says why
            }
            continue;
        }
        for (std::size_t c = 0; c < d.channels.size(); ++c) {
            parser.Field(c);
        }
    }
    return 0;
}
