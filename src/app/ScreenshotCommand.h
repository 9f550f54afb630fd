// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>
#include <QString>
#include <filesystem>
#include <string>

#include "app/MessagePresenter.h"
#include "app/ScreenshotView.h"
#include "model/FileError.h"

namespace orvanta::app {

// "S": a BMP picture of the window's client area, named after the log read
// last and put in the image folder (conf.ini's IMAGE_PATH), written whole
// or not at all and never onto a log shown; the converter then makes a PNG
// of it. Both windows take their screenshots through it.
class ScreenshotCommand {
  public:
    ScreenshotCommand(MessagePresenter& messages, ScreenshotView& view)
        : messages_(messages), view_(view) {}

    // `imageFolder` is put in front of the picture's name; the program's
    // folder in `picturesFolder` (the user's pictures) is made on first use.
    void SetFolders(std::string imageFolder, std::filesystem::path picturesFolder) {
        imageFolder_ = std::move(imageFolder);
        picturesFolder_ = std::move(picturesFolder);
    }

    void Run();

  private:
    void Save(const QString& path, const QImage& picture);

    MessagePresenter& messages_;
    ScreenshotView& view_;
    std::string imageFolder_;
    std::filesystem::path picturesFolder_;
};

}  // namespace orvanta::app
