// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/AtomicFile.h"

#include <QFileInfo>
#include <QSaveFile>

#include "model/FileError.h"

namespace orvanta::app {

void AtomicFile::Write(const QString& path, const QByteArray& content) {
    const QFileInfo existing(path);
    if (existing.exists() && !(existing.permissions() & QFileDevice::WriteOwner)) {
        throw FileError(path.toStdString(), "the file is read-only");
    }
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size() ||
        !file.commit()) {
        throw FileError(path.toStdString(), file.errorString().toStdString());
    }
}

}  // namespace orvanta::app
