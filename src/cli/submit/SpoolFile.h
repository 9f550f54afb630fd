// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>

#include "net/SubmitSpool.h"

namespace orvanta::cli {

// The spool of submitted frames in the user's data folder. Each answer's
// change is appended to the file as a journal line and synced, so a crash
// leaves every change saved before it; once the journal has grown past the
// spool itself, the whole spool is written anew under a temporary name and
// renamed into place. A frame accepted more than KeptMs ago is forgotten.
// One run at a time holds it: a second run's spool would undo the first
// one's.
class SpoolFile {
  public:
    static constexpr const char* FileName = "submit-spool";
    // A month of accepted frames, some 100 bytes each, and a journal at most
    // as long: room for a busy station, yet a bound on what is read.
    static constexpr std::uint64_t MaxBytes = std::uint64_t{64} << 20;
    static constexpr std::int64_t KeptMs = std::int64_t{30} * 24 * 60 * 60 * 1000;
    // Milliseconds since 1970, UTC.
    using WallClock = std::function<std::int64_t()>;
    static std::int64_t SystemNowMs();

    // Reads the spool (none yet: an empty one). Unless `readOnly`, makes the
    // folder and takes the lock. Throws FileError naming the file and why.
    SpoolFile(const std::filesystem::path& folder, bool readOnly, WallClock now = SystemNowMs);
    ~SpoolFile();
    SpoolFile(const SpoolFile&) = delete;
    SpoolFile& operator=(const SpoolFile&) = delete;

    SubmitSpool& Spool() { return spool_; }
    std::int64_t NowMs() const { return now_(); }
    // Puts the spool's changes since the last call on the disk. Throws
    // FileError; the file then holds every change saved before.
    void Save();

  private:
    void Lock(const std::filesystem::path& folder);
    void Load();
    void Append(const std::string& lines);
    void Rewrite();

    std::filesystem::path file_;
    WallClock now_;
    int lockFd_ = -1;
    SubmitSpool spool_;
    std::uint64_t spoolBytes_ = 0;    // of the spool when last written whole or read
    std::uint64_t journalBytes_ = 0;  // appended since
    bool rewriteNext_ = false;        // the file's end may be cut short
};

}  // namespace orvanta::cli
