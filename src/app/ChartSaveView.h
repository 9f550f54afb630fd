// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include "app/ChartPictureFormat.h"

namespace orvanta::app {

// What saving the chart asks of the window.
class ChartSaveView {
  public:
    virtual ~ChartSaveView() = default;
    virtual void ShowStatus(const QString& text) = 0;
    virtual QString Title() const = 0;
    // Every log the window has read or is recording to; none is ever written.
    virtual QStringList Logs() const = 0;
    // The log the picture is named after, beside it; empty before any.
    virtual QString NamedAfter() const = 0;
    // The chart as it is shown, at its size on screen; empty when the
    // picture could not be encoded.
    virtual QByteArray ChartPicture(ChartPictureFormat format) = 0;
};

}  // namespace orvanta::app
