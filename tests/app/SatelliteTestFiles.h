// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "definition/DefinitionReader.h"

namespace orvanta::test {

// The definition interpreter's test definitions and their frames.
inline std::string TestDefinitionPath(const std::string& name) {
    return std::string(ORVANTA_SOURCE_DIR) + "/tests/definition/ksy/" + name + ".ksy";
}

inline std::string TestFramesPath(const std::string& name) {
    return std::string(ORVANTA_SOURCE_DIR) + "/tests/definition/frames/" + name + ".hex";
}

inline definition::Definition TestDefinition(const std::string& name) {
    return definition::ReadDefinitionFile(TestDefinitionPath(name));
}

// The frames of a test definition's hex file, one per line.
inline std::vector<std::vector<std::uint8_t>> TestFrames(const std::string& name) {
    std::ifstream in(TestFramesPath(name));
    std::vector<std::vector<std::uint8_t>> frames;
    for (std::string line; std::getline(in, line);) {
        std::vector<std::uint8_t> frame;
        for (std::size_t i = 0; i + 1 < line.size(); i += 2) {
            frame.push_back(static_cast<std::uint8_t>(std::stoi(line.substr(i, 2), nullptr, 16)));
        }
        if (!frame.empty()) {
            frames.push_back(std::move(frame));
        }
    }
    return frames;
}

// The index of the field named `name`; -1 when there is none.
inline int FieldIndex(const definition::Definition& satellite, const std::string& name) {
    for (std::size_t i = 0; i < satellite.channels.size(); ++i) {
        if (satellite.channels[i].name == name) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

}  // namespace orvanta::test
