// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <fstream>
#include <string>

namespace orvanta::cli {

// An output file that appears whole or not at all: written under a
// temporary name in the same folder and renamed into place on Commit().
// Dropped without Commit(), it leaves any earlier file untouched. A link is
// followed and the file it names is replaced, keeping that file's mode; a
// device or pipe (such as /dev/null) is written directly, as it cannot be
// replaced.
class AtomicOutputFile {
  public:
    // Throws std::runtime_error naming the path and the reason.
    explicit AtomicOutputFile(std::string path);
    ~AtomicOutputFile();
    AtomicOutputFile(const AtomicOutputFile&) = delete;
    AtomicOutputFile& operator=(const AtomicOutputFile&) = delete;

    std::ostream& Stream() { return stream_; }
    void Commit();

  private:
    void OpenTemporary(unsigned mode);
    void OpenDirect();

    std::string path_;    // as given, for messages
    std::string target_;  // the file that is replaced
    std::string tempPath_;
    std::ofstream stream_;
    bool direct_ = false;
    bool committed_ = false;
};

}  // namespace orvanta::cli
