// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/DecoderSession.h"

#include "app/PathText.h"

namespace orvanta::app {

void DecoderSession::StartOpen() {
    // Both tables are emptied and a new reader is built on the staging sink, so reception time
    // starts anew.
    table_.Reset();
    staging_.Reset();
    leftOutOfStaging_ = 0;
    sink_ = &stagingSink_;
    reader_.emplace(stagingSink_);
}

void DecoderSession::TakeStaged() {
    for (std::int32_t n = 1; n <= staging_.RecordCount(); ++n) {
        // Records are numbered from 1; when Append gives no slot, that beacon is not copied.
        if (BeaconRecord* record = table_.Append()) {
            *record = staging_.Record(n);
        }
    }
    leftOutOfStaging_ += staging_.LeftOut();
    staging_.Reset();
}

ReadingReport DecoderSession::Read(const QString& path) {
    try {
        const ReadingReport report = reader_->ReadFile(PathText::ToBytes(path));
        TakeStaged();
        return report;
    } catch (...) {
        TakeStaged();
        throw;
    }
}

}  // namespace orvanta::app
