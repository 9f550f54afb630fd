// SPDX-License-Identifier: GPL-3.0-or-later
#include "export/LimitCheckFormatter.h"

#include <cmath>

#include "export/TerminalText.h"
#include "export/ValueText.h"

namespace orvanta {

namespace {

// As the CSV and the chart write a value.
std::string Number(double value) {
    return ValueText::General(value, ".");
}

// A field's name or unit goes to the terminal: a definition's are UTF-8
// from outside, the catalogue's plain ASCII, which this leaves as it is.
std::string Shown(std::string_view text) {
    std::string shown;
    TerminalText::AppendEscapedUtf8(shown, text);
    return shown;
}

}  // namespace

void LimitCheckFormatter::OnBeacon(std::int64_t record, std::string_view file,
                                   const BeaconRecord& beacon) {
    for (std::size_t i = 0; i < ChannelCatalogue::Count; ++i) {
        if (std::isnan(beacon.Values[i]) && limits_.For(i) != nullptr) {
            ReportUnjudged(record, beacon.RxTimeText, ChannelCatalogue::At(i).Caption);
            continue;
        }
        const LimitState state = limits_.StateOf(i, beacon.Values[i]);
        if (IsRed(state)) {
            Report(record, beacon, i, state);
        }
    }
    output_->OnBeacon(record, file, beacon);
}

// A satellite's fields by index, as its limits file names them.
void LimitCheckFormatter::OnSatelliteBeacon(std::int64_t record, std::string_view file,
                                            const SatelliteBeacon& beacon) {
    const auto& channels = beacon.Fields.Satellite().channels;
    for (std::size_t i = 0; i < channels.size() && i < limits_.Size(); ++i) {
        const definition::FieldValue value = beacon.Fields.Field(i);
        if (!value.IsNumeric()) {
            continue;
        }
        if (std::isnan(value.AsDouble()) && limits_.For(i) != nullptr) {
            ReportUnjudged(record, beacon.Rx.Text, channels[i].name);
            continue;
        }
        const LimitState state = limits_.StateOf(i, value.AsDouble());
        if (IsRed(state)) {
            ReportLine(record, beacon.Rx.Text, channels[i].name, value.AsDouble(), channels[i].unit,
                       state, limits_.For(i)->LimitOf(state).value_or(0));
        }
    }
    output_->OnSatelliteBeacon(record, file, beacon);
}

// One line per value, e.g.
// orvanta-decode: record 12, received 2018-05-29 11:04:50: CDH Batt Volt 5.9 V below red_low 6
void LimitCheckFormatter::Report(std::int64_t record, const BeaconRecord& beacon,
                                 std::size_t channel, LimitState state) {
    const Channel& c = ChannelCatalogue::At(channel);
    ReportLine(record, beacon.RxTimeText, c.Caption, beacon.Values[channel], c.Unit, state,
               limits_.For(channel)->LimitOf(state).value_or(0));
}

// A value that is no number cannot be within its limits: the check says
// so and fails, rather than passing it unseen.
void LimitCheckFormatter::ReportUnjudged(std::int64_t record, std::string_view rxTimeText,
                                         std::string_view name) {
    BeginReport(record, rxTimeText);
    err_ << Shown(name) << " is NaN, which no limit can judge\n";
}

// "orvanta-decode: record 12, received 2018-05-29 11:04:50: ", and the
// check has failed.
void LimitCheckFormatter::BeginReport(std::int64_t record, std::string_view rxTimeText) {
    foundRed_ = true;
    err_ << "orvanta-decode: record " << record << ", ";
    if (rxTimeText.empty()) {
        err_ << "no reception time";
    } else {
        std::string shown;
        TerminalText::AppendEscaped(shown, rxTimeText);  // the logger's, single bytes
        err_ << "received " << shown;
    }
    err_ << ": ";
}

void LimitCheckFormatter::ReportLine(std::int64_t record, std::string_view rxTimeText,
                                     std::string_view name, double value, std::string_view unit,
                                     LimitState state, double limit) {
    BeginReport(record, rxTimeText);
    err_ << Shown(name) << " " << Number(value);
    if (!unit.empty()) {
        err_ << " " << Shown(unit);
    }
    err_ << (state == LimitState::RedLow ? " below " : " above ") << LimitStateName(state) << " "
         << Number(limit) << "\n";
}

}  // namespace orvanta
