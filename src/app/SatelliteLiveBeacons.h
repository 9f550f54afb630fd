// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include "app/LiveBeacons.h"
#include "app/SatelliteSession.h"

namespace orvanta::app {

// A live pass of a satellite defined by data goes into its session's table.
class SatelliteLiveBeacons : public LiveBeacons {
  public:
    // Holds a reference, so the session must outlive this object.
    explicit SatelliteLiveBeacons(SatelliteSession& session) : session_(session) {}

    void StartLive() override { session_.StartLive(); }
    KissLogReader& Reader() override { return session_.Reader(); }
    void SetCurrentInputFile(const QString& path) override { session_.SetCurrentInputFile(path); }
    std::int64_t Arrived() const override {
        // Counts the beacons held plus those counted as left out. For example, in a live session
        // with capacity 1000 and 1003 beacons, 1000 are held and 3 are left out, so Arrived is
        // 1003.
        return static_cast<std::int64_t>(session_.Table().Size() + session_.Table().LeftOut());
    }
    std::int64_t ScrolledOut() const override {
        // In a live session, each beacon pushed out at the front raises both Dropped and LeftOut,
        // so this equals the overflow counted in Arrived.
        return static_cast<std::int64_t>(session_.Table().Dropped());
    }
    int Held() const override { return static_cast<int>(session_.Table().Size()); }

  private:
    SatelliteSession& session_;
};

}  // namespace orvanta::app
