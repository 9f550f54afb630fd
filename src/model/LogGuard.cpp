// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/LogGuard.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>

namespace orvanta {

namespace {

// Regular files and block devices hold what was read; streams do not.
bool HoldsData(const struct stat& s) {
    return S_ISREG(s.st_mode) || S_ISBLK(s.st_mode);
}

}  // namespace

LogGuard::LogGuard(const std::vector<std::string>& logs) {
    for (const std::string& log : logs) {
        struct stat s {};
        const int found = log == "-" ? ::fstat(STDIN_FILENO, &s) : ::stat(log.c_str(), &s);
        if (found == 0 && HoldsData(s)) {
            logs_.push_back({static_cast<unsigned long long>(s.st_dev),
                             static_cast<unsigned long long>(s.st_ino)});
        }
    }
}

bool LogGuard::Guards(const std::string& output) const {
    struct stat s {};
    if (::stat(output.c_str(), &s) != 0 || !HoldsData(s)) {
        return false;  // a file that does not exist yet cannot be a log
    }
    const Identity target{static_cast<unsigned long long>(s.st_dev),
                          static_cast<unsigned long long>(s.st_ino)};
    return std::find(logs_.begin(), logs_.end(), target) != logs_.end();
}

}  // namespace orvanta
