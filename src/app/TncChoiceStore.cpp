// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/TncChoiceStore.h"

#include <QDir>
#include <QSettings>

namespace orvanta::app {

namespace {
const QString kKey = QStringLiteral("tnc/last");
}

QString TncChoiceStore::FilePath() const {
    return QDir(folder_).filePath(QStringLiteral("live.ini"));
}

TncAddress TncChoiceStore::Load() const {
    // With no configuration folder, the default is used without touching the disk.
    if (folder_.isEmpty()) {
        return Default();
    }
    const QSettings settings(FilePath(), QSettings::IniFormat);
    const auto stored = TncAddress::Parse(settings.value(kKey).toString());
    // A missing or unreadable stored value falls back to the default.
    return stored ? *stored : Default();
}

void TncChoiceStore::Save(const TncAddress& address) const {
    // If the folder is empty or cannot be made, nothing is saved and no error is raised.
    if (folder_.isEmpty() || !QDir().mkpath(folder_)) {
        return;
    }
    QSettings settings(FilePath(), QSettings::IniFormat);
    settings.setValue(kKey, address.Url());
    // sync writes at once; its outcome is not checked.
    settings.sync();
}

}  // namespace orvanta::app
