// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

#include "model/FileError.h"

namespace orvanta::definition {

// A definition that cannot be used: the file, where in it (line, column and
// the key's path) and why. Features this program does not interpret are
// refused with it when the definition is read, never half-decoded later.
class DefinitionError : public FileError {
  public:
    DefinitionError(const std::string& file, int line, int column, const std::string& key,
                    const std::string& reason)
        : FileError(file, Place(line, column, key) + reason) {}

  private:
    static std::string Place(int line, int column, const std::string& key) {
        std::string place;
        if (line > 0) {
            place = "line " + std::to_string(line) + ", column " + std::to_string(column);
        }
        if (!key.empty()) {
            place += (place.empty() ? "" : " ") + std::string("(") + key + ")";
        }
        return place.empty() ? place : place + ": ";
    }
};

}  // namespace orvanta::definition
