// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include "app/ChartFileChooser.h"
#include "app/ChartSaveView.h"
#include "app/DecoderSession.h"
#include "app/MessagePresenter.h"
#include "model/FileError.h"

namespace orvanta::app {

// "Save chart as…": the chart as shown, as PNG or SVG by the chosen name,
// written whole or not at all and never onto a log.
class ChartSaveCommand {
  public:
    ChartSaveCommand(const DecoderSession& session, ChartFileChooser& chooser,
                     MessagePresenter& messages, ChartSaveView& view)
        : session_(session), chooser_(&chooser), messages_(messages), view_(view) {}

    void Run();
    void SetChooser(ChartFileChooser& chooser) { chooser_ = &chooser; }

  private:
    void Save(const QString& path);
    void ReportFailure(const FileError& failure);

    const DecoderSession& session_;
    ChartFileChooser* chooser_;
    MessagePresenter& messages_;
    ChartSaveView& view_;
};

}  // namespace orvanta::app
