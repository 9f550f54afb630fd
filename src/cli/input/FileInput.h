// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "kiss/KissLogReader.h"
#include "kiss/ReadingReport.h"

namespace orvanta::cli {

// A log or a frame list read block by block, looking at the interrupt flag
// between blocks, so Ctrl-C ends even an endless file (/dev/zero) or a FIFO
// whose writer never closes it.
class FileInput {
  public:
    // Called after each block with the bytes read so far; may throw to stop.
    using AfterBlock = std::function<void(std::uint64_t bytesRead)>;
    using Take = std::function<void(std::span<const std::uint8_t> block)>;

    explicit FileInput(std::string path) : path_(std::move(path)) {}
    // Standard input, named so in errors; it is left open.
    static FileInput StandardInput();

    // The size of a regular file, for a progress report; nothing for others.
    std::optional<std::uint64_t> Size() const;

    // Reads to the end or until interrupted; throws ReadError naming the file.
    ReadingReport Read(KissLogReader& reader, const AfterBlock& afterBlock);
    // Hands every block to `take` until the end or an interrupt; throws
    // ReadError naming the file.
    void ReadBlocks(const Take& take, const AfterBlock& afterBlock);

  private:
    FileInput(int fd, std::string name) : path_(std::move(name)), given_(fd) {}

    int Open() const;
    // Waits until the descriptor has bytes or an end; false when it is time
    // to look at the flag again.
    static bool WaitReadable(int fd);

    std::string path_;
    int given_ = -1;  // a descriptor already open, read in place of the path
    std::vector<std::uint8_t> block_;
};

}  // namespace orvanta::cli
