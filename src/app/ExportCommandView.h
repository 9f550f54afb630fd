// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>
#include <QString>
#include <QStringList>
#include <string>
#include <vector>

#include "app/ExportFileChooser.h"
#include "export/TlmEntry.h"

namespace orvanta::app {

// What the export commands ask of the window: the report and the picture
// are made from what it shows, so they always match the screen; where a
// file is written, when the usual name will not do, is asked of it too.
class ExportCommandView : public ExportFileChooser {
  public:
    virtual ~ExportCommandView() = default;
    virtual void ShowStatus(const QString& text) = 0;
    virtual QString Title() const = 0;
    // Every log the window has read or is recording to; none is ever written.
    virtual QStringList Logs() const = 0;
    // The 76 channels as the grid shows them, in catalogue order.
    virtual std::vector<TlmEntry> ScreenEntries() const = 0;
    // The decimal separator of the user's number settings.
    virtual std::string DecimalSeparator() const = 0;
    // The client area's pixels without "B" and "S"; both are shown again
    // before this returns.
    virtual QImage GrabPicture() = 0;
};

}  // namespace orvanta::app
