// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

#include "app/ExportText.h"

namespace orvanta::app {

// What "Write TLM File" and "Write CSV File" ask of a window: the report is
// made from what it shows, so it always matches the screen.
class ExportCommandView {
  public:
    virtual ~ExportCommandView() = default;
    virtual void ShowStatus(const QString& text) = 0;
    virtual QString Title() const = 0;
    // Every log the window has read or is recording to; none is ever written.
    virtual QStringList Logs() const = 0;
    // The log read last (or the live pass's recording), which the exports
    // are named after and written beside; empty before any.
    virtual QString NamedAfter() const = 0;
    // Without a beacon nothing is written: an empty export would replace a
    // good earlier one.
    virtual bool HasBeacons() const = 0;
    // The report of the beacon shown, and the CSV file of every beacon.
    virtual ExportText Report() const = 0;
    virtual ExportText Csv() const = 0;
};

}  // namespace orvanta::app
