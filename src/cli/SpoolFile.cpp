// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/SpoolFile.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "model/Error.h"
#include "model/FileError.h"
#include "settings/AtomicOutputFile.h"
#include "settings/ReadableFile.h"
#include "settings/SmallFile.h"

namespace orvanta::cli {

// file_ is set first so that Lock can name the spool in its error. A read-only spool makes no
// folder and takes no lock, so a dry run can read a spool that another run holds.
SpoolFile::SpoolFile(const std::filesystem::path& folder, bool readOnly)
    : file_(folder / FileName) {
    if (!readOnly) {
        std::error_code ec;
        // create_directories treats an existing folder as success; only a real failure sets ec.
        std::filesystem::create_directories(folder, ec);
        if (ec) {
            throw FileError(folder.string(), ec.message());
        }
        // The lock is taken before Load, so the content read cannot be replaced by another run
        // while this one holds it.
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
    // The lock is on a separate file, because Save replaces the spool by renaming a new file into
    // place, and a lock held on the replaced spool file would no longer guard the name.
    lockFd_ = ::open(lock.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (lockFd_ < 0) {
        throw FileError(lock.string(), std::strerror(errno));
    }
    // LOCK_NB makes a second run fail at once with EWOULDBLOCK instead of waiting for the first
    // run to end.
    if (::flock(lockFd_, LOCK_EX | LOCK_NB) != 0) {
        // errno is saved before close, which may change it.
        const int error = errno;
        ::close(lockFd_);
        lockFd_ = -1;
        throw FileError(file_.string(), error == EWOULDBLOCK
                                            ? "in use by another orvanta-decode run"
                                            : std::strerror(error));
    }
}

void SpoolFile::Load() {
    std::string text;
    try {
        text = SmallFile::Read(file_, MaxBytes);
    } catch (const FileMissing&) {
        return;  // nothing submitted yet
    }
    try {
        spool_ = SubmitSpool::Parse(text);
    } catch (const Error& e) {
        // A parse failure is rethrown as a FileError naming the spool, with the parser's reason
        // appended.
        throw FileError(file_.string(), "not a spool of submitted frames: " + e.Reason());
    }
}

void SpoolFile::Save() {
    AtomicOutputFile out(file_.string());
    out.Stream() << spool_.Text();
    out.Commit();
}

}  // namespace orvanta::cli
