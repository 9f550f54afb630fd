// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/submit/SpoolFile.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>

#include "model/Error.h"
#include "model/FileError.h"
#include "settings/AtomicOutputFile.h"
#include "settings/ReadableFile.h"
#include "settings/SmallFile.h"

namespace orvanta::cli {

SpoolFile::SpoolFile(const std::filesystem::path& folder, bool readOnly, WallClock now)
    : file_(folder / FileName), now_(std::move(now)) {
    if (!readOnly) {
        std::error_code ec;
        std::filesystem::create_directories(folder, ec);
        if (ec) {
            throw FileError(folder.string(), ec.message());
        }
        Lock(folder);
    }
    Load();
}

SpoolFile::~SpoolFile() {
    if (lockFd_ >= 0) {
        ::close(lockFd_);
    }
}

void SpoolFile::Lock(const std::filesystem::path& folder) {
    const std::filesystem::path lock = folder / (std::string(FileName) + ".lock");
    lockFd_ = ::open(lock.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (lockFd_ < 0) {
        throw FileError(lock.string(), std::strerror(errno));
    }
    if (::flock(lockFd_, LOCK_EX | LOCK_NB) != 0) {
        const int error = errno;
        ::close(lockFd_);
        lockFd_ = -1;
        throw FileError(file_.string(), error == EWOULDBLOCK
                                            ? "in use by another orvanta-decode run"
                                            : std::strerror(error));
    }
}

std::int64_t SpoolFile::SystemNowMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

void SpoolFile::Load() {
    std::string text;
    try {
        text = SmallFile::Read(file_, MaxBytes);
    } catch (const FileMissing&) {
        return;  // nothing submitted yet
    }
    const std::int64_t now = now_();
    try {
        spool_ = SubmitSpool::Parse(text, now);
    } catch (const Error& e) {
        throw FileError(file_.string(), "not a spool of submitted frames: " + e.Reason());
    }
    spool_.Forget(now - KeptMs);
    spoolBytes_ = spool_.Text().size();
    journalBytes_ = text.size() > spoolBytes_ ? text.size() - spoolBytes_ : 0;
    // A line cut short, or a spool of the first version: appending would
    // not read back.
    rewriteNext_ =
        text.back() != '\n' || !text.starts_with(std::string(SubmitSpool::Heading) + '\n');
}

// Appending costs the change alone, however many frames are remembered;
// writing whole when the journal has outgrown the spool keeps the file
// within twice the spool and the writing within a few times the changes.
void SpoolFile::Save() {
    const std::string lines = spool_.TakeJournal();
    if (lines.empty() && !rewriteNext_) {
        return;
    }
    if (rewriteNext_ || journalBytes_ + lines.size() > spoolBytes_) {
        Rewrite();
        return;
    }
    try {
        Append(lines);
    } catch (const FileError&) {
        rewriteNext_ = true;  // part of the lines may be on the disk
        throw;
    }
    journalBytes_ += lines.size();
}

void SpoolFile::Append(const std::string& lines) {
    const int fd = ::open(file_.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC);
    if (fd < 0) {
        throw FileError(file_.string(), std::strerror(errno));
    }
    std::size_t written = 0;
    while (written < lines.size()) {
        const ssize_t n = ::write(fd, lines.data() + written, lines.size() - written);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            const int error = n < 0 ? errno : EIO;
            ::close(fd);
            throw FileError(file_.string(), std::strerror(error));
        }
        written += static_cast<std::size_t>(n);
    }
    const int synced = ::fdatasync(fd);
    const int error = errno;
    ::close(fd);
    if (synced != 0) {
        throw FileError(file_.string(), std::strerror(error));
    }
}

// Frames accepted a month ago leave the file here, in a long live run too.
void SpoolFile::Rewrite() {
    spool_.Forget(now_() - KeptMs);
    const std::string text = spool_.Text();
    AtomicOutputFile out(file_.string());
    out.Stream() << text;
    out.Commit();
    spoolBytes_ = text.size();
    journalBytes_ = 0;
    rewriteNext_ = false;
}

}  // namespace orvanta::cli
