// SPDX-License-Identifier: GPL-3.0-or-later
#include "formats/SatnogsJsonReader.h"

#include <charconv>
#include <cstdint>

#include "formats/HexText.h"
#include "formats/JsonEventParser.h"
#include "model/UtcTime.h"
#include "settings/Trim.h"

namespace orvanta {

namespace {

using Scalar = JsonEventParser::Scalar;
using Kind = JsonEventParser::Kind;

// One field of an item as far as it matters: the last value of its name, as
// the last of two fields of one name counts.
struct Field {
    enum class Is { Absent, Text, Number, Null, Other };
    Is What = Is::Absent;
    std::string Text;  // of a text or a number
    bool Cut = false;

    void Set(const Scalar& value) {
        What = value.Type == Kind::String   ? Is::Text
               : value.Type == Kind::Number ? Is::Number
               : value.Type == Kind::Null   ? Is::Null
                                            : Is::Other;
        Text.assign(value.Text);
        Cut = value.Cut;
    }
    void SetContainer() {
        What = Is::Other;
        Text.clear();
        Cut = false;
    }
};

struct Item {
    bool Object = false;
    Field Frame, Timestamp, Observer, StationId;

    Field* Named(std::string_view key) {
        return key == "frame"        ? &Frame
               : key == "timestamp"  ? &Timestamp
               : key == "observer"   ? &Observer
               : key == "station_id" ? &StationId
                                     : nullptr;
    }
};

std::string CutReason(std::string_view name) {
    return "\"" + std::string(name) + "\" is longer than " +
           std::to_string(JsonEventParser::MaxTextBytes) + " bytes";
}

// "station 12" for an integer as JSON writes it, within 64 bits.
std::string StationOf(const Field& station) {
    if (station.What == Field::Is::Text) {
        return "station " + station.Text;
    }
    if (station.What != Field::Is::Number ||
        station.Text.find_first_of(".eE") != std::string::npos) {
        return {};
    }
    std::int64_t id = 0;
    const char* end = station.Text.data() + station.Text.size();
    const auto [at, error] = std::from_chars(station.Text.data(), end, id);
    return error == std::errc{} && at == end ? "station " + std::to_string(id) : std::string{};
}

std::string ObserverOf(const Item& item) {
    if (item.Observer.What == Field::Is::Text && !item.Observer.Text.empty()) {
        return item.Observer.Text;
    }
    return StationOf(item.StationId);
}

// The reception time, if any, into `frame`; otherwise why not.
std::string ReadTime(const Field& stamp, ReceivedFrame& frame) {
    if (stamp.What == Field::Is::Absent || stamp.What == Field::Is::Null) {
        return {};
    }
    if (stamp.What != Field::Is::Text) {
        return "\"timestamp\" is not a text";
    }
    frame.RxUnixMs = UtcTime::ParseMs(stamp.Text);
    if (!frame.RxUnixMs || stamp.Cut) {
        return "\"timestamp\" is not YYYY-MM-DDTHH:MM:SSZ";
    }
    if (*frame.RxUnixMs > UtcTime::LastMs) {
        return "\"timestamp\" is past the year 9999";
    }
    return {};
}

// The item's frame, or the reason it has none.
std::string ReadItem(const Item& item, ReceivedFrame& frame) {
    if (!item.Object) {
        return "not an object";
    }
    if (item.Frame.What != Field::Is::Text) {
        return "no \"frame\" text";
    }
    if (item.Frame.Cut) {
        return CutReason("frame");
    }
    auto bytes = HexText::Bytes(item.Frame.Text);
    if (!bytes) {
        return "\"frame\" is not hex bytes";
    }
    if (std::string reason = ReadTime(item.Timestamp, frame); !reason.empty()) {
        return reason;
    }
    frame.Bytes = std::move(*bytes);
    if (std::string observer = ObserverOf(item); !observer.empty()) {
        frame.Observers.push_back(std::move(observer));
    }
    return {};
}

// Finds the list in the parser's events, the text's array or the "results"
// of its object, and hands on each item as soon as it has been read whole,
// so that a fault further on leaves the items before it read. Of an item
// only the fields a frame needs are kept, and of those only the last value.
class ItemWalker : public JsonEventParser::Events {
  public:
    explicit ItemWalker(FrameListHandler& handler) : handler_(handler) {}

