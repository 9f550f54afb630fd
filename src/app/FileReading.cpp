// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/FileReading.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

namespace orvanta::app {

FileReading::FileReading(KissLogReader& reader, std::string path)
    : reader_(reader), path_(std::move(path)), thread_([this] { Run(); }) {}

FileReading::~FileReading() {
    Cancel();
    Wait();
}

std::optional<std::uint64_t> FileReading::Size() const {
    const std::int64_t size = size_;
    if (size < 0) {
        return std::nullopt;
    }
    return static_cast<std::uint64_t>(size);
}

void FileReading::Wait() {
    if (thread_.joinable()) {
        thread_.join();
    }
}

void FileReading::Run() {
    // Without O_NONBLOCK, opening a pipe that no one writes would wait for ever.
    const int fd = ::open(path_.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        error_ = std::strerror(errno);
    } else {
        struct stat info {};
        if (::fstat(fd, &info) == 0 && S_ISDIR(info.st_mode)) {
            error_ = std::strerror(EISDIR);
        } else {
            if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode)) {
                size_ = info.st_size;
            }
            ReadFrom(fd);
        }
        ::close(fd);
    }
    done_ = true;
}

// Every block, and every poll interval while a pipe is quiet, looks at the
// cancel flag. What was read before a failure or a cancel stays decoded.
void FileReading::ReadFrom(int fd) {
    std::vector<std::uint8_t> block(BlockSize);
    reader_.Start();
    while (!cancelled_) {
        pollfd ready{fd, POLLIN, 0};
        const int polled = ::poll(&ready, 1, PollMilliseconds);
        if (polled == 0 || (polled < 0 && errno == EINTR)) {
            continue;
        }
        const ssize_t n = ::read(fd, block.data(), block.size());
        if (n > 0) {
            reader_.Feed({block.data(), static_cast<std::size_t>(n)});
            bytesRead_ += static_cast<std::uint64_t>(n);
        } else if (n == 0) {
            break;
        } else if (errno != EAGAIN && errno != EINTR) {
            error_ = std::strerror(errno);
            break;
        }
    }
    report_ = reader_.Finish();
}

}  // namespace orvanta::app
