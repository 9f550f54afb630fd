// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace orvanta::app {

class FileReading;

// What the open command asks of the window.
class OpenCommandView {
  public:
    virtual ~OpenCommandView() = default;
    // Captions again, all value boxes empty.
    virtual void ResetForOpen() = 0;
    virtual void ShowStatus(const QString& text) = 0;
    // Lets pending window events run before the next file is read.
    virtual void LetEventsRun() = 0;
    // Serves the window's events until `reading` is done, showing how far it
    // is (bytes read, files done of files chosen) with a Cancel that ends it
    // through OpenCommand::Cancel(). Returns early when the program ends.
    virtual void WaitWhileReading(const FileReading& reading, const QString& path, int filesDone,
                                  int filesChosen) = 0;
    // After a file: channel 3 selected and the navigator brought up to date.
    virtual void RefreshAfterFile() = 0;
    virtual void SetOpenEnabled(bool enabled) = 0;
    // The hourglass while a file is read.
    virtual void SetBusy(bool busy) = 0;
    virtual QString Title() const = 0;
};

}  // namespace orvanta::app
