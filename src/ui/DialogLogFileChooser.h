// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPointer>
#include <QWidget>
#include <string>

#include "app/LogFileChooser.h"

namespace orvanta::ui {

// The open dialog: several files at once, with filters for KISS logs first,
// then the station frame lists, text and all files. It opens where the
// operator chose last.
class DialogLogFileChooser : public app::LogFileChooser {
  public:
    static const char* const Filters;

    void SetParent(QWidget* parent) { parent_ = parent; }
    std::optional<QStringList> Choose() override;

  private:
    QPointer<QWidget> parent_;
    std::string folder_;  // empty: the working folder
};

}  // namespace orvanta::ui
