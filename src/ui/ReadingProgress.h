// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <functional>

class QProgressDialog;
class QWidget;

namespace orvanta::app {
class FileReading;
}

namespace orvanta::ui {

// How far an open has read, in a progress window over the window that
// opens: it appears only when a file takes a moment, and it does not block
// the window, so Exit and every other command stay at hand. Its Cancel ends
// the open.
class ReadingProgress {
  public:
    ReadingProgress(QWidget& window, std::function<void()> cancel)
        : window_(window), cancel_(std::move(cancel)) {}

    // Serves the window's events until `reading` is done, showing the bytes
    // read and the files done of those chosen.
    void WaitWhile(const app::FileReading& reading, const QString& path, int filesDone,
                   int filesChosen);
    // The open has ended.
    void Hide();

  private:
    void Make();
    void Show(const app::FileReading& reading, const QString& path, int filesDone, int filesChosen);

    QWidget& window_;
    std::function<void()> cancel_;
    QProgressDialog* dialog_ = nullptr;  // made at the first file, the window's child
};

}  // namespace orvanta::ui
