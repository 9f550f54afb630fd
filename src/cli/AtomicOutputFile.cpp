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
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

}  // namespace

AtomicOutputFile::AtomicOutputFile(std::string path) : path_(std::move(path)) {
    const std::filesystem::path target(path_);
    const std::string pattern =
        (target.parent_path() / ("." + target.filename().string() + ".tmp-XXXXXX")).string();
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    const int fd = ::mkstemp(name.data());
    if (fd < 0) {
        throw Failure(path_, errno);
    }
    ::fchmod(fd, NewFileMode());
    ::close(fd);
    tempPath_ = name.data();
    stream_.open(tempPath_, std::ios::binary | std::ios::trunc);
    if (!stream_) {
        const int error = errno;
        std::remove(tempPath_.c_str());
        throw Failure(path_, error != 0 ? error : EIO);
    }
}

AtomicOutputFile::~AtomicOutputFile() {
    if (!committed_) {
        stream_.close();
        std::remove(tempPath_.c_str());
    }
}

void AtomicOutputFile::Commit() {
    errno = 0;
    stream_.flush();
    stream_.close();
    if (!stream_) {
        throw Failure(path_, errno != 0 ? errno : EIO);
    }
    if (std::rename(tempPath_.c_str(), path_.c_str()) != 0) {
        throw Failure(path_, errno);
    }
    committed_ = true;
}

}  // namespace orvanta::cli
