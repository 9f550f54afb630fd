// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>

#include "definition/Definition.h"

namespace orvanta::definition {

// A definition's text bytes as UTF-8. Bytes the encoding does not allow
// become U+FFFD: in ASCII every byte above 0x7F, in UTF-8 each maximal
// ill-formed part, as the web's decoders replace them.
std::string DecodeText(std::string_view bytes, Encoding encoding);

// The number of characters of UTF-8 text, as `.length` counts them.
std::size_t CharacterCount(std::string_view utf8);

}  // namespace orvanta::definition
