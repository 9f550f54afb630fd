// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>
#include <optional>
#include <string>

#include "app/ExportFileChooser.h"
#include "app/OwnExport.h"
#include "model/LogGuard.h"

namespace orvanta::app {

// Where "Write CSV File" and "Write TLM File" write, in either window. The
// name the window has always used (the log's, with .csv or .tlm) is taken
// when it holds nothing, an empty file or this program's own earlier
// export; a file of anything else there is replaced only once the operator
// has chosen it in the save dialog, which proposes the name. When that name
// is a log shown, the dialog proposes another, as a log is never written.
class ExportDestination {
  public:
    static const QString Cancelled;

    ExportDestination(const QStringList& logs, ExportFileChooser& chooser);

    // The file to write, as the file system spells it; nothing when the
    // operator cancelled. Throws FileError when the name chosen is a log
    // shown, or is no regular file (writing into a pipe would hold the
    // window until someone read it), or cannot be looked at.
    std::optional<std::string> Choose(const std::string& usual, ExportKind kind,
                                      const OwnExport::Recogniser& isOwn) const;

    // The name proposed when the usual one is a log: "frames.csv" for the
    // log "frames.csv" becomes "frames-decoded.csv".
    static std::string OtherName(const std::string& usual);

  private:
    enum class Holds { Nothing, OwnExport, SomethingElse };

    static bool HoldsData(const std::string& path);
    static Holds WhatIsAt(const std::string& path, const OwnExport::Recogniser& isOwn);
    std::optional<std::string> Ask(const std::string& proposed, ExportKind kind,
                                   const QString& reason) const;

    LogGuard logs_;
    ExportFileChooser& chooser_;
};

}  // namespace orvanta::app
