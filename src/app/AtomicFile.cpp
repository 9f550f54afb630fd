// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/AtomicFile.h"

#include <sys/stat.h>

#include "model/FileError.h"
#include "settings/AtomicOutputFile.h"

namespace orvanta::app {

void AtomicFile::Write(const std::string& path, const QByteArray& content) {
    // Root may rename over any file: the owner's write bit is the window's
    // own rule for what it may replace. A link's file is the one asked.
    struct stat existing {};
    if (::stat(path.c_str(), &existing) == 0 && !S_ISDIR(existing.st_mode) &&
        !(existing.st_mode & S_IWUSR)) {
        throw FileError(path, "the file is read-only");
    }
    AtomicOutputFile file(path);
    file.Stream().write(content.constData(), content.size());
    file.Commit();
}

}  // namespace orvanta::app
