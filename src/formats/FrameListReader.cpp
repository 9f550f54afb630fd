// SPDX-License-Identifier: GPL-3.0-or-later
#include "formats/FrameListReader.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>

#include "model/BeaconLength.h"
#include "model/UtcTime.h"
#include "formats/HexLineReader.h"
#include "formats/SatnogsCsvReader.h"
#include "formats/SatnogsJsonReader.h"
#include "kiss/ReadError.h"

namespace orvanta {

TextReadingReport FrameListReader::ReadFile(const std::filesystem::path& path, InputFormat format) {
    std::error_code ec;
    if (std::filesystem::is_directory(path, ec)) {
        throw ReadError(path.string(), std::strerror(EISDIR));
    }
    errno = 0;
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        throw ReadError(path.string(), std::strerror(errno != 0 ? errno : ENOENT));
    }
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) {
        throw ReadError(path.string(), std::strerror(EIO));
    }
    return Read(text.view(), format);
}

TextReadingReport FrameListReader::Read(std::string_view text, InputFormat format) {
    report_ = TextReadingReport{};
    report_.Format = format;
    switch (format) {
        case InputFormat::SatnogsCsv:
            SatnogsCsvReader::Read(text, *this);
            break;
        case InputFormat::SatnogsJson:
            SatnogsJsonReader::Read(text, *this);
            break;
        default:
            report_.Format = InputFormat::Hex;
            HexLineReader::Read(text, *this);
            break;
    }
    return report_;
}

void FrameListReader::OnFrame(ReceivedFrame&& frame) {
    ++report_.Frames;
    if (frame.Bytes.size() + 1 != BeaconLength) {
        ++report_.OtherFrames;
        return;
    }
    ++report_.Beacons;
    beacon_.assign(1, 0);
    beacon_.insert(beacon_.end(), frame.Bytes.begin(), frame.Bytes.end());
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
