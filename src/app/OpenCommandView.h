// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace orvanta::app {

// What the open command asks of the window.
class OpenCommandView {
  public:
    virtual ~OpenCommandView() = default;
    // Captions again, all value boxes empty.
    virtual void ResetForOpen() = 0;
    virtual void ShowStatus(const QString& text) = 0;
    // Lets pending window events run before the next file is read.
    virtual void LetEventsRun() = 0;
    // After a file: channel 3 selected and the navigator brought up to date.
    virtual void RefreshAfterFile() = 0;
    virtual void SetOpenEnabled(bool enabled) = 0;
    // The hourglass while a file is read.
    virtual void SetBusy(bool busy) = 0;
    virtual QString Title() const = 0;
};

}  // namespace orvanta::app
