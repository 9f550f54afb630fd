// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <vector>

namespace orvanta {

// Keeps every writer of the program from replacing a log it reads. Files are
// told apart by identity (device and inode), so no spelling, link, bind mount
// or descriptor of a log gets past it; "-" stands for standard input, judged
// by the file behind it. Only files that hold their data are guarded: writing
// to a terminal, a pipe or /dev/null replaces nothing.
class LogGuard {
  public:
    explicit LogGuard(const std::vector<std::string>& logs);

    // True when writing `output` would write into one of the logs.
    bool Guards(const std::string& output) const;

  private:
    struct Identity {
        unsigned long long Device;
        unsigned long long Inode;
        bool operator==(const Identity&) const = default;
    };

    std::vector<Identity> logs_;
};

}  // namespace orvanta
