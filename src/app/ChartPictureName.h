// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <optional>

#include "app/ChartPictureFormat.h"

namespace orvanta::app {

// How a chart picture's file name and its format go together: the name's
// suffix decides, so that the file always holds what its name says.
namespace ChartPictureName {

// ".png" or ".svg".
QString Suffix(ChartPictureFormat format);
// ".png" or ".svg" in any case; nothing for any other name.
std::optional<ChartPictureFormat> FormatOf(const QString& path);
// A name without either suffix gets the one of the format chosen beside it.
QString Completed(const QString& path, ChartPictureFormat chosen);
// Offered when asking: beside the log read last and named after it,
// without a suffix.
QString Suggested(const QString& logPath);

}  // namespace ChartPictureName

}  // namespace orvanta::app
