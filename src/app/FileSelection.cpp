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
    // Each path is turned into the bytes its name has on the system, and `names` keeps the same
    // positions as `paths`, so an index into one is an index into the other.
    std::vector<std::string> names;
    names.reserve(static_cast<std::size_t>(paths.size()));
    for (const QString& path : paths) {
        names.push_back(PathText::ToBytes(path));
    }
    QStringList ordered;
    // Positions gives indices into `names`, and each index picks the caller's own QString back out
    // of `paths`.
    for (const std::size_t i : orvanta::ReadingOrder::Positions(names)) {
        ordered.push_back(paths[static_cast<qsizetype>(i)]);
    }
    return ordered;
}

// One path "/a/b.kss" gives 8 + 1 = 9. For several, only the first path's folder is counted, then
// a separator and the file name for each: "/logs/a.kss" and "/logs/bb.kss" give 5 + (1 + 5) + (1 +
// 6) + 2 = 20.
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

QStringList FileSelection::TypedNames(const QString& text) {
    const QString trimmed = text.trimmed();
    if (!trimmed.startsWith(QLatin1Char('"'))) {
        return trimmed.isEmpty() ? QStringList() : QStringList{trimmed};
    }
    QStringList names;
    const QStringList parts = trimmed.split(QLatin1Char('"'));
    for (qsizetype i = 1; i < parts.size(); i += 2) {  // the odd parts stand inside quotes
        if (!parts[i].isEmpty()) {
            names << parts[i];
        }
    }
    return names;
}

// One name goes out unquoted, blanks and all, which TypedNames reads back as one name. An empty
// list gives an empty text.
QString FileSelection::NamesText(const QStringList& names) {
    if (names.size() == 1) {
        return names.front();
    }
    QStringList quoted;
    for (const QString& name : names) {
        quoted << QLatin1Char('"') + name + QLatin1Char('"');
    }
    return quoted.join(QLatin1Char(' '));
}

}  // namespace orvanta::app
