// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <memory>
#include <ostream>
#include <string>

#include "settings/DescriptorBuffer.h"

namespace orvanta {

// An output file that appears whole or not at all: written under a
// temporary name in the same folder and renamed into place on Commit().
// Dropped without Commit() or KeepWritten(), it leaves any earlier file
// untouched. A link is followed and the file it names is replaced (or made,
// for a link whose file does not exist yet), keeping that file's mode, as a
// shell's redirection would; a device or pipe (such as /dev/null) is written
// directly, as it cannot be replaced.
class AtomicOutputFile {
  public:
    // Throws FileError naming the path and the reason.
    explicit AtomicOutputFile(std::string path);
    ~AtomicOutputFile();
    AtomicOutputFile(const AtomicOutputFile&) = delete;
    AtomicOutputFile& operator=(const AtomicOutputFile&) = delete;

    std::ostream& Stream() { return stream_; }

    // Puts the file in place when every byte was written and is on the disk;
    // throws FileError otherwise, and the earlier file stays.
    void Commit();
    // Puts in place what could be written, even after a failed write: for
    // output that was decoded live and cannot be made again. Throws FileError.
    void KeepWritten();

  private:
    void OpenTemporary(unsigned mode);
    void OpenDirect();
    void Close(bool requireAll);
    void PutInPlace();

    std::string path_;    // as given, for messages
    std::string target_;  // the file that is replaced
    std::string tempPath_;
    int fd_ = -1;
    std::unique_ptr<DescriptorBuffer> buffer_;
    std::ostream stream_{nullptr};
    bool direct_ = false;
    bool committed_ = false;
};

}  // namespace orvanta
