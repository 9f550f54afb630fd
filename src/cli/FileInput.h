// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "kiss/KissLogReader.h"
#include "kiss/ReadingReport.h"

namespace orvanta::cli {

// A log file read block by block, looking at the interrupt flag between
// blocks, so Ctrl-C ends even an endless file (/dev/zero) or a FIFO whose
// writer never closes it.
class FileInput {
  public:
    // Called after each block with the bytes read so far; may throw to stop.
    using AfterBlock = std::function<void(std::uint64_t bytesRead)>;

    explicit FileInput(std::string path) : path_(std::move(path)) {}

    // The size of a regular file, for a progress report; nothing for others.
    std::optional<std::uint64_t> Size() const;

    // Reads to the end or until interrupted; throws ReadError naming the file.
    ReadingReport Read(KissLogReader& reader, const AfterBlock& afterBlock);

  private:
    int Open() const;
    // Waits until the descriptor has bytes or an end; false when it is time
    // to look at the flag again.
    static bool WaitReadable(int fd);

    std::string path_;
    std::vector<std::uint8_t> block_;
};

}  // namespace orvanta::cli
