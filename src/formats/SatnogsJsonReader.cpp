// SPDX-License-Identifier: GPL-3.0-or-later
#include "formats/SatnogsJsonReader.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "formats/HexText.h"
#include "model/UtcTime.h"
#include "model/Utf8.h"
#include "settings/Trim.h"

namespace orvanta {

namespace {

using nlohmann::json;

// The line a byte lies on, lines ended as TextLines ends them.
std::uint64_t LineOf(std::string_view text, std::size_t byte) {
    std::uint64_t line = 1;
    for (std::size_t i = 0; i < std::min(byte, text.size()); ++i) {
        const bool crLf = text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n';
        line += (text[i] == '\n' || (text[i] == '\r' && !crLf)) ? 1 : 0;
    }
    return line;
}

// The first byte of the first sequence that is no UTF-8 up to `at`, where
// the parser stopped (the byte after a lead byte that lacks its followers):
// a single Latin-1 letter is named where it stands.
std::size_t FirstNonUtf8(std::string_view text, std::size_t at) {
    std::size_t i = 0;
    while (i < std::min(at, text.size())) {
        const std::size_t length = Utf8::SequenceLength(text.substr(i));
        if (length == 0) {
            return i;
        }
        i += length;
    }
    return at;
}

// What the parser says went wrong, without its numbers and quotes:
// "invalid string: ill-formed UTF-8 byte".
std::string ParserReason(const json::parse_error& e) {
    std::string_view what = e.what();
    if (const std::size_t dash = what.rfind(" - "); dash != std::string_view::npos) {
        what.remove_prefix(dash + 3);
    }
    return std::string(what.substr(0, what.find("; last read")));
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

// Hands on each item of the list as soon as the parser has read it whole,
// so that a fault further on leaves the items before it read; the items
// are not kept in the document.
class ItemWalker {
  public:
    explicit ItemWalker(FrameListHandler& handler) : handler_(handler) {}

    bool OnEvent(int depth, json::parse_event_t event, const json& parsed) {
        using Event = json::parse_event_t;
        if (inList_ && depth == itemDepth_ &&
            (event == Event::object_end || event == Event::array_end || event == Event::value)) {
            OnItem(parsed);
            return false;
        }
        if (depth == 0 && event == Event::object_start) {
            inObject_ = true;
        } else if (depth == 1 && event == Event::key && inObject_) {
            key_ = parsed.get<std::string>();
        } else if (event == Event::array_start && !inList_ &&
                   (depth == 0 || (depth == 1 && inObject_ && key_ == "results"))) {
            inList_ = foundList_ = true;
            itemDepth_ = depth + 1;
        } else if (event == Event::array_end && inList_ && depth == itemDepth_ - 1) {
            inList_ = false;
        }
        return true;
    }

    bool FoundList() const { return foundList_; }
    bool InList() const { return inList_; }

    // A fault of the text as a whole, counted as the item it broke.
    void Fault(std::string reason) {
        handler_.OnLine();
        handler_.OnBadLine(number_ + 1, std::move(reason));
    }

  private:
    void OnItem(const json& item) {
        ++number_;
        handler_.OnLine();
        ReceivedFrame frame;
        if (std::string reason = ReadItem(item, frame); !reason.empty()) {
            handler_.OnBadLine(number_, std::move(reason));
            return;
        }
        handler_.OnFrame(std::move(frame));
    }

    FrameListHandler& handler_;
    bool inObject_ = false;  // the text is an object, which may hold "results"
    bool inList_ = false;    // the items' list is being read
    bool foundList_ = false;
    int itemDepth_ = 0;
    std::string key_;  // the last key of the object
    std::uint64_t number_ = 0;
};

}  // namespace

bool SatnogsJsonReader::Opens(std::string_view head) {
    const std::size_t first = head.find_first_not_of(Blanks);
    return first != std::string_view::npos && (head[first] == '[' || head[first] == '{');
}

void SatnogsJsonReader::Read(std::string_view text, FrameListHandler& handler) {
    ItemWalker walker(handler);
    try {
        json::parse(text, [&walker](int depth, json::parse_event_t event, json& parsed) {
            return walker.OnEvent(depth, event, parsed);
        });
    } catch (const json::parse_error& e) {
        // Where the text breaks off or goes wrong; the items before it stand.
        std::size_t at = std::min<std::size_t>(e.byte == 0 ? 0 : e.byte - 1, text.size());
        const std::string fault = ParserReason(e);
        if (fault.find("UTF-8") != std::string::npos) {
            at = FirstNonUtf8(text, at);
        }
        if (at >= text.size()) {
            walker.Fault("not JSON: the text ends at byte " + std::to_string(at) +
                         (walker.InList() ? " inside the list" : ""));
        } else {
            walker.Fault("not JSON from byte " + std::to_string(at) + " (line " +
                         std::to_string(LineOf(text, at)) + ") on: " + fault);
        }
        return;
    } catch (const json::exception&) {
        // A number beyond a double's range is well-formed JSON the parser refuses.
        walker.Fault("not JSON: a number out of range");
        return;
    }
    if (!walker.FoundList()) {
        walker.Fault("neither a list of frames nor an object with \"results\"");
    }
}

}  // namespace orvanta
