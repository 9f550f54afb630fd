// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <ostream>
#include <span>
#include <string>
#include <string_view>

#include "export/NumberTextCache.h"
#include "model/BeaconRecord.h"
#include "model/ChannelCatalogue.h"
#include "model/RecordTable.h"

namespace orvanta {

// The CSV file: a header of the 76 captions, then one line per beacon with
// its 76 values in the general form, every field followed by ";", lines
// ended CR LF. Output is gathered and written in large blocks; call Flush()
// when done. The caller owns the file and checks the stream.
class CsvWriter {
  public:
    explicit CsvWriter(std::ostream& out, std::string decimalSeparator = ".");

    // `leading` adds columns in front (the CLI's --with-times); the window's
    // export has none, so its header is exactly the captions.
    void WriteHeader(std::span<const std::string_view> leading = {});
    void WriteRecord(const BeaconRecord& record, std::span<const std::string_view> leading = {});
    // Header and records 1 to RecordCount.
    void WriteTable(const RecordTable& table);
    void Flush();

    // A cell followed by ";": quoted, its quotes doubled, when it holds
    // ";", a quote or a line break (paths, logger texts, a satellite's
    // texts); captions and numbers never need it.
    static void AppendCell(std::string& out, std::string_view text);

  private:
    void AppendField(std::string_view text);
    void EndLine();

    std::ostream& out_;
    std::string separator_;
    std::string buffer_;
    NumberTextCache numbers_;
};

}  // namespace orvanta
