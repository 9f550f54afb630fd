// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QStringList>

namespace orvanta::ui {

// A window that shows what it read from logs: which files it read last, and
// a way to read others. A switch of satellite reads the same files again in
// the new satellite's window, so the operator's logs stay open.
class LogsWindow {
  public:
    virtual ~LogsWindow() = default;
    // The files of the last open, in reading order; empty for none.
    virtual QStringList LogsRead() const = 0;
    virtual void ReadLogs(const QStringList& paths) = 0;
};

}  // namespace orvanta::ui
