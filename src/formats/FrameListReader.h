// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "formats/FrameListHandler.h"
#include "formats/InputFormat.h"
#include "formats/ListStream.h"
#include "formats/TextReadingReport.h"
#include "kiss/BeaconSink.h"

namespace orvanta {

// Reads the frame lists of station databases (exports, hex lines, JSON) and
// hands their beacons to the sink as the KISS reader does: a listed frame
// has no command byte, so a frame one byte shorter than a KISS beacon frame
// is a beacon, and it reaches the sink with a command byte of 0 in front.
// A list is read as it comes, in pieces of any size, and never held whole:
// a list of any length, or one that a pipe brings, takes little memory.
class FrameListReader : private FrameListHandler {
  public:
    // How much the reading of a file asks for at a time.
    static constexpr std::size_t BlockSize = 256 * 1024;

    // Beacons are told by `rule`, or by the program's beacon length when null.
    explicit FrameListReader(BeaconSink& sink, BeaconRule* rule = nullptr)
        : sink_(sink), rule_(rule) {}

    // Begins a list in `format` (one of the list formats; hex lines for any
    // other). UTF-16 text, which is not read, is one bad line; or, when
    // `file` names the list's file, a ReadError naming it, thrown by the
    // Feed or Finish that tells it.
    void Start(InputFormat format, std::string file = {});
    void Feed(std::string_view piece);
    void Feed(std::span<const std::uint8_t> piece) {
        Feed(std::string_view(reinterpret_cast<const char*>(piece.data()), piece.size()));
    }
    TextReadingReport Finish();

    // A regular file, read block by block. Throws ReadError naming the
    // file, UTF-16 text among the reasons.
    TextReadingReport ReadFile(const std::filesystem::path& path, InputFormat format);
    // All of `text`; UTF-16 text is one bad line here.
    TextReadingReport Read(std::string_view text, InputFormat format);

  private:
    // Whether the text is UTF-16, told from its head once enough is there.
    void JudgeHead(std::string_view head);
    // The held head judged and, unless refused, read.
    void PassHead();

    void OnFrame(ReceivedFrame&& frame) override;
    void OnBadLine(std::uint64_t line, std::string reason) override;
    void OnLine() override { ++report_.Lines; }
    void OnHeader() override { ++report_.HeaderLines; }

    BeaconSink& sink_;
    BeaconRule* rule_;
    TextReadingReport report_;
    std::unique_ptr<ListStream> stream_;
    std::string file_;
    std::string head_;    // the first bytes, held until their encoding is told
    bool judged_ = true;  // the head has been looked at
    bool refused_ = false;
    std::vector<std::uint8_t> beacon_;
    std::string rxTimeText_;
};

}  // namespace orvanta
