// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPointer>
#include <QWidget>

#include "app/DefinitionChooser.h"

namespace orvanta::ui {

// Asks for a definition in the file dialog.
class DialogDefinitionChooser : public app::DefinitionChooser {
  public:
    void SetParent(QWidget* parent) { parent_ = parent; }
    std::optional<std::filesystem::path> Choose() override;

  private:
    QPointer<QWidget> parent_;
};

}  // namespace orvanta::ui
