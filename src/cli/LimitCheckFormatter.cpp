// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/LimitCheckFormatter.h"

#include "export/ValueText.h"

namespace orvanta::cli {

namespace {

// As the CSV and the chart write a value.
std::string Number(double value) {
    // Uses "." as the decimal separator whatever the locale, so a reported value reads the same as
    // the one in those files.
    return ValueText::General(value, ".");
}

}  // namespace

// Checks every catalogue channel of the beacon against the limit table and writes one line to err_
// for each red state; non-red states outside bounds are not reported here. The beacon is then
// handed to the wrapped output whatever the states were, so the check adds to any output format
// rather than replacing it.
void LimitCheckFormatter::OnBeacon(std::int64_t record, std::string_view file,
                                   const BeaconRecord& beacon) {
    for (std::size_t i = 0; i < ChannelCatalogue::Count; ++i) {
        const LimitState state = limits_.StateOf(i, beacon.Values[i]);
        if (IsRed(state)) {
            Report(record, beacon, i, state);
        }
    }
    output_->OnBeacon(record, file, beacon);
}

// One line per value, e.g.
// orvanta-decode: record 12, received 2018-05-29 11:04:50: CDH Batt Volt 5.9 V below red_low 6
void LimitCheckFormatter::Report(std::int64_t record, const BeaconRecord& beacon,
                                 std::size_t channel, LimitState state) {
    // Once set, foundRed_ stays set for every later beacon.
    foundRed_ = true;
    const Channel& c = ChannelCatalogue::At(channel);
    err_ << "orvanta-decode: record " << record << ", ";
    // With no reception time the line reads "no reception time" rather than "received " followed
    // by nothing.
    if (beacon.RxTimeText.empty()) {
        err_ << "no reception time";
    } else {
        err_ << "received " << beacon.RxTimeText;
    }
    err_ << ": " << c.Caption << " " << Number(beacon.Values[channel]);
    if (!c.Unit.empty()) {
        err_ << " " << c.Unit;
    }
    // Only RedLow reads "below"; every other red state reads "above". The limit shown is the one
    // belonging to that state, printed as 0 when the table gives none.
    err_ << (state == LimitState::RedLow ? " below " : " above ") << LimitStateName(state) << " "
         << Number(limits_.For(channel)->LimitOf(state).value_or(0)) << "\n";
}

}  // namespace orvanta::cli
