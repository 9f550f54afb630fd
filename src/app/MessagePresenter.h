// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace orvanta::app {

// Message boxes, behind one replaceable interface so that no test waits on
// a modal box.
class MessagePresenter {
  public:
    enum class Icon { None, Information, Warning };

    virtual ~MessagePresenter() = default;
    virtual void Show(const QString& text, const QString& title, Icon icon) = 0;
};

}  // namespace orvanta::app
