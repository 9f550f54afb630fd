// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/input/InputFileReader.h"

#include <filesystem>
#include <fstream>
#include <vector>

#include "cli/input/ReadingReportText.h"
#include "formats/InputFormatDetector.h"
#include "formats/InputFormats.h"

namespace orvanta::cli {

// A file that cannot be opened here is read as KISS, whose reader names the
// reason; so is anything but a regular file (a FIFO, a device), which is read
// as the stream it is rather than waited on for a look ahead.
InputFormat InputFileReader::FormatOf(const std::string& path) {
    streamed_ = false;
    if (format_ != InputFormat::Auto) {
        return format_;
    }
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) {
        streamed_ = true;
        return InputFormat::Kiss;
    }
    std::ifstream in(path, std::ios::binary);
    std::vector<std::uint8_t> head(InputFormatDetector::HeadSize);
    in.read(reinterpret_cast<char*>(head.data()), static_cast<std::streamsize>(head.size()));
    head.resize(static_cast<std::size_t>(std::max<std::streamsize>(in.gcount(), 0)));
    return InputFormatDetector::Detect(head);
}

std::string InputFileReader::Note(InputFormat format) const {
    std::string note(InputFormats::Of(format).Name);
    if (format_ != InputFormat::Auto) {
        return note + ", ";
    }
    return note + (streamed_ ? " (standard for streams), " : " (detected from the content), ");
}

std::string InputFileReader::ReadList(const std::string& path, InputFormat format,
                                      const FileInput::AfterBlock& afterBlock) {
    FileInput file(path);
    lists_.Start(format, path);
    file.ReadBlocks([this](std::span<const std::uint8_t> block) { lists_.Feed(block); },
                    afterBlock);
    return Note(format) + ReadingReportText::Describe(lists_.Finish());
}

std::string InputFileReader::ReadStandardInput(InputFormat format,
                                               const FileInput::AfterBlock& afterBlock) {
    FileInput input = FileInput::StandardInput();
    lists_.Start(format);
    input.ReadBlocks([this](std::span<const std::uint8_t> block) { lists_.Feed(block); },
                     afterBlock);
    return Note(format) + ReadingReportText::Describe(lists_.Finish());
}

}  // namespace orvanta::cli
