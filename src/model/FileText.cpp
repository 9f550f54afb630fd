// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/FileText.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>
#include <system_error>

#include "model/FileError.h"

namespace orvanta {

std::string FileText::Read(const std::filesystem::path& path) {
    std::error_code ec;
    // With an error_code, a failed check does not throw; it counts as "not a directory", and the
    // open below reports the real reason.
    if (std::filesystem::is_directory(path, ec)) {
        throw FileError(path.string(), std::strerror(EISDIR));
    }
    // Cleared so that a stale errno from earlier calls is not reported; a failure that sets none
    // is reported as ENOENT.
    errno = 0;
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        throw FileError(path.string(), std::strerror(errno != 0 ? errno : ENOENT));
    }
    std::ostringstream text;
    text << in.rdbuf();
    // bad() marks a read that failed partway; it is reported as EIO.
    if (in.bad()) {
        throw FileError(path.string(), std::strerror(EIO));
    }
    return std::move(text).str();
}

}  // namespace orvanta
