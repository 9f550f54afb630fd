// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <filesystem>

#include "model/FileError.h"

namespace orvanta {

// The file named does not exist, or a link names one that does not: for a
// settings file that may well be left out, no error at all.
class FileMissing : public FileError {
  public:
    using FileError::FileError;
};

// A file opened for reading without waiting on it: opening a FIFO that no
// one writes waits for ever otherwise. Closed when dropped.
class ReadableFile {
  public:
    enum class Kind { Regular, Folder, Other };  // Other: a FIFO, a device, a socket

    // Throws FileMissing, or FileError with the system's reason.
    explicit ReadableFile(const std::filesystem::path& path);
    ~ReadableFile();
    ReadableFile(const ReadableFile&) = delete;
    ReadableFile& operator=(const ReadableFile&) = delete;

    int Descriptor() const { return fd_; }
    Kind Type() const { return kind_; }
    // A regular file's size when it was opened; 0 for any other kind.
    std::uint64_t Size() const { return size_; }

  private:
    int fd_ = -1;
    Kind kind_ = Kind::Other;
    std::uint64_t size_ = 0;
};

}  // namespace orvanta
