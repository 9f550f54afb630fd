// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "model/FileError.h"

namespace orvanta {

// A log that could not be read.
class ReadError : public FileError {
  public:
    using FileError::FileError;
};

}  // namespace orvanta
