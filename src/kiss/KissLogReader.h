// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "kiss/BeaconSink.h"
#include "kiss/KissFraming.h"
#include "kiss/ReadingReport.h"
#include "model/StampReader.h"

namespace orvanta {

// Reads KISS logs: frames them, keeps the latest reception time stamp and
// hands every beacon-length frame to the sink. The time stamp carries over
// from one log to the next, so one reader serves a whole open.
class KissLogReader : private FrameHandler {
  public:
    // A time stamp is recognised by its first 20 bytes; its text is kept up
    // to this length, which bounds memory whatever a logger wrote.
    static constexpr std::size_t MaxTimeTextLength = 1024;
    static constexpr std::size_t BlockSize = 1 << 20;

    explicit KissLogReader(BeaconSink& sink);

    // Throws ReadError naming the file and the reason.
    ReadingReport ReadFile(const std::filesystem::path& path);
    // Reads an open stream to its end; `name` is used in errors.
    ReadingReport ReadStream(std::FILE* stream, const std::string& name);

    // The same, for bytes that arrive in pieces (memory, pipes, sockets).
    void Start();
    void Feed(std::span<const std::uint8_t> chunk);
    ReadingReport Finish();

    const std::string& RxTimeText() const { return rxTimeText_; }
    // Beacons told by `rule` instead of by length (null: by length); time
    // stamps are recognised first, as a definition may parse one as a frame.
    void SetBeaconRule(BeaconRule* rule) { rule_ = rule; }

  private:
    void OnFrame(std::span<const std::uint8_t> frame, std::size_t length) override;
    void KeepTimeText(std::span<const std::uint8_t> text);

    BeaconSink& sink_;
    BeaconRule* rule_ = nullptr;
    KissFrameSplitter splitter_;
    ReadingReport report_;
    std::string rxTimeText_;
    std::optional<std::int64_t> rxUnixMs_;  // the stamp's instant, when readable
    StampReader stamps_;
    std::vector<std::uint8_t> block_;
};

}  // namespace orvanta
