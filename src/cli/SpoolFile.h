// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <filesystem>

#include "net/SubmitSpool.h"

namespace orvanta::cli {

// The spool of submitted frames in the user's data folder. Saved whole
// under a temporary name and renamed into place, so a crash leaves the
// last saved state. One run at a time holds it: a second run's spool
// would undo the first one's.
class SpoolFile {
  public:
    static constexpr const char* FileName = "submit-spool";
    // Every frame a database accepted stays in the spool, some 90 bytes
    // each: room for years of passes, yet a bound on what is read.
    static constexpr std::uint64_t MaxBytes = std::uint64_t{64} << 20;

    // Reads the spool (none yet: an empty one). Unless `readOnly`, makes the
    // folder and takes the lock. Throws FileError naming the file and why.
    SpoolFile(const std::filesystem::path& folder, bool readOnly);
    ~SpoolFile();
    SpoolFile(const SpoolFile&) = delete;
    SpoolFile& operator=(const SpoolFile&) = delete;

    SubmitSpool& Spool() { return spool_; }
    // Throws FileError; the file on the disk is then the one saved before.
    void Save();

  private:
    void Lock(const std::filesystem::path& folder);
    void Load();

    std::filesystem::path file_;
    int lockFd_ = -1;
    SubmitSpool spool_;
};

}  // namespace orvanta::cli
