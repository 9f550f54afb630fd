// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <optional>

namespace orvanta::app {

// What an export beside the log holds, for the save dialog's filter.
enum class ExportKind { Csv, Report };

// Asks where an export goes when the name the window always uses cannot be
// taken without the operator's word; the only way the export commands ask,
// so tests answer without a modal dialog.
class ExportFileChooser {
  public:
    virtual ~ExportFileChooser() = default;
    // The full path chosen, `proposed` offered first and `reason` saying why
    // the window asks. An existing file chosen has been confirmed for
    // replacing. Nothing when the operator cancelled.
    virtual std::optional<QString> ChooseExportFile(const QString& proposed, ExportKind kind,
                                                    const QString& reason) = 0;
};

}  // namespace orvanta::app
