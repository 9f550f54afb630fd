// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <filesystem>
#include <string>

#include "definition/Definition.h"
#include "model/FileError.h"

namespace orvanta::definition {

// A definition that cannot be used: the file, where in it (line, column and
// the key's path) and why. Features this program does not interpret are
// refused here, at load, never half-decoded later.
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

// Reads and checks a Kaitai Struct definition (.ksy), binding every name.
Definition ReadDefinitionFile(const std::filesystem::path& path);
// The same from text; `file` names it in errors.
Definition ReadDefinitionText(const std::string& text, const std::string& file);

}  // namespace orvanta::definition
