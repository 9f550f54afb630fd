// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPointer>
#include <QWidget>

#include "app/TncChooser.h"

namespace orvanta::ui {

// "Connect to TNC…" as a modal TncDialog.
class DialogTncChooser : public app::TncChooser {
  public:
    void SetParent(QWidget* parent) { parent_ = parent; }
    std::optional<app::TncAddress> Choose(const app::TncAddress& last) override;

  private:
    QPointer<QWidget> parent_;
};

}  // namespace orvanta::ui
