// SPDX-License-Identifier: GPL-3.0-or-later
#include "export/CsvWriter.h"

#include <algorithm>

#include "export/ValueText.h"
#include "model/ChannelCatalogue.h"

namespace orvanta {

namespace {

constexpr std::size_t kFlushThreshold = 256 * 1024;

bool NeedsQuotes(std::string_view text) {
    // Only the field separator, a quote, CR and LF force quoting; a comma does not, since fields
    // are split by ";".
    return text.find_first_of(";\"\r\n") != std::string_view::npos;
}

}  // namespace

CsvWriter::CsvWriter(std::ostream& out, std::string decimalSeparator)
    : out_(out), separator_(std::move(decimalSeparator)), numbers_(&ValueText::WriteGeneral) {
    // The buffer is reserved past the flush threshold because EndLine flushes only once a finished
    // line takes it to or beyond that size.
    buffer_.reserve(kFlushThreshold + 4096);
}

void CsvWriter::AppendCell(std::string& out, std::string_view text) {
    if (!NeedsQuotes(text)) {
        out.append(text);
    } else {
        // Example: the text a"b becomes "a""b"; followed by the ";".
        out.push_back('"');
        for (char c : text) {
            if (c == '"') {
                out.push_back('"');
            }
            out.push_back(c);
        }
        out.push_back('"');
    }
    out.push_back(';');
}

void CsvWriter::AppendField(std::string_view text) {
    AppendCell(buffer_, text);
}

void CsvWriter::EndLine() {
    buffer_.append("\r\n");
    // The buffer is flushed only at a line's end, so every block written to out_ ends with a whole
    // line.
    if (buffer_.size() >= kFlushThreshold) {
        Flush();
    }
}

void CsvWriter::WriteHeader(std::span<const std::string_view> leading) {
    for (std::string_view field : leading) {
        AppendField(field);
    }
    for (const Channel& c : ChannelCatalogue::All()) {
        // Captions are appended as they are, without AppendCell, because they never hold a
        // character that needs quoting.
        buffer_.append(c.Caption).push_back(';');
    }
    EndLine();
}

void CsvWriter::WriteRecord(const BeaconRecord& record, std::span<const std::string_view> leading) {
    for (std::string_view field : leading) {
        AppendField(field);
    }
    if (separator_ == ".") {
        // Room for the whole line first, then plain copies into it.
        const std::size_t start = buffer_.size();
        // The buffer grows by NumberTextCache::AllRoom; WriteAll writes each value followed by ";"
        // and returns where it stopped, and the resize trims the unused room.
        buffer_.resize(start + NumberTextCache::AllRoom);
        char* out = numbers_.WriteAll(buffer_.data() + start, record.Values, ";");
        buffer_.resize(static_cast<std::size_t>(out - buffer_.data()));
    } else {
        for (double value : record.Values) {
            for (char c : numbers_.Text(value)) {
                // For any other separator, each "." in a value's text is replaced by the whole
                // separator string; for example, 1.5 with "," becomes 1,5 followed by ";".
                c == '.' ? buffer_.append(separator_) : buffer_.append(1, c);
            }
            buffer_.push_back(';');
        }
    }
    EndLine();
}

void CsvWriter::WriteTable(const RecordTable& table) {
    WriteHeader();
    // Records are numbered from 1 up to RecordCount inclusive.
    for (std::int32_t n = 1; n <= table.RecordCount(); ++n) {
        WriteRecord(table.Record(n));
    }
}

void CsvWriter::Flush() {
    // The stream itself is not flushed here; the caller owns it and checks it.
    out_.write(buffer_.data(), static_cast<std::streamsize>(buffer_.size()));
    buffer_.clear();
}

}  // namespace orvanta
