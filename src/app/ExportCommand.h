// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <string>
#include <string_view>

#include "app/ExportCommandView.h"
#include "app/ExportFileChooser.h"
#include "app/MessagePresenter.h"
#include "model/FileError.h"

namespace orvanta::app {

// "Write TLM File" and "Write CSV File", in either window: files named after
// the log read last, written beside it whole or not at all, and never onto
// a log the window shows or records to. The usual name replaces only the
// program's own earlier export; anything else there is replaced only once
// the operator has chosen it, asked through the chooser.
class ExportCommand {
  public:
    static const QString NoInputFile;
    static const QString NothingToWrite;
    // What a file that is one of the logs shown is told when asked to be written.
    static const char* const ALogShown;

    ExportCommand(ExportFileChooser& chooser, MessagePresenter& messages, ExportCommandView& view)
        : chooser_(&chooser), messages_(messages), view_(view) {}

    void WriteTlmFile();
    void WriteCsvFile();
    void SetChooser(ExportFileChooser& chooser) { chooser_ = &chooser; }

  private:
    bool CanWrite();
    void WriteBesideLog(std::string (*name)(std::string_view), ExportKind kind,
                        const ExportText& text);

    ExportFileChooser* chooser_;
    MessagePresenter& messages_;
    ExportCommandView& view_;
};

}  // namespace orvanta::app
