// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/FileReading.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

#include "formats/FrameListReader.h"
#include "formats/InputFormatDetector.h"
#include "settings/ReadableFile.h"

namespace orvanta::app {

namespace {

// Looks at the head without moving the file's offset, so the reading
// starts from the first byte whatever the format.
InputFormat FormatOf(int fd) {
    std::vector<std::uint8_t> head(InputFormatDetector::HeadSize);
    ssize_t got = -1;
    do {
        got = ::pread(fd, head.data(), head.size(), 0);
    } while (got < 0 && errno == EINTR);
    head.resize(got > 0 ? static_cast<std::size_t>(got) : 0);
    return InputFormatDetector::Detect(head);
}

}  // namespace

FileReading::FileReading(KissLogReader& reader, BeaconSink& listSink, std::string path,
                         BeaconRule* listRule)
    : reader_(reader),
      listSink_(listSink),
      listRule_(listRule),
      path_(std::move(path)),
      thread_([this] { Run(); }) {}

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

// Only a regular file is looked at ahead: a pipe or a device is read as the
// KISS stream it most likely is, rather than waited on for its first bytes.
void FileReading::Run() {
    try {
        const ReadableFile file(path_);
        if (file.Type() == ReadableFile::Kind::Folder) {
            error_ = std::strerror(EISDIR);
        } else if (file.Type() == ReadableFile::Kind::Regular) {
            size_ = static_cast<std::int64_t>(file.Size());
            format_ = FormatOf(file.Descriptor());
            if (format_ == InputFormat::Kiss) {
                ReadFrom(file.Descriptor());
            } else {
                ReadListFrom(file.Descriptor());
            }
        } else {
            ReadFrom(file.Descriptor());
        }
    } catch (const FileError& e) {
        error_ = e.Reason();
    }
    done_ = true;
}

// What was read before a failure or a cancel stays decoded.
void FileReading::ReadFrom(int fd) {
    reader_.Start();
    ReadBlocks(fd, [this](std::span<const std::uint8_t> block) { reader_.Feed(block); });
    report_ = reader_.Finish();
}

// A list is read as it comes, block by block, as a log is; what came before
// a cancel is read as far as it goes, its cut last line a bad one.
void FileReading::ReadListFrom(int fd) {
    FrameListReader lists(listSink_, listRule_);
    lists.Start(format_);
    ReadBlocks(fd, [&lists](std::span<const std::uint8_t> block) { lists.Feed(block); });
    listReport_ = lists.Finish();
}

// Every block, and every poll interval while a pipe is quiet, looks at the
// cancel flag.
void FileReading::ReadBlocks(int fd,
                             const std::function<void(std::span<const std::uint8_t>)>& take) {
    std::vector<std::uint8_t> block(BlockSize);
    while (!cancelled_) {
        pollfd ready{fd, POLLIN, 0};
        const int polled = ::poll(&ready, 1, PollMilliseconds);
        if (polled == 0 || (polled < 0 && errno == EINTR)) {
            continue;
        }
        const ssize_t n = ::read(fd, block.data(), block.size());
        if (n > 0) {
            take({block.data(), static_cast<std::size_t>(n)});
            bytesRead_ += static_cast<std::uint64_t>(n);
        } else if (n == 0) {
            break;
        } else if (errno != EAGAIN && errno != EINTR) {
            error_ = std::strerror(errno);
            break;
        }
    }
}

}  // namespace orvanta::app
