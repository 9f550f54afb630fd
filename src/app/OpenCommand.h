// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>

#include "app/FileReading.h"
#include "app/LogFileChooser.h"
#include "app/MessagePresenter.h"
#include "app/OpenCommandView.h"
#include "app/OpenSession.h"
#include "formats/ReadingSummary.h"

namespace orvanta::app {

// "Open Kissfile": clears the last results, lets the operator choose log
// files and reads them in sorted order into one record table, bringing the
// window up to date after each file. Both windows open through it, each
// into its own session.
class OpenCommand {
  public:
    static const QString TooManyFilesMessage;

    // What an open found in all its files, and how many beacons did not fit
    // into the record table.
    static QString SummaryText(const ReadingSummary& summary, std::int64_t leftOut);

    OpenCommand(OpenSession& session, LogFileChooser& chooser, MessagePresenter& messages,
                OpenCommandView& view)
        : session_(session), chooser_(chooser), messages_(messages), view_(view) {}

    // With the dialog; a cancelled dialog changes nothing.
    void Run();
    // Without the dialog, for files named on the command line or dropped.
    void Open(const QStringList& paths);

    bool Running() const { return running_; }
    // Ends the file being read, keeping what was read, and reads no further file.
    void Cancel();
    // The same, when the program ends.
    void Stop() { Cancel(); }

  private:
    // What an open read, for the status line at its end.
    struct Outcome {
        ReadingSummary Summary;
        QStringList NotRead;
        QString CancelledIn;
        int FilesRead = 0;
    };

    void Execute(const QStringList& chosen);
    bool Select(const QStringList& chosen);
    void ReadSelection();
    void ReadOne(const QString& path, int index, int count, Outcome& outcome);
    QString StatusAtEnd(const QStringList& files, const Outcome& outcome) const;

    OpenSession& session_;
    LogFileChooser& chooser_;
    MessagePresenter& messages_;
    OpenCommandView& view_;
    bool running_ = false;
    bool cancelled_ = false;
    FileReading* reading_ = nullptr;  // the file being read, if any
};

}  // namespace orvanta::app
