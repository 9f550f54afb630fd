// SPDX-License-Identifier: GPL-3.0-or-later
#include "formats/FrameListReader.h"

#include "formats/InputFormats.h"
#include "formats/TextEncoding.h"
#include "kiss/ReadingReport.h"
#include "model/BeaconLength.h"
#include "model/UtcTime.h"
#include "settings/SmallFile.h"

namespace orvanta {

TextReadingReport FrameListReader::ReadFile(const std::filesystem::path& path, InputFormat format) {
    std::string text;
    try {
        text = SmallFile::Read(path, MaxBytes);
    } catch (const FileError& e) {
        throw ReadError(e.Path(), e.Reason());  // a frame list is an input, as a log is
    }
    if (TextEncoding::IsUtf16(text)) {
        throw ReadError(path, std::string(TextEncoding::Utf16Refusal));
    }
    return Read(text, format);
}

TextReadingReport FrameListReader::Read(std::string_view text, InputFormat format) {
    report_ = TextReadingReport{};
    const InputFormatEntry* list = &InputFormats::Of(format);
    if (list->Read == nullptr) {
        list = &InputFormats::Of(InputFormat::Hex);  // what reads any list of frames
    }
    report_.Format = list->Format;
    if (TextEncoding::IsUtf16(text)) {
        OnLine();
        OnBadLine(1, std::string(TextEncoding::Utf16Refusal));
        return report_;
    }
    list->Read(text, *this);
    return report_;
}

void FrameListReader::OnFrame(ReceivedFrame&& frame) {
    ++report_.Frames;
    report_.TimeStamps += frame.RxUnixMs ? 1 : 0;
    // Frames go on behind a command byte 0, as a KISS log holds them.
    beacon_.assign(1, 0);
    beacon_.insert(beacon_.end(), frame.Bytes.begin(), frame.Bytes.end());
    const bool beacon =
        rule_ == nullptr ? beacon_.size() == BeaconLength : rule_->IsBeacon(beacon_);
    if (!beacon) {
        ++report_.OtherFrames;
        return;
    }
    ++report_.Beacons;
    rxTimeText_ = frame.RxUnixMs ? UtcTime::StampText(*frame.RxUnixMs) : std::string{};
    sink_.OnReceivedBeacon(beacon_, Reception{rxTimeText_, frame.RxUnixMs, frame.Observers});
}

void FrameListReader::OnBadLine(std::uint64_t line, std::string reason) {
    ++report_.BadLineCount;
    if (report_.FirstBadLines.size() < TextReadingReport::NamedBadLines) {
        report_.FirstBadLines.push_back({line, std::move(reason)});
    }
}

}  // namespace orvanta
