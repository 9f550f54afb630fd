// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "model/FileError.h"

namespace orvanta {

// An export that cannot be made.
class ExportError : public FileError {
  public:
    using FileError::FileError;
};

}  // namespace orvanta
