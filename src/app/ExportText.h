// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <string>
#include <string_view>
#include <utility>

#include "app/OwnExport.h"

namespace orvanta::app {

// A report or CSV file as it is written, and what tells the program's own
// earlier export of its kind, which is replaced without asking.
struct ExportText {
    QByteArray Content;
    OwnExport::Recogniser IsOwn;

    // An export known by its first `headingLines` lines: the CSV files'
    // header line, the built-in beacon's report title and rule.
    static ExportText WithHeading(const std::string& content, int headingLines) {
        return {QByteArray::fromStdString(content),
                OwnExport::BeginningWith(OwnExport::Heading(content, headingLines))};
    }
};

}  // namespace orvanta::app
