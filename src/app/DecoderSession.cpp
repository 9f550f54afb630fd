// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/DecoderSession.h"

#include <QFile>

namespace orvanta::app {

ReadingReport DecoderSession::Read(const QString& path) {
    return reader_.ReadFile(std::filesystem::path(QFile::encodeName(path).toStdString()));
}

}  // namespace orvanta::app
