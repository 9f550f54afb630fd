// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPointer>
#include <QWidget>

#include "ui/RecordNumberAsker.h"

namespace orvanta::ui {

// "Go to record": a number box bounded to the records read.
class DialogRecordNumberAsker : public RecordNumberAsker {
  public:
    explicit DialogRecordNumberAsker(QWidget* parent) : parent_(parent) {}
    std::optional<int> Ask(int current, int count) override;

  private:
    QPointer<QWidget> parent_;
};

}  // namespace orvanta::ui
