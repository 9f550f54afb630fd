// SPDX-License-Identifier: GPL-3.0-or-later
#include "kiss/KissLogReader.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>

#include "kiss/ReadingReport.h"
#include "kiss/TimeStampRule.h"
#include "model/BeaconLength.h"
#include "model/UtcTime.h"

namespace orvanta {

namespace {

struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};

std::string Reason(int error) {
    return std::strerror(error);
}

}  // namespace

KissLogReader::KissLogReader(BeaconSink& sink) : sink_(sink) {}

ReadingReport KissLogReader::ReadFile(const std::filesystem::path& path) {
    std::error_code ec;
    if (std::filesystem::is_directory(path, ec)) {
        throw ReadError(path.string(), Reason(EISDIR));
    }
    errno = 0;
    std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "rb"));
    if (!file) {
        throw ReadError(path.string(), Reason(errno != 0 ? errno : ENOENT));
    }
    return ReadStream(file.get(), path.string());
}

ReadingReport KissLogReader::ReadStream(std::FILE* stream, const std::string& name) {
    // The reader has its own large block; a second buffer in stdio would only copy.
    std::setvbuf(stream, nullptr, _IONBF, 0);
    block_.resize(BlockSize);
    Start();
    for (;;) {
        errno = 0;
        const std::size_t n = std::fread(block_.data(), 1, block_.size(), stream);
        if (n > 0) {
            Feed({block_.data(), n});
        }
        if (n < block_.size()) {
            if (std::ferror(stream)) {
                throw ReadError(name, Reason(errno != 0 ? errno : EIO));
            }
            if (std::feof(stream)) {
                break;
            }
        }
    }
    return Finish();
}

void KissLogReader::Start() {
    splitter_.Start();
    report_ = ReadingReport{};
}

void KissLogReader::Feed(std::span<const std::uint8_t> chunk) {
    splitter_.Feed(chunk, *this);
}

ReadingReport KissLogReader::Finish() {
    splitter_.Finish(*this);
    report_.Framing = splitter_.Counts();
    return report_;
}

void KissLogReader::OnFrame(std::span<const std::uint8_t> frame, std::size_t length) {
    if (rule_ == nullptr && length == BeaconLength) {
        ++report_.Beacons;
        sink_.OnReceivedBeacon(frame, Reception{rxTimeText_, rxUnixMs_, {}});
    } else if (TimeStampRule::IsTimeStamp(frame, length)) {
        ++report_.TimeStamps;
        KeepTimeText(frame.subspan(1, std::min(frame.size() - 1, MaxTimeTextLength)));
        rxUnixMs_ = stamps_.ParseMatchingMs(rxTimeText_);
    } else if (auto ms = TimeStampRule::BinaryStampMs(frame, length)) {
        ++report_.TimeStamps;
        rxTimeText_ = UtcTime::StampText(*ms);
        rxUnixMs_ = *ms;
    } else if (rule_ != nullptr && rule_->IsBeacon(frame, length)) {
        ++report_.Beacons;
        sink_.OnReceivedBeacon(frame, Reception{rxTimeText_, rxUnixMs_, {}});
    } else {
        ++report_.OtherFrames;
    }
}

// Over the text kept, which almost always has the same length: assigning
// from byte iterators would build a temporary string, an allocation for
// every stamp, and a string's own copy of a few bytes is slower than this.
void KissLogReader::KeepTimeText(std::span<const std::uint8_t> text) {
    rxTimeText_.resize(text.size());
    if (text.size() == TimeStampRule::PatternLength) {
        // Most stamps are the bare pattern: a copy of known size is a few
        // moves, not a call.
        std::memcpy(rxTimeText_.data(), text.data(), TimeStampRule::PatternLength);
    } else {
        std::memcpy(rxTimeText_.data(), text.data(), text.size());
    }
}

}  // namespace orvanta
