// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <sys/types.h>

namespace orvanta::cli {

// A file as the system knows it, whatever name reached it.
struct FileIdentity {
    dev_t Device;
    ino_t Inode;
    bool operator==(const FileIdentity&) const = default;
};

}  // namespace orvanta::cli
