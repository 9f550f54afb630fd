// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QStringList>

namespace orvanta::app {

// The rules of a file selection: the reading order and the size limit of
// the open dialog's result.
namespace FileSelection {

inline constexpr int ResultLimit = 2048;

// The core's reading order: by full path, ignoring case.
QStringList ReadingOrder(QStringList paths);

// Characters the dialog's result takes: for one file its full path; for
// several the folder, then each name, NUL-separated; with the closing
// NUL (two after several names).
int ResultLength(const QStringList& paths);
inline bool Fits(const QStringList& paths) {
    return ResultLength(paths) <= ResultLimit;
}

// The names typed into the open dialog's file-name field: several names
// each in double quotes, as the field shows a selection of several files;
// otherwise the whole text, trimmed, as one name (blanks inside it kept).
QStringList TypedNames(const QString& text);
// The field's text for the names selected: one name as it is, several
// each quoted.
QString NamesText(const QStringList& names);

}  // namespace FileSelection

}  // namespace orvanta::app
