// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/SatelliteChoiceStore.h"

#include <fstream>
#include <string>
#include <system_error>

namespace orvanta::app {

std::optional<std::filesystem::path> SatelliteChoiceStore::Load() const {
    std::ifstream in(file_, std::ios::binary);
    std::string path;
    // Only the first line counts. A missing file and an empty first line both give none, as for
    // the built-in beacon; the path is not checked for existence here.
    if (!in || !std::getline(in, path) || path.empty()) {
        return std::nullopt;
    }
    return std::filesystem::path(path);
}

void SatelliteChoiceStore::Save(const std::optional<std::filesystem::path>& definition) const {
    std::error_code failed;
    if (!definition) {
        // The built-in beacon is remembered by having no file; a file already missing is no error.
        std::filesystem::remove(file_, failed);
        return;
    }
    std::filesystem::create_directories(file_.parent_path(), failed);
    std::ofstream(file_, std::ios::binary | std::ios::trunc) << definition->native() << '\n';
}

}  // namespace orvanta::app
