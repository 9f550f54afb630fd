// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include "app/TncAddress.h"

namespace orvanta::app {

// Remembers the last TNC the operator connected to, in `live.ini` of the
// user's configuration folder, so the connect dialog offers it next time.
class TncChoiceStore {
  public:
    explicit TncChoiceStore(QString configFolder) : folder_(std::move(configFolder)) {}

    // The stored choice, or KISS TCP on this machine's usual port.
    TncAddress Load() const;
    // Failing to remember is not worth interrupting a connection for.
    void Save(const TncAddress& address) const;

    static TncAddress Default() { return {TncAddress::Protocol::KissTcp, "127.0.0.1", 8001}; }

  private:
    QString FilePath() const;
    QString folder_;
};

}  // namespace orvanta::app
