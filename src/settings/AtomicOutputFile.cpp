// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/AtomicOutputFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <vector>

#include "model/FileError.h"

namespace orvanta {

namespace {

// As many links in a row as the kernel follows.
constexpr int kMostLinks = 40;

FileError Failure(const std::string& path, int error) {
    return FileError(path, std::strerror(error != 0 ? error : EIO));
}

// What a plain creation would give under the user's umask.
mode_t NewFileMode() {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

// The file a path names once its links are followed, whether or not that
// file exists yet; a loop is refused with the system's reason.
std::string FollowLinks(const std::string& path) {
    namespace fs = std::filesystem;
    fs::path current(path);
    for (int hops = 0;; ++hops) {
        struct stat info {};
        if (::lstat(current.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) {
            return current.string();
        }
        if (hops == kMostLinks) {
            throw Failure(path, ELOOP);
        }
        std::error_code ec;
        const fs::path next = fs::read_symlink(current, ec);
        if (ec) {
            throw Failure(path, ec.value());
        }
        current = next.is_absolute() ? next : current.parent_path() / next;
    }
}

}  // namespace

AtomicOutputFile::AtomicOutputFile(std::string path) : path_(std::move(path)) {
    target_ = FollowLinks(path_);
    struct stat info {};
    if (::stat(target_.c_str(), &info) != 0) {
        OpenTemporary(NewFileMode());
    } else if (S_ISREG(info.st_mode)) {
        OpenTemporary(info.st_mode & 07777);
    } else if (S_ISDIR(info.st_mode)) {
        throw Failure(path_, EISDIR);
    } else {
        OpenDirect();
    }
    buffer_ = std::make_unique<DescriptorBuffer>(fd_);
    stream_.rdbuf(buffer_.get());
}

void AtomicOutputFile::OpenTemporary(unsigned mode) {
    const std::filesystem::path target(target_);
    const std::string pattern =
        (target.parent_path() / ("." + target.filename().string() + ".tmp-XXXXXX")).string();
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    fd_ = ::mkostemp(name.data(), O_CLOEXEC);
    if (fd_ < 0) {
        throw Failure(path_, errno);
    }
    tempPath_ = name.data();
    ::fchmod(fd_, static_cast<mode_t>(mode));
}

void AtomicOutputFile::OpenDirect() {
    direct_ = true;
    fd_ = ::open(target_.c_str(), O_WRONLY | O_CLOEXEC);
    if (fd_ < 0) {
        throw Failure(path_, errno);
    }
}

AtomicOutputFile::~AtomicOutputFile() {
    if (fd_ >= 0) {
        ::close(fd_);
    }
    if (!committed_ && !direct_) {
        std::remove(tempPath_.c_str());
    }
}

void AtomicOutputFile::Commit() {
    Close(true);
    PutInPlace();
}

void AtomicOutputFile::KeepWritten() {
    Close(false);
    PutInPlace();
}

void AtomicOutputFile::Close(bool requireAll) {
    stream_.flush();
    if (requireAll && buffer_->Error() != 0) {
        throw Failure(path_, buffer_->Error());
    }
    // On the disk before the rename, so a crash leaves the old file or the
    // new one, never an empty new one.
    if (!direct_ && ::fsync(fd_) != 0 && requireAll) {
        throw Failure(path_, errno);
    }
    const int closed = ::close(fd_);
    fd_ = -1;
    if (closed != 0 && requireAll && !direct_) {
        throw Failure(path_, errno);
    }
}

void AtomicOutputFile::PutInPlace() {
    if (direct_) {
        committed_ = true;
        return;
    }
    if (std::rename(tempPath_.c_str(), target_.c_str()) != 0) {
        throw Failure(path_, errno);
    }
    committed_ = true;
    // The rename itself is on the disk once the folder is.
    const std::string folder = std::filesystem::path(target_).parent_path().string();
    const int dir =
        ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
}

}  // namespace orvanta