    void OnOpen(bool object) override {
        if (inList_ && depth_ == itemDepth_) {
            item_ = Item();
            item_.Object = object;
        } else if (inList_ && depth_ == itemDepth_ + 1 && field_ != nullptr) {
            field_->SetContainer();
        } else if (!inList_ && !object &&
                   (depth_ == 0 || (depth_ == 1 && inObject_ && resultsKey_))) {
            inList_ = foundList_ = true;
            itemDepth_ = depth_ + 1;
        } else if (depth_ == 0) {
            inObject_ = object;
        }
        ++depth_;
    }

    void OnClose(bool) override {
        --depth_;
        if (inList_ && depth_ == itemDepth_) {
            OnItem();
        } else if (inList_ && depth_ + 1 == itemDepth_) {
            inList_ = false;
        }
    }

    void OnKey(std::string_view key, bool cut) override {
        if (depth_ == 1 && inObject_) {
            resultsKey_ = !cut && key == "results";
        }
        if (inList_ && depth_ == itemDepth_ + 1) {
            field_ = item_.Object && !cut ? item_.Named(key) : nullptr;
        }
    }

    void OnScalar(const Scalar& value) override {
        if (inList_ && depth_ == itemDepth_) {
            item_ = Item();
            OnItem();
        } else if (inList_ && depth_ == itemDepth_ + 1 && field_ != nullptr) {
            field_->Set(value);
        }
    }

    bool FoundList() const { return foundList_; }
    bool InList() const { return inList_; }

    // A fault of the text as a whole, counted as the item it broke.
    void Fault(std::string reason) {
        handler_.OnLine();
        handler_.OnBadLine(number_ + 1, std::move(reason));
    }

  private:
    void OnItem() {
        ++number_;
        field_ = nullptr;
        handler_.OnLine();
        ReceivedFrame frame;
        if (std::string reason = ReadItem(item_, frame); !reason.empty()) {
            handler_.OnBadLine(number_, std::move(reason));
            return;
        }
        handler_.OnFrame(std::move(frame));
    }

    FrameListHandler& handler_;
    std::size_t depth_ = 0;    // the containers open
    bool inObject_ = false;    // the text is an object, which may hold "results"
    bool resultsKey_ = false;  // the object's last key is "results"
    bool inList_ = false;      // the items' list is being read
    bool foundList_ = false;
    std::size_t itemDepth_ = 0;
    Item item_;
    Field* field_ = nullptr;  // of item_, the one the next value is
    std::uint64_t number_ = 0;
};

class JsonStream : public ListStream {
  public:
    explicit JsonStream(FrameListHandler& handler) : walker_(handler), parser_(walker_) {}

    void Feed(std::string_view piece) override { parser_.Feed(piece); }

    // Where the text breaks off or goes wrong; the items before it stand.
    void Finish() override {
        parser_.Finish();
        const auto& fault = parser_.Failure();
        using Kind = JsonEventParser::Fault::Kind;
        if (!fault) {
            if (!walker_.FoundList()) {
                walker_.Fault("neither a list of frames nor an object with \"results\"");
            }
        } else if (fault->Type == Kind::Ended) {
            walker_.Fault("not JSON: the text ends at byte " + std::to_string(fault->Byte) +
                          (walker_.InList() ? " inside the list" : ""));
        } else if (fault->Type == Kind::TooDeep) {
            walker_.Fault("nested deeper than " + std::to_string(JsonEventParser::MaxDepth) +
                          " levels at byte " + std::to_string(fault->Byte) + " (line " +
                          std::to_string(fault->Line) + ")");
        } else {
            walker_.Fault("not JSON from byte " + std::to_string(fault->Byte) + " (line " +
                          std::to_string(fault->Line) + ") on: " + fault->Reason);
        }
    }

  private:
    ItemWalker walker_;
    JsonEventParser parser_;
};

}  // namespace

bool SatnogsJsonReader::Opens(std::string_view head) {
    const std::size_t first = head.find_first_not_of(Blanks);
    return first != std::string_view::npos && (head[first] == '[' || head[first] == '{');
}

std::unique_ptr<ListStream> SatnogsJsonReader::Stream(FrameListHandler& handler) {
    return std::make_unique<JsonStream>(handler);
}

}  // namespace orvanta
