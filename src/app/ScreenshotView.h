// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>
#include <QString>
#include <QStringList>

namespace orvanta::app {

// What the screenshot asks of a window.
class ScreenshotView {
  public:
    virtual ~ScreenshotView() = default;
    virtual void ShowStatus(const QString& text) = 0;
    virtual QString Title() const = 0;
    // Every log the window has read or is recording to; none is ever written.
    virtual QStringList Logs() const = 0;
    // The log the picture is named after; empty before any.
    virtual QString NamedAfter() const = 0;
    // The client area's pixels as the operator sees them, without the
    // window's own switches where it has some.
    virtual QImage GrabPicture() = 0;
};

}  // namespace orvanta::app
