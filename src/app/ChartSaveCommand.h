// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include "app/ChartFileChooser.h"
#include "app/ChartSaveView.h"
#include "app/MessagePresenter.h"
#include "model/FileError.h"

namespace orvanta::app {

// "Save chart as…": the chart as shown, as PNG or SVG by the chosen name,
// written whole or not at all and never onto a log. Both windows save
// their charts through it: what it needs of a window is in ChartSaveView.
class ChartSaveCommand {
  public:
    ChartSaveCommand(ChartFileChooser& chooser, MessagePresenter& messages, ChartSaveView& view)
        : chooser_(&chooser), messages_(messages), view_(view) {}

    void Run();
    void SetChooser(ChartFileChooser& chooser) { chooser_ = &chooser; }

  private:
    void Save(const QString& path);

    ChartFileChooser* chooser_;
    MessagePresenter& messages_;
    ChartSaveView& view_;
};

}  // namespace orvanta::app
