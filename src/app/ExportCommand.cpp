// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/ExportCommand.h"

#include <QBuffer>
#include <filesystem>
#include <sstream>

#include "app/AtomicFile.h"
#include "app/ExportDestination.h"
#include "app/ImageConverter.h"
#include "app/PathText.h"
#include "export/CsvWriter.h"
#include "export/OutputNames.h"
#include "export/TlmReport.h"
#include "model/LogGuard.h"
#include "settings/ConfigurationReader.h"

namespace orvanta::app {

namespace {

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
const char* const ExportCommand::ALogShown = "this is a log being shown; it is never overwritten";
const QString ExportCommand::NothingToWrite =
    QStringLiteral("nothing to write: no beacon is loaded");

// By identity, not by spelling: a link or another spelling of a log is that log.
bool ExportCommand::IsALog(const QString& path) const {
    return LogGuard(PathText::ToBytes(view_.Logs())).Guards(PathText::ToBytes(path));
}

bool ExportCommand::HasInputFile() {
    if (session_.CurrentInputFile().isEmpty()) {
        view_.ShowStatus(NoInputFile);
        return false;
    }
    return true;
}

void ExportCommand::ReportFailure(const FileError& failure) {
    const QString text = PathText::FailureText(failure);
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

// The report begins with its title and rule, the CSV file with its header
// line: by those the program knows its own earlier export.
void ExportCommand::WriteTlmFile() {
    if (HasBeacons()) {
        WriteBesideLog(&OutputNames::ReportPath, ExportKind::Report, 2, ReportContent());
    }
}

void ExportCommand::WriteCsvFile() {
    if (HasBeacons()) {
        WriteBesideLog(&OutputNames::CsvPath, ExportKind::Csv, 1, CsvContent());
    }
}

// An empty file would replace a good earlier export.
bool ExportCommand::HasBeacons() {
    if (!HasInputFile()) {
        return false;
    }
    if (session_.Table().RecordCount() == 0) {
        view_.ShowStatus(NothingToWrite);
        return false;
    }
    return true;
}

// A report or CSV file beside the log: named from it, written whole or not at all.
void ExportCommand::WriteBesideLog(std::string (*name)(std::string_view), ExportKind kind,
                                   int headingLines, const QByteArray& content) {
    try {
        const std::optional<std::string> path =
            ExportDestination(view_.Logs(), view_)
                .Choose(name(PathText::ToBytes(session_.CurrentInputFile())), kind,
                        OwnExport::BeginningWith(OwnExport::Heading(
                            std::string_view(content.constData(),
                                             static_cast<std::size_t>(content.size())),
                            headingLines)));
        if (!path) {
            view_.ShowStatus(ExportDestination::Cancelled);
            return;
        }
        AtomicFile::Write(*path, content);
        view_.ShowStatus(PathText::ReadableBytes(*path) + QStringLiteral(" has been written"));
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
        path = PathText::FromBytes(OutputNames::PicturePath(
            config_.ImageFolder, PathText::ToBytes(session_.CurrentInputFile())));
    } catch (const FileError& failure) {
        ReportFailure(failure);
        return;
    }
    // The picture and the converter's PNG are never a log shown, however
    // the image folder spells its path.
    for (const QString& output : {path, ImageConverter::PngPath(path)}) {
        if (IsALog(output)) {
            ReportFailure(FileError(PathText::ToBytes(output), ExportCommand::ALogShown));
            return;
        }
    }
    SavePicture(path, view_.GrabPicture());
}

void ExportCommand::SavePicture(const QString& path, const QImage& picture) {
    try {
        ConfigurationReader::MakePicturesFolder(config_.Folders.Pictures, PathText::ToBytes(path));
        AtomicFile::Write(PathText::ToBytes(path), BmpBytes(picture, PathText::ToBytes(path)));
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
