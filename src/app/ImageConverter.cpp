// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/ImageConverter.h"

#include <QProcess>

namespace orvanta::app {

QStringList ImageConverter::Arguments(const QString& bmpPath) {
    return {QStringLiteral("-out"),
            QStringLiteral("png"),
            QStringLiteral("-transpcolor"),
            QStringLiteral("240"),
            QStringLiteral("240"),
            QStringLiteral("240"),
            QStringLiteral("-colors"),
            QStringLiteral("256"),
            QStringLiteral("-quiet"),
            QStringLiteral("-D"),
            bmpPath};
}

bool ImageConverter::Start(const QString& bmpPath) {
    return QProcess::startDetached(QString::fromLatin1(Program), Arguments(bmpPath));
}

QString ImageConverter::PngPath(const QString& bmpPath) {
    QString png = bmpPath;
    png.chop(4);  // the picture's name always ends in ".bmp"
    return png + QStringLiteral(".png");
}

}  // namespace orvanta::app
