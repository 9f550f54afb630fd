// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <memory>
#include <span>
#include <string_view>

#include "formats/FrameListHandler.h"
#include "formats/InputFormat.h"
#include "formats/ListStream.h"

namespace orvanta {

// One kind of input: what the command line and the reading report call it,
// what --help says of it, how its content tells it and how it is read. A
// new format is its value in InputFormat, one entry in the table and its
// reader.
struct InputFormatEntry {
    InputFormat Format;
    std::string_view Name;
    std::string_view Help;
    // How the content tells it; neither for a format that is only asked for.
    // Whether the start of an input's text is this format's, however the
    // rest reads (a JSON text).
    bool (*Opens)(std::string_view head) = nullptr;
    // Whether one line of the text is one of this format's: the format
    // most lines claim is the input's, so a header or a bad line among
    // them decides nothing.
    bool (*Claims)(std::string_view line) = nullptr;
    // A reader of a frame list, fed the text as it comes; none for KISS,
    // which its own reader reads.
    std::unique_ptr<ListStream> (*Read)(FrameListHandler& handler) = nullptr;
    ListPlace Place = ListPlace::Line;
};

namespace InputFormats {

// In the order the operator sees them; detection asks them in this order
// (a line is claimed by the first that does), and an input none of them
// claims is read as KISS.
std::span<const InputFormatEntry> All();
const InputFormatEntry& Of(InputFormat format);
const InputFormatEntry* Named(std::string_view name);

}  // namespace InputFormats

}  // namespace orvanta
