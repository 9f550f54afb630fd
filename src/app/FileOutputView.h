// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

#include "app/MessagePresenter.h"
#include "model/FileError.h"

namespace orvanta::app {

// What a command that writes a file for the window (an export, a chart, a
// screenshot) asks of it: the status line and title that tell what came of
// it, and the logs it must never write over.
class FileOutputView {
  public:
    virtual ~FileOutputView() = default;
    virtual void ShowStatus(const QString& text) = 0;
    virtual QString Title() const = 0;
    // Every log the window has read or is recording to; none is ever written.
    virtual QStringList Logs() const = 0;
    // The log the file is named after and written beside; empty before any.
    virtual QString NamedAfter() const = 0;

    // A file that could not be written: the status line and a message
    // both say which and why.
    void ReportFailure(const FileError& failure, MessagePresenter& messages);
};

}  // namespace orvanta::app
