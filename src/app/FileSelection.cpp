// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/FileSelection.h"

#include <QFileInfo>

#include <string>
#include <vector>

#include "app/PathText.h"
#include "model/ReadingOrder.h"

namespace orvanta::app {

// Sorted by the names' bytes as the system sees them, so the window reads in
// the same order as orvanta-decode; the given strings are returned.
QStringList FileSelection::ReadingOrder(QStringList paths) {
    std::vector<std::string> names;
    names.reserve(static_cast<std::size_t>(paths.size()));
    for (const QString& path : paths) {
        names.push_back(PathText::ToBytes(path));
    }
    QStringList ordered;
    for (const std::size_t i : orvanta::ReadingOrder::Positions(names)) {
        ordered.push_back(paths[static_cast<qsizetype>(i)]);
    }
    return ordered;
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
