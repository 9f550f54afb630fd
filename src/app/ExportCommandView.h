// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

#include "app/ExportText.h"
#include "app/FileOutputView.h"

namespace orvanta::app {

// What "Write TLM File" and "Write CSV File" ask of a window: the report is
// made from what it shows, so it always matches the screen.
class ExportCommandView : public FileOutputView {
  public:
    // Without a beacon nothing is written: an empty export would replace a
    // good earlier one.
    virtual bool HasBeacons() const = 0;
    // The report of the beacon shown, and the CSV file of every beacon.
    virtual ExportText Report() const = 0;
    virtual ExportText Csv() const = 0;
};

}  // namespace orvanta::app
