// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/ChartPictureName.h"

#include <QDir>
#include <QFileInfo>

namespace orvanta::app {

QString ChartPictureName::Suffix(ChartPictureFormat format) {
    return format == ChartPictureFormat::Svg ? QStringLiteral(".svg") : QStringLiteral(".png");
}

// Tries the PNG suffix, then the SVG one, ignoring case: "A.SVG" gives Svg, while "chart.jpg"
// gives nothing.
std::optional<ChartPictureFormat> ChartPictureName::FormatOf(const QString& path) {
    for (ChartPictureFormat format : {ChartPictureFormat::Png, ChartPictureFormat::Svg}) {
        if (path.endsWith(Suffix(format), Qt::CaseInsensitive)) {
            return format;
        }
    }
    return std::nullopt;
}

QString ChartPictureName::Completed(const QString& path, ChartPictureFormat chosen) {
    // An empty path stays empty instead of becoming ".png". A name with either suffix is kept even
    // against the chosen format: "x.svg" with Png chosen stays "x.svg".
    if (path.isEmpty() || FormatOf(path)) {
        return path;
    }
    return path + Suffix(chosen);
}

// Without a suffix, so that the format chosen in the dialog adds its own.
QString ChartPictureName::Suggested(const QString& logPath) {
    const QString name = QStringLiteral("chart");
    // With no log read yet, the bare name "chart" is offered, with no folder.
    if (logPath.isEmpty()) {
        return name;
    }
    const QFileInfo log(logPath);
    // completeBaseName drops only the last suffix, so "/logs/pass.a.kss" gives
    // "/logs/pass.a-chart".
    return log.dir().filePath(log.completeBaseName() + QStringLiteral("-") + name);
}

}  // namespace orvanta::app
