// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

#include "model/Error.h"

namespace orvanta {

// A file the program could not read or write, with the path and the reason,
// so that the window and the command line can name both.
class FileError : public Error {
  public:
    FileError(std::string path, const std::string& reason)
        : Error(path + ": " + reason, reason), path_(std::move(path)) {}

    const std::string& Path() const { return path_; }

  private:
    std::string path_;
};

}  // namespace orvanta
