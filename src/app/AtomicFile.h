// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <string>

namespace orvanta::app {

// Writes a file the window makes (report, CSV, picture): whole or not at
// all, so a failed write leaves an earlier file intact. The content goes to
// a temporary file beside it, which is synced and renamed into place.
namespace AtomicFile {

// `path` as the file system spells it. Throws FileError with the path
// and the system's reason. A file whose owner may not write it is left
// alone, even for root.
void Write(const std::string& path, const QByteArray& content);

}  // namespace AtomicFile

}  // namespace orvanta::app
