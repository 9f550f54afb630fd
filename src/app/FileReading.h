// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <thread>

#include "formats/InputFormat.h"
#include "formats/TextReadingReport.h"
#include "kiss/BeaconSink.h"
#include "kiss/KissLogReader.h"
#include "kiss/ReadingReport.h"

namespace orvanta::app {

// Reads one log on a thread of its own, so the window never waits on a
// file: an endless device, a pipe that never closes or a huge log. Cancel()
// ends the read at the next block or within a poll interval, keeping what
// was read. The reader and the sink belong to this reading until Wait()
// has returned.
//
// A regular file's content tells its format: a station's frame list (an
// export, hex lines or JSON) goes to `listSink`, the sink the KISS reader
// feeds; anything else, and any stream, is read as a KISS log.
class FileReading {
  public:
    static constexpr std::size_t BlockSize = 256 * 1024;
    static constexpr int PollMilliseconds = 20;

    // `path` as the file system spells it. A list's beacons are told by
    // `listRule` (null: the built-in beacon's length), as the KISS reader's
    // are by its own rule.
    FileReading(KissLogReader& reader, BeaconSink& listSink, std::string path,
                BeaconRule* listRule = nullptr);
    ~FileReading();
    FileReading(const FileReading&) = delete;
    FileReading& operator=(const FileReading&) = delete;

    void Cancel() { cancelled_ = true; }
    bool Cancelled() const { return cancelled_; }
    bool Done() const { return done_; }
    std::uint64_t BytesRead() const { return bytesRead_; }
    // The file's size when it is a regular file.
    std::optional<std::uint64_t> Size() const;

    // Joins the thread; afterwards the results below hold.
    void Wait();
    InputFormat Format() const { return format_; }
    // What a KISS log held.
    const ReadingReport& Report() const { return report_; }
    // What a frame list held, bad lines counted; none for a KISS log.
    const std::optional<TextReadingReport>& ListReport() const { return listReport_; }
    // The system's reason when the file could not be read.
    const std::optional<std::string>& Error() const { return error_; }

  private:
    void Run();
    void ReadFrom(int fd);
    void ReadListFrom(int fd);
    // Hands every block to `take` until the end, a failure or a cancel.
    void ReadBlocks(int fd, const std::function<void(std::span<const std::uint8_t>)>& take);

    KissLogReader& reader_;
    BeaconSink& listSink_;
    BeaconRule* listRule_;
    std::string path_;
    InputFormat format_ = InputFormat::Kiss;
    std::atomic<bool> cancelled_{false};
    std::atomic<bool> done_{false};
    std::atomic<std::uint64_t> bytesRead_{0};
    std::atomic<std::int64_t> size_{-1};
    ReadingReport report_;
    std::optional<TextReadingReport> listReport_;
    std::optional<std::string> error_;
    std::thread thread_;
};

}  // namespace orvanta::app
