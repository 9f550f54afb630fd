// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <chrono>
#include <functional>
#include <string>

#include "live/LiveFrameFeeder.h"
#include "live/LiveState.h"
#include "live/ReconnectWaits.h"
#include "live/TncAddress.h"
#include "model/Backoff.h"

namespace orvanta {

// Follows a TNC over TCP for a program without an event loop: connects,
// sends the protocol's greeting, waits in poll() and hands each piece to the
// feeder with its arrival time. With `reconnect` a refused, failed or lost
// connection is tried again after the back-off's wait (ReconnectWaits
// unless a test sets shorter ones), until stopped; the feeder carries on
// across connections, so the output has no gap and no repeat. Every wait is
// short, so a stop request is seen within 200 ms.
class TncClient {
  public:
    struct Callbacks {
        std::function<bool()> StopRequested = [] { return false; };
        std::function<void()> AfterPiece = [] {};  // e.g. flush the output
        std::function<void(const LiveState&)> StateChanged = [](const LiveState&) {};
    };

    TncClient(TncAddress address, bool reconnect, LiveFrameFeeder& feeder, Callbacks callbacks,
              Backoff waits = ReconnectWaits);

    // Tells every state change: connected (KISS: on connecting; AGWPE: when
    // the server first answers), reconnecting with the wait and the reason,
    // and disconnected at the end.
    // Returns when the server closes the connection (without `reconnect`) or
    // when a stop is requested. Without `reconnect`, a connection that cannot
    // be made or a stream that cannot be followed throws ReadError naming
    // HOST:PORT and the reason.
    void Run();

  private:
    // Connects within `timeoutMs` unless stopped. Returns the socket; throws
    // ReadError naming HOST:PORT and the reason when no connection could be made.
    static int Connect(const TncAddress& address, int timeoutMs,
                       const std::function<bool()>& stopRequested);

    // Connects and follows the connection; returns why it ended, empty on a stop.
    std::string Attempt();
    // One connection from connect to its end; returns why it ended, empty on a stop.
    std::string Follow(int fd);
    bool Wait(std::chrono::milliseconds delay);
    void Tell(LiveState::Kind what, std::string reason = {}, std::chrono::milliseconds delay = {});

    TncAddress address_;
    std::string hostPort_;  // as every message names it
    bool reconnect_;
    LiveFrameFeeder& feeder_;
    Callbacks callbacks_;
    Backoff waits_;
    // The last attempt could not connect or could not follow the stream:
    // without `reconnect` that ends the input with an error.
    bool failed_ = false;
};

}  // namespace orvanta
