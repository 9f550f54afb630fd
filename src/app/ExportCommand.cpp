// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/ExportCommand.h"

#include <QBuffer>
#include <sstream>

#include "app/AtomicFile.h"
#include "app/ImageConverter.h"
#include "app/PathText.h"
#include "export/CsvWriter.h"
#include "export/OutputNames.h"
#include "export/TlmReport.h"
#include "model/LogGuard.h"

namespace orvanta::app {

namespace {

// Paths go to the core as the file system spells them, byte for byte.
std::string Local8Bit(const QString& path) {
    return PathText::ToBytes(path);
}
QString FromLocal8Bit(const std::string& path) {
    return PathText::FromBytes(path);
}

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

const QString ExportCommand::NoInputFile = QStringLiteral("no input file");
const QString ExportCommand::NothingToWrite =
    QStringLiteral("nothing to write: no beacon is loaded");

// The same file as the log read last, by identity, not by spelling.
bool ExportCommand::IsTheLog(const QString& path) const {
    return LogGuard({Local8Bit(session_.CurrentInputFile())}).Guards(Local8Bit(path));
}

bool ExportCommand::HasInputFile() {
    if (session_.CurrentInputFile().isEmpty()) {
        view_.ShowStatus(NoInputFile);
        return false;
    }
    return true;
}

void ExportCommand::ReportFailure(const FileError& failure) {
    const QString text = PathText::Readable(FromLocal8Bit(failure.Path())) + QStringLiteral(": ") +
                         QString::fromStdString(failure.Reason());
    view_.ShowStatus(text);
    messages_.Show(text, view_.Title(), MessagePresenter::Icon::Warning);
}

QByteArray ExportCommand::ReportContent() const {
    std::ostringstream report;
    TlmReport::WriteTlmReport(report, view_.ScreenEntries());
    return QByteArray::fromStdString(report.str());
}

QByteArray ExportCommand::CsvContent() const {
    std::ostringstream csv;
    CsvWriter writer(csv, view_.DecimalSeparator());
    writer.WriteTable(session_.Table());
    writer.Flush();
    return QByteArray::fromStdString(csv.str());
}

void ExportCommand::WriteTlmFile() {
    WriteBesideLog(&OutputNames::ReportPath, [this] { return ReportContent(); });
}

void ExportCommand::WriteCsvFile() {
    WriteBesideLog(&OutputNames::CsvPath, [this] { return CsvContent(); });
}

// A report or CSV file beside the log: named from it, written whole or not at all.
void ExportCommand::WriteBesideLog(std::string (*name)(std::string_view),
                                   const std::function<QByteArray()>& content) {
    if (!HasInputFile()) {
        return;
    }
    // An empty file would replace a good earlier export.
    if (session_.Table().RecordCount() == 0) {
        view_.ShowStatus(NothingToWrite);
        return;
    }
    try {
        const QString path = FromLocal8Bit(name(Local8Bit(session_.CurrentInputFile())));
        if (IsTheLog(path)) {
            throw FileError(Local8Bit(path),
                            "this is the log being exported; it is never overwritten");
        }
        AtomicFile::Write(Local8Bit(path), content());
        view_.ShowStatus(PathText::Readable(path) + QStringLiteral(" has been written"));
    } catch (const FileError& failure) {
        ReportFailure(failure);
    }
}

void ExportCommand::SaveScreenshot() {
    if (!HasInputFile()) {
        return;
    }
    QString path;
    try {
        path = FromLocal8Bit(
            OutputNames::PicturePath(config_.ImageFolder, Local8Bit(session_.CurrentInputFile())));
    } catch (const FileError& failure) {
        ReportFailure(failure);
        return;
    }
    // The picture and the converter's PNG are never the log itself, however
    // the image folder spells its path.
    for (const QString& output : {path, ImageConverter::PngPath(path)}) {
        if (IsTheLog(output)) {
            ReportFailure(FileError(Local8Bit(output),
                                    "this is the log being shown; it is never overwritten"));
            return;
        }
    }
    SavePicture(path, view_.GrabPicture());
}

void ExportCommand::SavePicture(const QString& path, const QImage& picture) {
    try {
        AtomicFile::Write(Local8Bit(path), BmpBytes(picture, Local8Bit(path)));
    } catch (const FileError& failure) {
        ReportFailure(failure);
        return;
    }
    view_.ShowStatus(PathText::Readable(path) + QStringLiteral(" saved"));
    if (ImageConverter::Start(path)) {
        view_.ShowStatus(PathText::Readable(ImageConverter::PngPath(path)) +
                         QStringLiteral(" converted and saved"));
    } else {
        messages_.Show(QStringLiteral("nconvert.exe not found"), QStringLiteral("Error"),
                       MessagePresenter::Icon::Information);
    }
}

}  // namespace orvanta::app
