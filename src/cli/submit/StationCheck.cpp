// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/submit/StationCheck.h"

#include <charconv>
#include <vector>

#include "settings/Coordinate.h"

namespace orvanta::cli {

namespace {

// Holds a reference to the setting's text rather than a copy, so each Setting lives only while
// `settings` does, inside ForSubmit.
struct Setting {
    const std::string& text;
    const char* what;    // as the operator knows it
    const char* option;  // and where it is set
    const char* key;
};

std::string Where(const Setting& s) {
    return std::string(s.option) + " or " + s.key + " in conf.ini";
}

// The whole text must be digits: from_chars refuses a leading sign or blank, the end check refuses
// trailing characters ("25544a"), and a value too large for 32 bits fails with an error code.
// "25544" gives 25544; "" and "0" give nothing.
std::optional<std::uint32_t> NoradNumber(const std::string& text) {
    std::uint32_t n = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), n);
    if (ec != std::errc() || end != text.data() + text.size() || n == 0) {
        return std::nullopt;
    }
    return n;
}

// Refuses blanks, control characters and DEL, and accepts bytes from 0x80 up. Empty text passes
// here; ForSubmit rejects it before this is asked.
bool PrintableCallSign(const std::string& text) {
    for (const char c : text) {
        const auto u = static_cast<unsigned char>(c);
        if (u <= ' ' || u == 0x7f) {
            return false;
        }
    }
    return true;
}

// {"a", "b", "c"} gives "a, b and c"; one part gives itself, none gives "".
std::string Joined(const std::vector<std::string>& parts) {
    std::string text;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        text += i == 0 ? "" : (i + 1 == parts.size() ? " and " : ", ");
        text += parts[i];
    }
    return text;
}

}  // namespace

// Checks in two rounds: every empty setting first, then every unparsable one, so the operator sees
// all the problems of a round in one message instead of one per run.
StationCheck::Result StationCheck::ForSubmit(const StationSettings& settings) {
    const Setting all[] = {
        {settings.CallSign, "the station's call sign", "--station", "CALLSIGN"},
        {settings.NoradId, "the satellite's NORAD id", "--norad-id", "NORAD_ID"},
        {settings.Latitude, "the station's latitude", "--latitude", "LATITUDE"},
        {settings.Longitude, "the station's longitude", "--longitude", "LONGITUDE"},
    };
    std::vector<std::string> missing;
    for (const Setting& s : all) {
        if (s.text.empty()) {
            missing.push_back(std::string(s.what) + " (" + Where(s) + ")");
        }
    }
    if (!missing.empty()) {
        return {std::nullopt, "--submit needs " + Joined(missing)};
    }
    const auto norad = NoradNumber(settings.NoradId);
    const auto latitude = Coordinate::ParseLatitude(settings.Latitude);
    const auto longitude = Coordinate::ParseLongitude(settings.Longitude);
    std::vector<std::string> wrong;
    const auto judge = [&wrong](bool good, const Setting& s, const char* needs) {
        if (!good) {
            wrong.push_back(std::string(s.what) + " \"" + s.text + "\" (" + Where(s) + ") is not " +
                            needs);
        }
    };
    // The all[] indices follow the order the table above lists them in; reordering it means
    // renumbering these.
    judge(PrintableCallSign(settings.CallSign), all[0], "one word of printable characters");
    judge(norad.has_value(), all[1], "a whole number from 1 on");
    judge(latitude.has_value(), all[2], "degrees within 90 N or S, such as 41.8 or 33.9S");
    judge(longitude.has_value(), all[3], "degrees within 180 E or W, such as 12.5 or 70.6W");
    if (!wrong.empty()) {
        return {std::nullopt, Joined(wrong)};
    }
    // The dereferences hold because `wrong` is empty only when every parse above succeeded.
    return {SidsStation{settings.CallSign, *norad, *latitude, *longitude}, {}};
}

}  // namespace orvanta::cli
