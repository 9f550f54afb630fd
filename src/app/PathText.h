// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>
#include <QUrl>
#include <string>
#include <string_view>
#include <vector>

#include "model/FileError.h"

namespace orvanta::app {

// File names on Linux are bytes, and an old archive may hold names written
// in Latin-1 or another single-byte code page. The window carries paths as
// text, so every byte that is not part of valid UTF-8 is kept as the lone
// surrogate U+DC80 to U+DCFF (byte 0x80 to 0xFF) and turned back into that
// very byte on the way to the file system. The mapping loses nothing, so
// such a file can be opened and its exports written beside it.
namespace PathText {

// Valid UTF-8 decodes as usual; every other byte becomes its escape.
QString FromBytes(std::string_view bytes);
// The exact bytes again; text that holds no escapes is written as UTF-8.
std::string ToBytes(const QString& text);
std::vector<std::string> ToBytes(const QStringList& texts);
// For the operator's eyes: each escaped byte shown as U+FFFD.
QString Readable(const QString& text);
// The same for a path or text the core gives as bytes.
QString ReadableBytes(std::string_view bytes);
// "PATH: reason", as the status line and the message box say a failure.
QString FailureText(const FileError& failure);
// The last component of a path, after its last "/".
QString FileName(const QString& path);
// The arguments as given, without the lossy decoding of the locale.
QStringList FromArguments(int argc, const char* const* argv);
// An absolute, clean path of the file system's spelling.
QString Absolute(const QString& path);
// The local file a dropped URL names, its percent escapes read as bytes.
QString FromLocalUrl(const QUrl& url);
// The local files a drop names; none when anything else is in it, as such a
// drop is not a set of logs.
QStringList LocalFiles(const QList<QUrl>& urls);

}  // namespace PathText

}  // namespace orvanta::app
