// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>
#include <string>
#include <string_view>

#include "app/DecoderSession.h"
#include "app/ExportCommandView.h"
#include "app/MessagePresenter.h"
#include "model/FileError.h"
#include "settings/Configuration.h"

namespace orvanta::app {

// "Write TLM File", "Write CSV File" and the screenshot: files named after
// the log read last, written whole or not at all, and never onto a log the
// window shows or records to. The report and the CSV file replace only the
// program's own earlier export unless the operator chose the name.
class ExportCommand {
  public:
    static const QString NoInputFile;
    static const QString NothingToWrite;

    ExportCommand(const DecoderSession& session, const Configuration& config,
                  MessagePresenter& messages, ExportCommandView& view)
        : session_(session), config_(config), messages_(messages), view_(view) {}

    void WriteTlmFile();
    void WriteCsvFile();
    void SaveScreenshot();

    // What a file that is one of the logs shown is told when asked to be written.
    static const char* const ALogShown;

    // Whether `path` is one of the logs the view shows or records to.
    bool IsALog(const QString& path) const;

  private:
    bool HasInputFile();
    bool HasBeacons();
    void ReportFailure(const FileError& failure);
    QByteArray ReportContent() const;
    QByteArray CsvContent() const;
    void WriteBesideLog(std::string (*name)(std::string_view), ExportKind kind, int headingLines,
                        const QByteArray& content);
    void SavePicture(const QString& path, const QImage& picture);

    const DecoderSession& session_;
    const Configuration& config_;
    MessagePresenter& messages_;
    ExportCommandView& view_;
};

}  // namespace orvanta::app
