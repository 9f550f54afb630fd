// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>

#include "app/DecoderSession.h"
#include "app/LogFileChooser.h"
#include "app/MessagePresenter.h"
#include "app/OpenCommandView.h"
#include "kiss/ReadingSummary.h"

namespace orvanta::app {

// "Open Kissfile": clears the last results, lets the operator choose log
// files and reads them in sorted order into one record table, bringing the
// window up to date after each file.
class OpenCommand {
  public:
    static const QString TooManyFilesMessage;

    // What an open found in all its files, and how many beacons did not fit
    // into the record table.
    static QString SummaryText(const ReadingSummary& summary, std::int64_t leftOut);

    OpenCommand(DecoderSession& session, LogFileChooser& chooser, MessagePresenter& messages,
                OpenCommandView& view)
        : session_(session), chooser_(chooser), messages_(messages), view_(view) {}

    // With the dialog. A cancelled dialog reads the previous selection again.
    void Run();
    // Without the dialog, for files named on the command line or dropped.
    void Open(const QStringList& paths);

    bool Running() const { return running_; }
    // Ends an open in progress after the file being read.
    void Stop() { stopped_ = true; }

  private:
    void Execute(const std::optional<QStringList>& preset);
    bool Choose(const std::optional<QStringList>& preset);
    void ReadSelection();
    void ReadOne(const QString& path, ReadingSummary& summary);

    DecoderSession& session_;
    LogFileChooser& chooser_;
    MessagePresenter& messages_;
    OpenCommandView& view_;
    bool running_ = false;
    bool stopped_ = false;
};

}  // namespace orvanta::app
