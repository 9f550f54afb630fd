// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <filesystem>
#include <optional>

namespace orvanta::app {

// Remembers the satellite chosen last: the definition's path in a file of
// the user's settings folder, or no file for the built-in beacon.
class SatelliteChoiceStore {
  public:
    explicit SatelliteChoiceStore(std::filesystem::path configFolder)
        : file_(std::move(configFolder) / "satellite") {}

    // The definition chosen last; none for the built-in beacon, or when
    // nothing was remembered.
    std::optional<std::filesystem::path> Load() const;
    // Failing to remember is not worth interrupting the operator for.
    void Save(const std::optional<std::filesystem::path>& definition) const;

  private:
    std::filesystem::path file_;
};

}  // namespace orvanta::app
