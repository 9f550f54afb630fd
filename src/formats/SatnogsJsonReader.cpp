// SPDX-License-Identifier: GPL-3.0-or-later
#include "formats/SatnogsJsonReader.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "formats/HexText.h"
#include "model/UtcTime.h"
#include "settings/Trim.h"

namespace orvanta {

namespace {

using nlohmann::json;

std::uint64_t LineOf(std::string_view text, std::size_t byte) {
    const std::size_t end = std::min(byte, text.size());
    return 1 + static_cast<std::uint64_t>(std::count(text.begin(), text.begin() + end, '\n'));
}

std::string Observer(const json& item) {
    const auto observer = item.find("observer");
    if (observer != item.end() && observer->is_string() && !observer->get<std::string>().empty()) {
        return observer->get<std::string>();
    }
    const auto station = item.find("station_id");
    if (station != item.end() && station->is_number_integer()) {
        return "station " + std::to_string(station->get<std::int64_t>());
    }
    if (station != item.end() && station->is_string()) {
        return "station " + station->get<std::string>();
    }
    return {};
}

// The item's frame, or the reason it has none.
std::string ReadItem(const json& item, ReceivedFrame& frame) {
    if (!item.is_object()) {
        return "not an object";
    }
    const auto hex = item.find("frame");
    if (hex == item.end() || !hex->is_string()) {
        return "no \"frame\" text";
    }
    auto bytes = HexText::Bytes(hex->get_ref<const std::string&>());
    if (!bytes) {
        return "\"frame\" is not hex bytes";
    }
    const auto stamp = item.find("timestamp");
    if (stamp != item.end() && !stamp->is_null()) {
        if (!stamp->is_string()) {
            return "\"timestamp\" is not a text";
        }
        frame.RxUnixMs = UtcTime::ParseMs(stamp->get_ref<const std::string&>());
        if (!frame.RxUnixMs) {
            return "\"timestamp\" is not YYYY-MM-DDTHH:MM:SSZ";
        }
        if (*frame.RxUnixMs > UtcTime::LastMs) {
            return "\"timestamp\" is past the year 9999";
        }
    }
    frame.Bytes = std::move(*bytes);
    if (std::string observer = Observer(item); !observer.empty()) {
        frame.Observers.push_back(std::move(observer));
    }
    return {};
}

}  // namespace

bool SatnogsJsonReader::Opens(std::string_view head) {
    const std::size_t first = head.find_first_not_of(Blanks);
    return first != std::string_view::npos && (head[first] == '[' || head[first] == '{');
}

void SatnogsJsonReader::Read(std::string_view text, FrameListHandler& handler) {
    json document;
    try {
        document = json::parse(text);
    } catch (const json::parse_error& e) {
        handler.OnLine();
        handler.OnBadLine(1, "not JSON, from line " + std::to_string(LineOf(text, e.byte)) + " on");
        return;
    } catch (const json::exception&) {
        // A number beyond a double's range is well-formed JSON the parser refuses.
        handler.OnLine();
        handler.OnBadLine(1, "not JSON: a number out of range");
        return;
    }
    const json* items = &document;
    if (document.is_object() && document.contains("results")) {
        items = &document["results"];
    }
    if (!items->is_array()) {
        handler.OnLine();
        handler.OnBadLine(1, "neither a list of frames nor an object with \"results\"");
        return;
    }
    std::uint64_t number = 0;
    for (const json& item : *items) {
        ++number;
        handler.OnLine();
        ReceivedFrame frame;
        if (std::string reason = ReadItem(item, frame); !reason.empty()) {
            handler.OnBadLine(number, std::move(reason));
            continue;
        }
        handler.OnFrame(std::move(frame));
    }
}

}  // namespace orvanta
