// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <span>

#include "live/AgwHeader.h"

namespace orvanta {

// Receives each whole message of an AGWPE stream, its data complete.
class AgwMessageHandler {
  public:
    virtual ~AgwMessageHandler() = default;
    virtual void OnMessage(const AgwHeader& header, std::span<const std::uint8_t> data) = 0;
};

}  // namespace orvanta
