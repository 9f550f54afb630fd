// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <ostream>
#include <string>

namespace orvanta {

// Gathers output text and writes it to the stream in large blocks; the
// formatters format into Text() and call Written() after each beacon.
class OutputSink {
  public:
    explicit OutputSink(std::ostream& out) : out_(out) { text_.reserve(Threshold + 16384); }

    std::string& Text() { return text_; }
    void Written() {
        if (text_.size() >= Threshold) {
            Flush();
        }
    }
    void Flush() {
        out_.write(text_.data(), static_cast<std::streamsize>(text_.size()));
        text_.clear();
    }
    // Everything so far handed to the stream and the stream flushed, for live inputs.
    void FlushThrough() {
        Flush();
        out_.flush();
    }
    std::ostream& Stream() { return out_; }

  private:
    static constexpr std::size_t Threshold = 256 * 1024;
    std::ostream& out_;
    std::string text_;
};

}  // namespace orvanta
