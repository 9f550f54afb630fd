// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/input/FileInput.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "cli/input/LiveInput.h"
#include "kiss/ReadingReport.h"

namespace orvanta::cli {

namespace {

// A short timeout bounds how long an interrupt waits before the loop looks at the flag.
constexpr int kPollMilliseconds = 50;

// Closes only a descriptor this object opened, so standard input stays open, even when a read
// throws.
struct Closer {
    int fd;
    bool owned;
    ~Closer() {
        if (owned) {
            ::close(fd);
        }
    }
};

}  // namespace

FileInput FileInput::StandardInput() {
    return FileInput(STDIN_FILENO, "standard input");
}

// A given descriptor is examined with fstat and a path with stat. A failure, or anything that is
// not a regular file, such as a pipe or a device, gives no size.
std::optional<std::uint64_t> FileInput::Size() const {
    struct stat info {};
    const int status = given_ >= 0 ? ::fstat(given_, &info) : ::stat(path_.c_str(), &info);
    if (status != 0 || !S_ISREG(info.st_mode)) {
        return std::nullopt;
    }
    return static_cast<std::uint64_t>(info.st_size);
}

int FileInput::Open() const {
    // Without O_NONBLOCK, opening a FIFO waits in the kernel for a writer,
    // where no flag is looked at; the wait happens in poll() instead.
    const int fd = ::open(path_.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        throw ReadError(path_, std::strerror(errno));
    }
    return fd;
}

bool FileInput::WaitReadable(int fd) {
    pollfd ready{fd, POLLIN, 0};
    const int waiting = ::poll(&ready, 1, kPollMilliseconds);
    // A timeout and a poll error both return false, and the caller then looks at the flag and
    // tries again.
    return waiting > 0;
}

ReadingReport FileInput::Read(KissLogReader& reader, const AfterBlock& afterBlock) {
    // Start, then the blocks, then Finish. After an interrupt, Finish reports what was read up to
    // that point; a ReadError thrown from ReadBlocks skips Finish.
    reader.Start();
    ReadBlocks([&reader](std::span<const std::uint8_t> block) { reader.Feed(block); }, afterBlock);
    return reader.Finish();
}

void FileInput::ReadBlocks(const Take& take, const AfterBlock& afterBlock) {
    // Open throws before the Closer exists, so a file that fails to open leaves nothing to close.
    const Closer file{given_ >= 0 ? given_ : Open(), given_ < 0};
    struct stat info {};
    // A failed fstat is treated as not regular, so the descriptor is polled before each read.
    const bool regular = ::fstat(file.fd, &info) == 0 && S_ISREG(info.st_mode);
    // The block buffer is kept on the object and reused across calls.
    block_.resize(KissLogReader::BlockSize);
    std::uint64_t bytesRead = 0;
    while (!LiveInput::InterruptScope::Interrupted()) {
        // A regular file never keeps a read waiting; anything else may.
        if (!regular && !WaitReadable(file.fd)) {
            continue;
        }
        const ssize_t n = ::read(file.fd, block_.data(), block_.size());
        if (n > 0) {
            take({block_.data(), static_cast<std::size_t>(n)});
            bytesRead += static_cast<std::uint64_t>(n);
            // bytesRead is the running total over all blocks, not the size of this block.
            afterBlock(bytesRead);
        } else if (n == 0) {
            break;
        } else if (errno != EINTR && errno != EAGAIN) {
            throw ReadError(path_, std::strerror(errno));
        }
    }
}

}  // namespace orvanta::cli
