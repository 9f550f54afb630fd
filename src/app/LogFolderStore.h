// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <filesystem>
#include <string>

namespace orvanta::app {

// Remembers the folder the operator last opened logs from, in `open-folder`
// of the user's configuration folder, so the open dialog starts there at
// the next start. The folder is kept as its bytes, whatever its encoding.
class LogFolderStore {
  public:
    explicit LogFolderStore(std::filesystem::path configFolder)
        : file_(configFolder.empty() ? std::filesystem::path()
                                     : std::move(configFolder) / "open-folder") {}

    // The folder remembered while it is still one; empty otherwise.
    std::string Load() const;
    // Failing to remember is not worth a message: the dialog still works.
    void Save(const std::string& folder) const;

  private:
    std::filesystem::path file_;
};

}  // namespace orvanta::app
