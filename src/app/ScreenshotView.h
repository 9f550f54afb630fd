// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>
#include <QString>
#include <QStringList>

#include "app/FileOutputView.h"

namespace orvanta::app {

// What the screenshot asks of a window.
class ScreenshotView : public FileOutputView {
  public:
    // The client area's pixels as the operator sees them, without the
    // window's own switches where it has some.
    virtual QImage GrabPicture() = 0;
};

}  // namespace orvanta::app
