// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QTemporaryDir>
#include <fstream>

#include "SampleLogGenerator.h"

namespace orvanta::bench {

// The window benchmarks' log: `beacons` generated beacons in "pass.kss" in
// `dir`, the same every run.
inline QString WriteSampleLog(const QTemporaryDir& dir, int beacons) {
    const QString log = dir.filePath(QStringLiteral("pass.kss"));
    const auto bytes = tools::SampleLogGenerator(42).Generate(beacons);
    std::ofstream(log.toStdString(), std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
    return log;
}

}  // namespace orvanta::bench
