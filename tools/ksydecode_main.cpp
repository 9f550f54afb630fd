// SPDX-License-Identifier: GPL-3.0-or-later
// Decodes frames given as hex lines with a satellite definition and prints
// each frame's fields as one JSON line, the form the reference decoder in
// tools/kaitai-reference prints, so that the two can be compared:
//   {"fields":{"name":value,...}}  or  {"error":"reason"}
#include <fstream>
#include <iostream>
#include <string>

#include "definition/DefinitionReader.h"
#include "definition/FrameParser.h"
#include "export/FieldJson.h"
#include "export/JsonText.h"
#include "formats/HexText.h"
#include "settings/Trim.h"

namespace {

using namespace orvanta;

// The caller's line buffer is reused for every frame and cleared first, so its capacity is kept.
void PrintFrame(definition::FrameParser& parser, const std::vector<std::uint8_t>& frame,
                std::string& line) {
    line.clear();
    // A failed parse still prints exactly one line: the failure text as a JSON string.
    if (!parser.Parse(frame)) {
        line.append("{\"error\":");
        JsonText::AppendUtf8(line, parser.Failure());
        line.append("}\n");
        return;
    }
    line.append("{\"fields\":{");
    bool first = true;
    const auto& channels = parser.Satellite().channels;
    // Index i names the definition's channel i. Fields that are not present are left out, and
    // `first` puts a comma before every field but the first.
    for (std::size_t i = 0; i < channels.size(); ++i) {
        const definition::FieldValue value = parser.Field(i);
        if (!value.Present()) {
            continue;
        }
        line.append(first ? "" : ",");
        first = false;
        JsonText::AppendUtf8(line, channels[i].name);
        line.push_back(':');
        FieldJson::AppendValue(line, value);
    }
    line.append("}}\n");
}

}  // namespace

int main(int argc, char** argv) {
    // A usage error exits with 2; read, parse and hex errors exit with 1.
    if (argc != 3) {
        std::cerr << "usage: orvanta-ksy-decode DEFINITION.ksy FRAMES.hex\n";
        return 2;
    }
    try {
        // Reading the definition can throw; the catch below turns that into exit code 1.
        const definition::Definition satellite = definition::ReadDefinitionFile(argv[1]);
        definition::FrameParser parser(satellite);
        std::ifstream frames(argv[2]);
        if (!frames) {
            std::cerr << argv[2] << ": cannot be read\n";
            return 1;
        }
        std::string text;
        std::string line;
        while (std::getline(frames, text)) {
            const std::string_view hex = Trim(text);
            // A blank line becomes an empty frame that is still parsed and printed, so output
            // lines match input lines one to one.
            const auto bytes =
                hex.empty() ? std::optional<std::vector<std::uint8_t>>(std::vector<std::uint8_t>{})
                            : HexText::Bytes(hex);
            if (!bytes) {
                std::cerr << argv[2] << ": not a hex frame: " << text << "\n";
                // Stops at the first bad line; lines already printed stay on stdout.
                return 1;
            }
            PrintFrame(parser, *bytes, line);
            std::cout << line;
        }
    } catch (const std::exception& e) {
        std::cerr << e.what() << "\n";
        return 1;
    }
    return 0;
}
