// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>

namespace orvanta {

// Appends a live session's KISS bytes to its recording so that a crash or a
// power cut loses at most a few seconds: every piece is written through to
// the file at once (no buffer in the program), and the file is synced to
// disk when Sync() is due, at least every SyncInterval while there is
// something unsynced, and on Close(). Each call reports a failure as a
// FileError naming the file and the reason (folder missing, disk full);
// after one the recording is closed and takes nothing more, so the caller
// reports it once and goes on decoding.
//
// Not a std::ostream: syncing to disk needs the file itself.
class RecordingWriter {
  public:
    using SteadyTime = std::chrono::steady_clock::time_point;
    static constexpr std::chrono::seconds SyncInterval{5};

    // Opens for appending, creating the file if need be: an existing
    // recording is continued, never cut. Throws FileError.
    explicit RecordingWriter(std::filesystem::path path);
    ~RecordingWriter();
    RecordingWriter(const RecordingWriter&) = delete;
    RecordingWriter& operator=(const RecordingWriter&) = delete;

    // A recording's name from its start in UTC: "2026-12-13T10-42-07Z.kss".
    static std::string FileNameFor(std::chrono::system_clock::time_point start);

    // Writes whole frames (KISS bytes); syncs too when that is due. Throws FileError.
    void Append(std::span<const std::uint8_t> kissBytes, SteadyTime now);
    // Syncs when something written has waited SyncInterval. Throws FileError.
    void SyncIfDue(SteadyTime now);
    // Syncs and closes; a closed recording ignores further calls. Throws FileError.
    void Close();

    bool IsOpen() const { return fd_ >= 0; }
    const std::filesystem::path& Path() const { return path_; }
    std::uint64_t BytesWritten() const { return written_; }

  private:
    [[noreturn]] void Fail(int error);
    void Sync();

    std::filesystem::path path_;
    int fd_ = -1;
    bool unsynced_ = false;
    SteadyTime firstUnsynced_{};
    std::uint64_t written_ = 0;
};

}  // namespace orvanta
