// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace orvanta {

// How a TNC hands received frames to programs over TCP.
enum class LiveProtocol {
    KissTcp,  // KISS frames as on a serial line, often port 8001
    Agwpe,    // the AGWPE protocol's raw frames, often port 8000
};

}  // namespace orvanta
