// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/DescriptorBuffer.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace orvanta {

DescriptorBuffer::DescriptorBuffer(int fd) : fd_(fd) {
    // The put area spans the whole array, so overflow runs only when it is full.
    setp(buffer_.data(), buffer_.data() + buffer_.size());
}

std::string DescriptorBuffer::FailureReason(const std::ostream& out) {
    const auto* buffer = dynamic_cast<const DescriptorBuffer*>(out.rdbuf());
    // Falls back to EIO when the stream's buffer is another kind, or when no write failed.
    return std::strerror(buffer != nullptr && buffer->error_ != 0 ? buffer->error_ : EIO);
}

bool DescriptorBuffer::WriteAll(const char* text, std::size_t count) {
    // Resumes short writes and retries EINTR. A write of zero bytes is taken as EIO, since it
    // would otherwise loop forever.
    while (error_ == 0 && count > 0) {
        const ssize_t n = ::write(fd_, text, count);
        if (n > 0) {
            text += n;
            count -= static_cast<std::size_t>(n);
        } else if (n < 0 && errno != EINTR) {
            error_ = errno;
        } else if (n == 0) {
            error_ = EIO;
        }
    }
    return error_ == 0;
}

bool DescriptorBuffer::Drain() {
    const bool written = WriteAll(pbase(), static_cast<std::size_t>(pptr() - pbase()));
    // The buffer is reset even after a failure, so bytes that could not be written are discarded.
    setp(buffer_.data(), buffer_.data() + buffer_.size());
    return written;
}

DescriptorBuffer::int_type DescriptorBuffer::overflow(int_type c) {
    if (!Drain()) {
        return traits_type::eof();
    }
    // After the drain there is room for c. EOF is only a flush request and stores nothing.
    if (!traits_type::eq_int_type(c, traits_type::eof())) {
        *pptr() = traits_type::to_char_type(c);
        pbump(1);
    }
    return traits_type::not_eof(c);
}

std::streamsize DescriptorBuffer::xsputn(const char* text, std::streamsize count) {
    // Accepting nothing makes the stream set badbit on this very write.
    if (error_ != 0) {
        return 0;
    }
    const auto room = epptr() - pptr();
    // Pieces that fit in the remaining room are only copied.
    if (count <= room) {
        std::memcpy(pptr(), text, static_cast<std::size_t>(count));
        pbump(static_cast<int>(count));
        return count;
    }
    // Large pieces go straight to the descriptor rather than through the buffer.
    if (!Drain() || !WriteAll(text, static_cast<std::size_t>(count))) {
        return 0;
    }
    return count;
}

int DescriptorBuffer::sync() {
    // Called by flush(), which Close relies on before it checks Error().
    return Drain() ? 0 : -1;
}

}  // namespace orvanta
