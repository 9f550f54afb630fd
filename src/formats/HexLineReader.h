// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <memory>
#include <string_view>

#include "formats/FrameListHandler.h"
#include "formats/ListStream.h"

namespace orvanta {

// Frames as hex text, one a line, with blanks allowed between the bytes.
// Anything up to the last "|" of a line is ignored, so lists with a leading
// time or station column read too; such frames carry no reception time.
namespace HexLineReader {

// Whether a line holds only hex digits and blanks after its last "|", and
// at least one digit.
bool Claims(std::string_view line);
std::unique_ptr<ListStream> Stream(FrameListHandler& handler);

}  // namespace HexLineReader

}  // namespace orvanta
