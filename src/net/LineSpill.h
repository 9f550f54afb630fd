// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace orvanta {

// Lines that wait on the disk instead of in memory, first in, first out:
// the tail of a queue that would otherwise grow with the input while a
// server is slow or away. The file is made in `folder` on the first line
// and removed from it at once, so nothing is left behind whatever ends the
// program; it is emptied whenever its last line has been taken.
class LineSpill {
  public:
    explicit LineSpill(std::filesystem::path folder) : folder_(std::move(folder)) {}
    ~LineSpill();
    LineSpill(const LineSpill&) = delete;
    LineSpill& operator=(const LineSpill&) = delete;

    // One whole line with its "\n". Throws Error naming the folder and why
    // when the file cannot be made or written; the line is then not kept.
    void Push(std::string_view line);
    // The oldest line, with its "\n", valid until the next call; nothing
    // when none waits. Throws Error when the file cannot be read back.
    std::optional<std::string_view> Peek();
    // Takes the oldest line away. Throws as Peek does.
    void Drop();
    std::size_t Lines() const { return lines_; }
    // Forgets every line.
    void Clear();

  private:
    void Open();
    // More of the file after what was read, into the buffer; false at its end.
    bool ReadMore();

    std::filesystem::path folder_;
    int fd_ = -1;
    std::uint64_t writtenTo_ = 0;  // the file's end
    std::uint64_t readTo_ = 0;     // how far the buffer reaches
    std::string buffer_;           // read from the file
    std::size_t taken_ = 0;        // of the buffer, by Pop
    std::size_t lines_ = 0;
};

}  // namespace orvanta
