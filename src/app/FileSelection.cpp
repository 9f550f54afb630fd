// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/FileSelection.h"

#include <QFileInfo>

namespace orvanta::app {

QStringList FileSelection::ReadingOrder(QStringList paths) {
    std::stable_sort(paths.begin(), paths.end(), [](const QString& a, const QString& b) {
        return a.compare(b, Qt::CaseInsensitive) < 0;
    });
    return paths;
}

int FileSelection::ResultLength(const QStringList& paths) {
    if (paths.isEmpty()) {
        return 0;
    }
    if (paths.size() == 1) {
        return static_cast<int>(paths.front().size()) + 1;
    }
    qsizetype length = QFileInfo(paths.front()).path().size();
    for (const QString& p : paths) {
        length += 1 + QFileInfo(p).fileName().size();
    }
    return static_cast<int>(length) + 2;
}

}  // namespace orvanta::app
