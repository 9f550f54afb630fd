// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/ScreenshotCommand.h"

#include <QBuffer>

#include "app/AtomicFile.h"
#include "app/ExportCommand.h"
#include "app/ImageConverter.h"
#include "app/PathText.h"
#include "export/OutputNames.h"
#include "model/LogGuard.h"
#include "settings/ConfigurationReader.h"

namespace orvanta::app {

namespace {

// The picture is encoded in memory first, so the file can be written whole afterwards. An encoding
// failure becomes a FileError naming the target path.
QByteArray BmpBytes(const QImage& image, const std::string& path) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, "BMP")) {
        throw FileError(path, "the picture could not be encoded as BMP");
    }
    return bytes;
}

}  // namespace

void ScreenshotCommand::Run() {
    // With no log to name the picture after, only a status is shown and nothing is written.
    if (view_.NamedAfter().isEmpty()) {
        view_.ShowStatus(ExportCommand::NoInputFile);
        return;
    }
    QString path;
    try {
        // The name is built as bytes from the image folder and the log's name, then turned back
        // into a QString.
        path = PathText::FromBytes(
            OutputNames::PicturePath(imageFolder_, PathText::ToBytes(view_.NamedAfter())));
        // The picture and the converter's PNG are never a log shown, however
        // the image folder spells its path: by identity, as a link or
        // another spelling of a log is that log.
        const LogGuard logs(PathText::ToBytes(view_.Logs()));
        // Both the BMP and the PNG the converter will make are checked before anything is grabbed
        // or written.
        for (const QString& output : {path, ImageConverter::PngPath(path)}) {
            if (logs.Guards(PathText::ToBytes(output))) {
                throw FileError(PathText::ToBytes(output), ExportCommand::ALogShown);
            }
        }
    } catch (const FileError& failure) {
        // Any path failure is reported, and the window is never grabbed.
        view_.ReportFailure(failure, messages_);
        return;
    }
    // The picture is grabbed only after every check has passed.
    Save(path, view_.GrabPicture());
}

void ScreenshotCommand::Save(const QString& path, const QImage& picture) {
    try {
        // The pictures folder is made before writing, so a first screenshot does not fail on a
        // missing folder.
        ConfigurationReader::MakePicturesFolder(picturesFolder_, PathText::ToBytes(path));
        AtomicFile::Write(PathText::ToBytes(path), BmpBytes(picture, PathText::ToBytes(path)));
    } catch (const FileError& failure) {
        view_.ReportFailure(failure, messages_);
        return;
    }
    // The BMP's success is shown first; the converter's outcome follows as a second status or as a
    // message.
    view_.ShowStatus(PathText::Readable(path) + QStringLiteral(" saved"));
    if (ImageConverter::Start(path)) {
        view_.ShowStatus(PathText::Readable(ImageConverter::PngPath(path)) +
                         QStringLiteral(" converted and saved"));
    } else {
        // A conversion that does not start leaves the BMP in place and only informs the operator.
        messages_.Show(QStringLiteral("nconvert.exe not found"), QStringLiteral("Error"),
                       MessagePresenter::Icon::Information);
    }
}

}  // namespace orvanta::app
