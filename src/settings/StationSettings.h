// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

namespace orvanta {

// Who and where the ground station is, as "conf.ini" or the command line
// writes it. The texts are checked only where they are used, so a station
// that never forwards a frame need not set them.
struct StationSettings {
    std::string CallSign;
    std::string NoradId;    // of the satellite the station listens to
    std::string Latitude;   // degrees, north positive, or with N or S
    std::string Longitude;  // degrees, east positive, or with E or W

    // Each text of `over` that is set replaces this one's.
    void Override(const StationSettings& over) {
        Take(CallSign, over.CallSign);
        Take(NoradId, over.NoradId);
        Take(Latitude, over.Latitude);
        Take(Longitude, over.Longitude);
    }

  private:
    static void Take(std::string& mine, const std::string& theirs) {
        if (!theirs.empty()) {
            mine = theirs;
        }
    }
};

}  // namespace orvanta
