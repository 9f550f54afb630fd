// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>

#include "app/ChartPictureFormat.h"

class QCustomPlot;

namespace orvanta::ui {

// The plot as it is on screen, at its size, encoded in memory so that the
// file can be written whole or not at all.
namespace ChartPicture {

// Empty when the picture could not be encoded.
QByteArray Encode(QCustomPlot& plot, app::ChartPictureFormat format, const QString& title);

}  // namespace ChartPicture

}  // namespace orvanta::ui
