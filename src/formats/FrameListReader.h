// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "formats/FrameListHandler.h"
#include "formats/InputFormat.h"
#include "formats/TextReadingReport.h"
#include "kiss/BeaconSink.h"

namespace orvanta {

// Reads the frame lists of station databases (exports, hex lines, JSON) and
// hands their beacons to the sink as the KISS reader does: a listed frame
// has no command byte, so a frame one byte shorter than a KISS beacon frame
// is a beacon, and it reaches the sink with a command byte of 0 in front.
class FrameListReader : private FrameListHandler {
  public:
    // A list is read whole, as a JSON answer can only be; one larger than
    // this is refused with a reason before memory runs out.
    static constexpr std::uint64_t MaxBytes = std::uint64_t{1} << 30;

    // Beacons are told by `rule`, or by the program's beacon length when null.
    explicit FrameListReader(BeaconSink& sink, BeaconRule* rule = nullptr)
        : sink_(sink), rule_(rule) {}

    // `format` is one of the list formats; only a regular file is read.
    // Throws ReadError naming the file, UTF-16 text among the reasons.
    TextReadingReport ReadFile(const std::filesystem::path& path, InputFormat format);
    // UTF-16 text is one bad line here.
    TextReadingReport Read(std::string_view text, InputFormat format);

  private:
    void OnFrame(ReceivedFrame&& frame) override;
    void OnBadLine(std::uint64_t line, std::string reason) override;
    void OnLine() override { ++report_.Lines; }
    void OnHeader() override { ++report_.HeaderLines; }

    BeaconSink& sink_;
    BeaconRule* rule_;
    TextReadingReport report_;
    std::vector<std::uint8_t> beacon_;
    std::string rxTimeText_;
};

}  // namespace orvanta
