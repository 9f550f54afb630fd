#pragma once

#include <QPointer>
#include <QWidget>

#include "app/LogFileChooser.h"

namespace orvanta::app {

// The open dialog: several files at once, with the log, text and all-files filters.
class DialogLogFileChooser : public LogFileChooser {
  public:
    static const char* const Filters;

    void SetParent(QWidget* parent) { parent_ = parent; }
    std::optional<QStringList> Choose() override;

  private:
    QPointer<QWidget> parent_;
};

}  // namespace orvanta::app
