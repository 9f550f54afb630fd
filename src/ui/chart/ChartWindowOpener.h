// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>

#include "app/ChartPictureFormat.h"

class QAction;
class QWidget;

namespace orvanta::ui {

class ChannelChart;
class ChartWindow;
class DialogChartFileChooser;

// Both windows' side of the chart's own window: the chart menu's entry and
// a double-click on the chart's title open it (one at most, brought to the
// front when asked again), and its "Save chart as…" saves its own chart,
// at its size, with the save dialog over it.
class ChartWindowOpener : public QObject {
    Q_OBJECT

  public:
    struct Parts {
        QWidget* Owner;       // the window, which owns the chart's window
        ChannelChart* Chart;  // the window's chart
        QWidget* Title;       // where the chart's title is double-clicked
        QAction* MenuEntry;   // the chart menu's "Open chart in a window"
        DialogChartFileChooser* Dialog;
        std::function<QString()> TitleText;  // names what the chart shows
        std::function<void()> Save;          // the window's "Save chart as…"
    };

    explicit ChartWindowOpener(Parts parts);

    void Open();
    // The chart "Save chart as…" was asked from, as it is shown.
    QByteArray Picture(app::ChartPictureFormat format) const;

  private:
    void SaveOwnChart();

    Parts parts_;
    QPointer<ChartWindow> window_;
    ChannelChart* pictured_ = nullptr;  // the chart window's while it saves
};

}  // namespace orvanta::ui
