// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>

#include "app/ChartPictureFormat.h"
#include "ui/chart/ChartData.h"

class QCustomPlot;

namespace orvanta::ui {

// The axis titles of a saved chart picture. On screen the chart frame's
// title names the channel and the row axis goes without one; a picture
// has neither frame nor window around it.
namespace ChartAxisTitles {

struct Titles {
    QString Key;    // the horizontal axis
    QString Value;  // the charted channel's axis on the left
};

// The time axis keeps its own title (which time it is); the row axis is
// the beacons labelled by their reception times. The value axis is titled
// with the unit, or the caption of a channel without one.
Titles For(const ChartSeries& charted, bool timeAxis, const QString& timeTitle);

}  // namespace ChartAxisTitles

// The plot as it is on screen, at its size, encoded in memory so that the
// file can be written whole or not at all. The picture carries what the
// window around the plot tells: a title above it and the axes' titles.
namespace ChartPicture {

// Empty when the picture could not be encoded. The plot is drawn on screen
// as before afterwards.
QByteArray Encode(QCustomPlot& plot, app::ChartPictureFormat format, const QString& title,
                  const ChartAxisTitles::Titles& axes);

}  // namespace ChartPicture

}  // namespace orvanta::ui
