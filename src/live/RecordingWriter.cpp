// SPDX-License-Identifier: GPL-3.0-or-later
#include "live/RecordingWriter.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "model/CalendarDateTime.h"
#include "model/FileError.h"

namespace orvanta {

RecordingWriter::RecordingWriter(std::filesystem::path path) : path_(std::move(path)) {
    // Close-on-exec: a program started later (a converter, a modem) must
    // not hold the recording open.
    fd_ = ::open(path_.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    // A missing folder or a refused permission throws here, so no writer object exists without an
    // open file.
    if (fd_ < 0) {
        throw FileError(path_.string(), std::strerror(errno));
    }
}

RecordingWriter::~RecordingWriter() {
    // A destructor cannot report, so errors from this last sync and close are ignored; Close() is
    // the call that reports them.
    if (fd_ >= 0) {
        ::fsync(fd_);
        ::close(fd_);
    }
}

std::string RecordingWriter::FileNameFor(std::chrono::system_clock::time_point start) {
    using namespace std::chrono;
    const auto seconds = floor<std::chrono::seconds>(start).time_since_epoch().count();
    // Whole seconds: floor drops the fraction, so two starts within one second get the same name
    // and, with O_APPEND, the second continues the first file.
    std::string name = CalendarDateTime::FromUnixSeconds(seconds).Text('T');
    // The separators after the hour and the minute become dashes.
    name[13] = '-';  // no colons: they are not allowed in every file system
    name[16] = '-';
    return name + "Z.kss";
}

void RecordingWriter::Fail(int error) {
    ::close(fd_);
    // Marked closed before throwing, so IsOpen is false and every later call returns at once.
    fd_ = -1;
    throw FileError(path_.string(), std::strerror(error));
}

void RecordingWriter::Append(std::span<const std::uint8_t> kissBytes, SteadyTime now) {
    if (fd_ < 0) {
        return;
    }
    // write may take only part of the bytes; the loop goes on from where it stopped until all are
    // written.
    while (!kissBytes.empty()) {
        const ssize_t n = ::write(fd_, kissBytes.data(), kissBytes.size());
        if (n < 0) {
            // A signal before anything was written is no failure; the same bytes are written
            // again.
            if (errno == EINTR) {
                continue;
            }
            Fail(errno);
        }
        kissBytes = kissBytes.subspan(static_cast<std::size_t>(n));
        written_ += static_cast<std::uint64_t>(n);
    }
    if (!unsynced_) {
        // Only the first write after a sync sets the time, so the interval counts from the oldest
        // unsynced byte: writes at 0 s and 3 s are synced at 5 s.
        unsynced_ = true;
        firstUnsynced_ = now;
    }
    SyncIfDue(now);
}

void RecordingWriter::SyncIfDue(SteadyTime now) {
    if (fd_ >= 0 && unsynced_ && now - firstUnsynced_ >= SyncInterval) {
        Sync();
    }
}

void RecordingWriter::Sync() {
    if (::fsync(fd_) != 0 && errno != EINVAL) {  // EINVAL: a device that cannot sync
        Fail(errno);
    }
    unsynced_ = false;
}

void RecordingWriter::Close() {
    if (fd_ < 0) {
        return;
    }
    Sync();
    const int fd = fd_;
    // Marked closed before close is checked, so a failing close still leaves the recording closed.
    fd_ = -1;
    if (::close(fd) != 0) {
        throw FileError(path_.string(), std::strerror(errno));
    }
}

}  // namespace orvanta
