// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/AtomicOutputFile.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <stdexcept>
#include <vector>

namespace orvanta::cli {

namespace {

std::runtime_error Failure(const std::string& path, int error) {
    return std::runtime_error(path + ": " + std::strerror(error));
}

// What a plain creation would give under the user's umask.
mode_t NewFileMode() {
    // umask() can only be read by setting it, so it is set to 0 and put back at once; a mask of
    // 022 gives 0644.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

}  // namespace

AtomicOutputFile::AtomicOutputFile(std::string path) : path_(std::move(path)) {
    namespace fs = std::filesystem;
    std::error_code ec;
    // A link is resolved so that the rename replaces the file it names, not the link. On an error
    // weakly_canonical gives an empty path, and then the name as given is used.
    target_ = fs::is_symlink(path_, ec) ? fs::weakly_canonical(path_, ec).string() : path_;
    if (target_.empty()) {
        target_ = path_;
    }
    struct stat info {};
    // With no file there yet, the new one gets the mode a plain creation would give.
    if (::stat(target_.c_str(), &info) != 0) {
        OpenTemporary(NewFileMode());
    } else if (S_ISREG(info.st_mode)) {
        // An existing regular file keeps its mode, and 07777 takes the set-id and sticky bits too.
        OpenTemporary(info.st_mode & 07777);
    } else if (S_ISDIR(info.st_mode)) {
        throw Failure(path_, EISDIR);
    } else {
        OpenDirect();
    }
}

void AtomicOutputFile::OpenTemporary(unsigned mode) {
    const std::filesystem::path target(target_);
    const std::string pattern =
        (target.parent_path() / ("." + target.filename().string() + ".tmp-XXXXXX")).string();
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    const int fd = ::mkstemp(name.data());
    if (fd < 0) {
        throw Failure(path_, errno);
    }
    ::fchmod(fd, static_cast<mode_t>(mode));
    ::close(fd);
    tempPath_ = name.data();
    stream_.open(tempPath_, std::ios::binary | std::ios::trunc);
    if (!stream_) {
        // errno is taken before remove() can change it, and EIO is reported when the stream left
        // none.
        const int error = errno;
        std::remove(tempPath_.c_str());
        throw Failure(path_, error != 0 ? error : EIO);
    }
}

void AtomicOutputFile::OpenDirect() {
    direct_ = true;
    stream_.open(target_, std::ios::binary);
    if (!stream_) {
        throw Failure(path_, errno != 0 ? errno : EIO);
    }
}

AtomicOutputFile::~AtomicOutputFile() {
    // Direct output stays as written, while an uncommitted temporary is removed and any earlier
    // file is left as it was.
    if (!committed_ && !direct_) {
        stream_.close();
        std::remove(tempPath_.c_str());
    }
}

void AtomicOutputFile::Commit() {
    // errno is cleared so that a failure the stream finds is not reported with an older, unrelated
    // error.
    errno = 0;
    stream_.flush();
    stream_.close();
    if (!stream_) {
        throw Failure(path_, errno != 0 ? errno : EIO);
    }
    if (!direct_ && std::rename(tempPath_.c_str(), target_.c_str()) != 0) {
        throw Failure(path_, errno);
    }
    committed_ = true;
}

}  // namespace orvanta::cli
