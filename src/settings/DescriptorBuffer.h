// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <ostream>
#include <streambuf>
#include <string>

namespace orvanta {

// An output buffer over a file descriptor that keeps the system's reason for
// the first write that failed ("No space left on device"), which the
// standard file streams do not tell. After a failure it takes nothing more,
// so the stream goes bad at once and stays bad.
class DescriptorBuffer : public std::streambuf {
  public:
    explicit DescriptorBuffer(int fd);
    DescriptorBuffer(const DescriptorBuffer&) = delete;
    DescriptorBuffer& operator=(const DescriptorBuffer&) = delete;

    int Descriptor() const { return fd_; }
    // The errno of the first failed write, 0 while every write succeeded.
    int Error() const { return error_; }

    // Why `out` could not be written: the system's text when it writes
    // through a DescriptorBuffer, a general one otherwise.
    static std::string FailureReason(const std::ostream& out);

  protected:
    int_type overflow(int_type c) override;
    std::streamsize xsputn(const char* text, std::streamsize count) override;
    int sync() override;

  private:
    bool WriteAll(const char* text, std::size_t count);
    bool Drain();

    int fd_;
    int error_ = 0;
    std::array<char, 64 * 1024> buffer_{};
};

}  // namespace orvanta
