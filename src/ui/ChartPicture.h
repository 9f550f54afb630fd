// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>

#include "app/ChartPictureFormat.h"
#include "ui/ChartAxisTitles.h"

class QCustomPlot;

namespace orvanta::ui {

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
