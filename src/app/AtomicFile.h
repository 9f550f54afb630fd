// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>

namespace orvanta::app {

// Writes a file the window makes (report, CSV): whole or not at all, so a
// failed write leaves an earlier file intact.
class AtomicFile {
  public:
    // Throws FileError with the path and the reason. A file whose owner may
    // not write it is left alone, even for root.
    static void Write(const QString& path, const QByteArray& content);
};

}  // namespace orvanta::app
