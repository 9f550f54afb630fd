// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string_view>

namespace orvanta {

// Reads a frame list of one format from text that comes in pieces of any
// size, handing what it finds on as it goes: a list of any length is read
// in the same little memory, and a pipe's list as it is written.
class ListStream {
  public:
    virtual ~ListStream() = default;
    virtual void Feed(std::string_view piece) = 0;
    // The text has ended: a last line without its line end is read, and
    // a JSON text that breaks off is named as such.
    virtual void Finish() = 0;
};

}  // namespace orvanta
