// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <filesystem>
#include <optional>

namespace orvanta::app {

// "Satellite → Open definition…": asks for a definition file (.ksy).
class DefinitionChooser {
  public:
    virtual ~DefinitionChooser() = default;
    // The chosen file, or nothing when the operator cancelled.
    virtual std::optional<std::filesystem::path> Choose() = 0;
};

}  // namespace orvanta::app
