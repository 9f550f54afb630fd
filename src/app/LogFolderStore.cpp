// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/LogFolderStore.h"

#include <fstream>
#include <system_error>

namespace orvanta::app {

std::string LogFolderStore::Load() const {
    if (file_.empty()) {
        return {};
    }
    std::ifstream in(file_, std::ios::binary);
    std::string folder;
    std::error_code failed;
    if (!in || !std::getline(in, folder) || !std::filesystem::is_directory(folder, failed)) {
        return {};
    }
    return folder;
}

void LogFolderStore::Save(const std::string& folder) const {
    // A name with a line break cannot be read back as one line.
    if (file_.empty() || folder.empty() || folder.find('\n') != std::string::npos) {
        return;
    }
    std::error_code failed;
    std::filesystem::create_directories(file_.parent_path(), failed);
    std::ofstream(file_, std::ios::binary | std::ios::trunc) << folder << '\n';
}

}  // namespace orvanta::app
