// SPDX-License-Identifier: GPL-3.0-or-later
#include "net/LineSpill.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "model/Error.h"

namespace orvanta {

namespace {

// Upper bound on each pread, so reading back a large spill never needs more memory than this plus
// one line.
constexpr std::size_t kReadBlock = 64 * 1024;

}  // namespace

LineSpill::~LineSpill() {
    if (fd_ >= 0) {
        ::close(fd_);
    }
}

void LineSpill::Open() {
    std::string name = (folder_ / "orvanta-lines-XXXXXX").string();
    // O_CLOEXEC keeps the descriptor out of child processes. The unlink right after leaves the
    // file alive only through fd_.
    fd_ = ::mkostemp(name.data(), O_CLOEXEC);
    if (fd_ < 0) {
        throw Error(folder_.string() + ": " + std::strerror(errno));
    }
    ::unlink(name.c_str());
}

void LineSpill::Push(std::string_view line) {
    if (fd_ < 0) {
        Open();
    }
    std::size_t done = 0;
    while (done < line.size()) {
        // pwrite at writtenTo_ + done appends without moving a file offset, so the preads in
        // ReadMore do not disturb it.
        const ssize_t n = ::pwrite(fd_, line.data() + done, line.size() - done,
                                   static_cast<off_t>(writtenTo_ + done));
        if (n < 0 && errno == EINTR) {
            continue;
        }
        // A write of zero bytes is reported as EIO instead of looping forever.
        if (n <= 0) {
            throw Error(folder_.string() + ": " + std::strerror(n < 0 ? errno : EIO));
        }
        done += static_cast<std::size_t>(n);
    }
    // The counters advance only after the whole line is written, so bytes from a failed write are
    // overwritten by the next Push.
    writtenTo_ += line.size();
    ++lines_;
}

bool LineSpill::ReadMore() {
    if (readTo_ >= writtenTo_) {
        return false;
    }
    const std::size_t want =
        static_cast<std::size_t>(std::min<std::uint64_t>(kReadBlock, writtenTo_ - readTo_));
    // Dropping the consumed front first keeps the buffer at about one block plus the line being
    // read.
    buffer_.erase(0, taken_);  // what was taken goes before more is read
    taken_ = 0;
    const std::size_t had = buffer_.size();
    buffer_.resize(had + want);
    ssize_t n;
    do {
        n = ::pread(fd_, buffer_.data() + had, want, static_cast<off_t>(readTo_));
    } while (n < 0 && errno == EINTR);
    // End of file or a read error restores the buffer, so what was read before is kept.
    if (n <= 0) {
        buffer_.resize(had);
        throw Error(folder_.string() + ": " + std::strerror(n < 0 ? errno : EIO));
    }
    buffer_.resize(had + static_cast<std::size_t>(n));
    readTo_ += static_cast<std::uint64_t>(n);
    return true;
}

std::optional<std::string_view> LineSpill::Peek() {
    if (lines_ == 0) {
        return std::nullopt;
    }
    std::size_t end;
    // A line longer than one block needs several ReadMore calls before its newline turns up.
    while ((end = buffer_.find('\n', taken_)) == std::string::npos) {
        if (!ReadMore()) {
            throw Error(folder_.string() + ": a line set aside was cut short");
        }
    }
    // The view points into buffer_, and the next ReadMore may move that buffer.
    return std::string_view(buffer_).substr(taken_, end + 1 - taken_);
}

void LineSpill::Drop() {
    const std::optional<std::string_view> next = Peek();
    if (!next) {
        return;
    }
    taken_ += next->size();
    if (--lines_ == 0) {
        // Taking the last line truncates the file and resets the offsets, so the next Push writes
        // from offset 0 again.
        Clear();
    }
}

// The disk's space is given back as soon as no line waits.
void LineSpill::Clear() {
    lines_ = 0;
    writtenTo_ = 0;
    readTo_ = 0;
    buffer_.clear();
    // Frees the buffer's memory as well as its contents. The descriptor stays open, so the next
    // Push does not make a new file.
    buffer_.shrink_to_fit();
    taken_ = 0;
    if (fd_ >= 0) {
        while (::ftruncate(fd_, 0) != 0 && errno == EINTR) {
        }
    }
}

}  // namespace orvanta
