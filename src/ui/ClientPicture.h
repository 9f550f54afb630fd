// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>
#include <QWidget>
#include <functional>
#include <initializer_list>

namespace orvanta::ui {

// The screenshot's picture of a window's client area as the data shows,
// not as the operator happens to be using it: no focus frame, no selected
// text and none of the window's own switches. Each comes back as it was.
namespace ClientPicture {

// Calls `grab` while `area` shows no focus frame or selection and the
// widgets in `hidden` are hidden.
QImage Take(QWidget& area, std::initializer_list<QWidget*> hidden,
            const std::function<QImage()>& grab);

}  // namespace ClientPicture

}  // namespace orvanta::ui
