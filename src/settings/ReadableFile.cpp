// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/ReadableFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace orvanta {

ReadableFile::ReadableFile(const std::filesystem::path& path) {
    // O_NONBLOCK lets the open return at once on a FIFO that no one writes, and O_CLOEXEC keeps
    // the descriptor out of any program this process starts.
    fd_ = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd_ < 0) {
        // errno is saved before strerror or the throw can change it; only ENOENT becomes
        // FileMissing, so a left-out file can be told from one that fails.
        const int error = errno;
        if (error == ENOENT) {
            throw FileMissing(path.string(), std::strerror(error));
        }
        throw FileError(path.string(), std::strerror(error));
    }
    struct stat info {};
    // A constructor that throws runs no destructor, so the descriptor is closed by hand here
    // before throwing.
    if (::fstat(fd_, &info) != 0) {
        const int error = errno;
        ::close(fd_);
        throw FileError(path.string(), std::strerror(error));
    }
    // Only a regular file's size is kept; anything neither regular nor a folder keeps Kind::Other
    // and size 0.
    if (S_ISREG(info.st_mode)) {
        kind_ = Kind::Regular;
        size_ = static_cast<std::uint64_t>(info.st_size);
    } else if (S_ISDIR(info.st_mode)) {
        kind_ = Kind::Folder;
    }
}

ReadableFile::~ReadableFile() {
    ::close(fd_);
}

}  // namespace orvanta
