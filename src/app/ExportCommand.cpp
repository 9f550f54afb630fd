// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/ExportCommand.h"

#include "app/AtomicFile.h"
#include "app/ExportDestination.h"
#include "app/PathText.h"
#include "export/OutputNames.h"

namespace orvanta::app {

const QString ExportCommand::NoInputFile = QStringLiteral("no input file");
const char* const ExportCommand::ALogShown = "this is a log being shown; it is never overwritten";
const QString ExportCommand::NothingToWrite =
    QStringLiteral("nothing to write: no beacon is loaded");

// The report is named through OutputNames::ReportPath; the CSV command differs only in its name
// function, kind and text.
void ExportCommand::WriteTlmFile() {
    if (CanWrite()) {
        WriteBesideLog(&OutputNames::ReportPath, ExportKind::Report, view_.Report());
    }
}

void ExportCommand::WriteCsvFile() {
    if (CanWrite()) {
        WriteBesideLog(&OutputNames::CsvPath, ExportKind::Csv, view_.Csv());
    }
}

// A missing input file is said first; with a file named, an empty table is still refused, as it
// would replace an earlier export.
bool ExportCommand::CanWrite() {
    if (view_.NamedAfter().isEmpty()) {
        view_.ShowStatus(NoInputFile);
        return false;
    }
    if (!view_.HasBeacons()) {
        view_.ShowStatus(NothingToWrite);
        return false;
    }
    return true;
}

// Said in the status line and in a message, once.
void ExportCommand::WriteBesideLog(std::string (*name)(std::string_view), ExportKind kind,
                                   const ExportText& text) {
    try {
        // ExportDestination takes the usual name unless it is a log shown or holds a file this
        // program did not write; then it asks the chooser.
        const std::optional<std::string> path =
            ExportDestination(view_.Logs(), *chooser_)
                .Choose(name(PathText::ToBytes(view_.NamedAfter())), kind, text.IsOwn);
        if (!path) {
            view_.ShowStatus(ExportDestination::Cancelled);
            return;
        }
        // A FileError from choosing or writing reaches the catch below, so the failure shows in
        // the status line and in a message.
        AtomicFile::Write(*path, text.Content);
        view_.ShowStatus(PathText::ReadableBytes(*path) + QStringLiteral(" has been written"));
    } catch (const FileError& failure) {
        view_.ReportFailure(failure, messages_);
    }
}

}  // namespace orvanta::app
