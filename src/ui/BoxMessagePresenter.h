// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPointer>
#include <QWidget>

#include "app/MessagePresenter.h"

namespace orvanta::ui {

// Shows messages in modal boxes with an OK button only.
class BoxMessagePresenter : public app::MessagePresenter {
  public:
    void SetParent(QWidget* parent) { parent_ = parent; }
    void Show(const QString& text, const QString& title, Icon icon) override;

  private:
    QPointer<QWidget> parent_;
};

}  // namespace orvanta::ui
