// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPointer>
#include <QWidget>

#include "app/LogFileChooser.h"

namespace orvanta::ui {

// The open dialog: several files at once, with filters for KISS logs first,
// then the station frame lists, text and all files.
class DialogLogFileChooser : public app::LogFileChooser {
  public:
    static const char* const Filters;

    void SetParent(QWidget* parent) { parent_ = parent; }
    std::optional<QStringList> Choose() override;

  private:
    QPointer<QWidget> parent_;
};

}  // namespace orvanta::ui
