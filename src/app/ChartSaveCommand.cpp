// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/ChartSaveCommand.h"

#include <string>

#include "app/AtomicFile.h"
#include "app/ChartPictureName.h"
#include "app/ExportCommand.h"
#include "app/PathText.h"
#include "model/LogGuard.h"

namespace orvanta::app {

void ChartSaveCommand::Run() {
    const std::optional<QString> chosen =
        chooser_->Choose(ChartPictureName::Suggested(view_.NamedAfter()));
    if (chosen && !chosen->isEmpty()) {
        Save(*chosen);
    }
}

// Paths go to the core as the file system spells them, byte for byte: a log
// named in an older encoding is still known as itself.
void ChartSaveCommand::Save(const QString& path) {
    const std::string local = PathText::ToBytes(path);
    try {
        const std::optional<ChartPictureFormat> format = ChartPictureName::FormatOf(path);
        if (!format) {
            throw FileError(local, "a chart is saved as .png or .svg");
        }
        // By identity: a link or another spelling of a log is that log.
        if (LogGuard(PathText::ToBytes(view_.Logs())).Guards(local)) {
            throw FileError(local, ExportCommand::ALogShown);
        }
        const QByteArray picture = view_.ChartPicture(*format);
        if (picture.isEmpty()) {
            throw FileError(local, "the chart could not be encoded as a picture");
        }
        AtomicFile::Write(local, picture);
    } catch (const FileError& failure) {
        view_.ReportFailure(failure, messages_);
        return;
    }
    view_.ShowStatus(PathText::Readable(path) + QStringLiteral(" saved"));
}

}  // namespace orvanta::app
