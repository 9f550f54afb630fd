// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QTemporaryDir>
#include <filesystem>
#include <system_error>

#include "app/PathText.h"

namespace orvanta::test {

// A temporary folder removed by the names' bytes: Qt's own removal cannot
// name files that are not UTF-8 and would leave them behind.
class ScratchDir : public QTemporaryDir {
  public:
    ScratchDir() = default;
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;
    ~ScratchDir() {
        std::error_code ignored;
        std::filesystem::remove_all(app::PathText::ToBytes(path()), ignored);
    }
};

}  // namespace orvanta::test
