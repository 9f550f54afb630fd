// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include "app/ChartPictureFormat.h"
#include "app/FileOutputView.h"

namespace orvanta::app {

// What saving the chart asks of the window.
class ChartSaveView : public FileOutputView {
  public:
    // The chart as it is shown, at its size on screen; empty when the
    // picture could not be encoded.
    virtual QByteArray ChartPicture(ChartPictureFormat format) = 0;
};

}  // namespace orvanta::app
