// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

namespace orvanta::app {

// The outside converter that turns a screenshot BMP into a PNG with the
// window's grey made transparent, deleting the BMP when done. It is started
// with an argument list, never through a shell, so no file name can become
// a command.
namespace ImageConverter {

inline constexpr const char* Program = "nconvert";

QStringList Arguments(const QString& bmpPath);
// True when the converter could be started; it runs on its own.
bool Start(const QString& bmpPath);
// The PNG it writes beside the BMP.
QString PngPath(const QString& bmpPath);

}  // namespace ImageConverter

}  // namespace orvanta::app
