// SPDX-License-Identifier: GPL-3.0-or-later
#include "formats/FrameListReader.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "formats/InputFormats.h"
#include "formats/TextEncoding.h"
#include "kiss/ReadingReport.h"
#include "model/BeaconLength.h"
#include "model/UtcTime.h"
#include "settings/ReadableFile.h"

namespace orvanta {

void FrameListReader::Start(InputFormat format, std::string file) {
    report_ = TextReadingReport{};
    const InputFormatEntry* list = &InputFormats::Of(format);
    // A format whose entry has no list reader is read as hex, and the report names the format
    // actually used.
    if (list->Read == nullptr) {
        list = &InputFormats::Of(InputFormat::Hex);  // what reads any list of frames
    }
    report_.Format = list->Format;
    // The stream is given this reader, so what it finds comes back through OnFrame and OnBadLine.
    stream_ = list->Read(*this);
    file_ = std::move(file);
    head_.clear();
    judged_ = false;
    refused_ = false;
}

// The head is held back only until it is long enough to tell UTF-16 by, so
// a piece that holds it whole goes on without being copied.
void FrameListReader::Feed(std::string_view piece) {
    if (!judged_) {
        if (head_.empty() && piece.size() >= TextEncoding::HeadBytes) {
            JudgeHead(piece.substr(0, TextEncoding::HeadBytes));
        } else {
            // The bytes still missing from the head; substr clamps to the piece, but remove_prefix
            // needs the min because the piece may be shorter.
            const std::size_t wanted = TextEncoding::HeadBytes - head_.size();
            head_.append(piece.substr(0, wanted));
            piece.remove_prefix(std::min(wanted, piece.size()));
            if (head_.size() < TextEncoding::HeadBytes) {
                return;
            }
            // The head goes to the stream first and the rest of this piece after it, keeping the
            // bytes in order.
            PassHead();
        }
    }
    if (!refused_ && !piece.empty()) {
        stream_->Feed(piece);
    }
}

// Called with a full head from Feed, or from Finish with whatever an input shorter than the head
// left.
void FrameListReader::PassHead() {
    JudgeHead(head_);
    if (!refused_) {
        stream_->Feed(head_);
    }
    head_ = std::string();
}

void FrameListReader::JudgeHead(std::string_view head) {
    judged_ = true;
    if (!TextEncoding::IsUtf16(head)) {
        return;
    }
    refused_ = true;
    if (!file_.empty()) {
        throw ReadError(file_, std::string(TextEncoding::Utf16Refusal));
    }
    OnLine();
    OnBadLine(1, std::string(TextEncoding::Utf16Refusal));
}

TextReadingReport FrameListReader::Finish() {
    if (!judged_) {
        PassHead();
    }
    if (!refused_) {
        stream_->Finish();
    }
    // Resetting ends the stream, so the reader needs Start again before it takes more input.
    stream_.reset();
    return report_;
}

TextReadingReport FrameListReader::ReadFile(const std::filesystem::path& path, InputFormat format) {
    try {
        const ReadableFile file(path);
        // Folders and other non-regular files are refused before Start, so the report of the last
        // input is left as it was.
        if (file.Type() == ReadableFile::Kind::Folder) {
            throw ReadError(path.string(), std::strerror(EISDIR));
        }
        if (file.Type() != ReadableFile::Kind::Regular) {
            throw ReadError(path.string(), "not a regular file");
        }
        Start(format, path.string());
        std::vector<char> block(BlockSize);
        for (;;) {
            const ssize_t n = ::read(file.Descriptor(), block.data(), block.size());
            if (n < 0 && errno == EINTR) {
                continue;
            }
            if (n < 0) {
                throw ReadError(path.string(), std::strerror(errno));
            }
            if (n == 0) {
                return Finish();
            }
            Feed(std::string_view(block.data(), static_cast<std::size_t>(n)));
        }
    } catch (const ReadError&) {
        throw;
    } catch (const FileError& e) {
        throw ReadError(e.Path(), e.Reason());  // a frame list is an input, as a log is
    }
}

TextReadingReport FrameListReader::Read(std::string_view text, InputFormat format) {
    Start(format);
    Feed(text);
    return Finish();
}

void FrameListReader::OnFrame(ReceivedFrame&& frame) {
    ++report_.Frames;
    report_.TimeStamps += frame.RxUnixMs ? 1 : 0;
    // Frames go on behind a command byte 0, as a KISS log holds them.
    beacon_.assign(1, 0);
    beacon_.insert(beacon_.end(), frame.Bytes.begin(), frame.Bytes.end());
    // Without a rule, a beacon is any frame whose length with the command byte is BeaconLength.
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
    // Every bad line is counted, but only the first NamedBadLines keep their number and reason.
    if (report_.FirstBadLines.size() < TextReadingReport::NamedBadLines) {
        report_.FirstBadLines.push_back({line, std::move(reason)});
    }
}

}  // namespace orvanta
