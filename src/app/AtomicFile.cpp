// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <vector>

#include "model/FileError.h"

namespace orvanta::app {

namespace {

FileError Failure(const std::string& path, int error) {
    return FileError(path, std::strerror(error));
}

// What a plain creation would give under the user's umask.
mode_t NewFileMode() {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

// Closes and removes the temporary file unless it was renamed into place.
class Temporary {
  public:
    Temporary(const std::string& target, mode_t mode, const std::string& given) {
        const std::filesystem::path t(target);
        const std::string pattern =
            (t.parent_path() / ("." + t.filename().string() + ".tmp-XXXXXX")).string();
        name_.assign(pattern.begin(), pattern.end());
        name_.push_back('\0');
        fd_ = ::mkstemp(name_.data());
        if (fd_ < 0) {
            throw Failure(given, errno);
        }
        ::fchmod(fd_, mode);
    }
    ~Temporary() {
        if (fd_ >= 0) {
            ::close(fd_);
        }
        if (!renamed_) {
            ::unlink(name_.data());
        }
    }
    Temporary(const Temporary&) = delete;
    Temporary& operator=(const Temporary&) = delete;

    // Returns 0 or the system's error number.
    int WriteAll(const QByteArray& content) {
        const char* p = content.constData();
        auto left = static_cast<std::size_t>(content.size());
        while (left > 0) {
            const ssize_t n = ::write(fd_, p, left);
            if (n < 0) {
                if (errno == EINTR) {
                    continue;
                }
                return errno;
            }
            p += n;
            left -= static_cast<std::size_t>(n);
        }
        if (::fsync(fd_) != 0) {
            return errno;
        }
        const int fd = fd_;
        fd_ = -1;
        return ::close(fd) == 0 ? 0 : errno;
    }

    int RenameTo(const std::string& target) {
        if (::rename(name_.data(), target.c_str()) != 0) {
            return errno;
        }
        renamed_ = true;
        return 0;
    }

  private:
    std::vector<char> name_;
    int fd_ = -1;
    bool renamed_ = false;
};

// The rename is kept across a power loss only once the folder is synced.
void SyncFolder(const std::string& target) {
    std::string folder = std::filesystem::path(target).parent_path().string();
    if (folder.empty()) {
        folder = ".";
    }
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

}  // namespace

void AtomicFile::Write(const std::string& given, const QByteArray& content) {
    // A link is followed, as a plain write would: the file it names is replaced.
    std::string path = given;
    std::error_code ec;
    if (std::filesystem::is_symlink(given, ec)) {
        const auto target = std::filesystem::weakly_canonical(given, ec);
        if (!ec && !target.empty()) {
            path = target.string();
        }
    }
    struct stat existing {};
    mode_t mode = NewFileMode();
    if (::stat(path.c_str(), &existing) == 0) {
        if (S_ISDIR(existing.st_mode)) {
            throw Failure(given, EISDIR);
        }
        if (!(existing.st_mode & S_IWUSR)) {
            throw FileError(given, "the file is read-only");
        }
        mode = existing.st_mode & 07777;
    }
    Temporary file(path, mode, given);
    if (const int error = file.WriteAll(content); error != 0) {
        throw Failure(given, error);
    }
    if (const int error = file.RenameTo(path); error != 0) {
        throw Failure(given, error);
    }
    SyncFolder(path);
}

}  // namespace orvanta::app
