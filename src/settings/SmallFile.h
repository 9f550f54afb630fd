// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

#include "model/FileError.h"

// The whole of a small text file the operator names or the program keeps:
// conf.ini, a limits file, the submit spool, a frame list. Only a regular
// file is read: a FIFO or a device named so could hold up the program for
// ever, and a folder would read as an empty file. How much is read is
// bounded, so no file can make memory grow without end.
namespace orvanta::SmallFile {

inline constexpr std::uint64_t MaxBytes = std::uint64_t{1} << 20;

// A folder ("Is a directory"), a FIFO, a device ("not a regular file").
class NotRegular : public FileError {
  public:
    using FileError::FileError;
};

struct Head {
    std::string Text;  // at most the limit's bytes
    bool Cut = false;  // the file holds more
};

// The first `limit` bytes. Throws NotRegular, FileMissing, or FileError
// with the path and the system's reason.
Head ReadHead(const std::filesystem::path& path, std::uint64_t limit = MaxBytes);
// All of it; a file longer than `limit` is refused with FileError.
std::string Read(const std::filesystem::path& path, std::uint64_t limit = MaxBytes);

}  // namespace orvanta::SmallFile
