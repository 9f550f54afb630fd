// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/output/InfluxPosting.h"

#include "model/Error.h"

namespace orvanta::cli {

void InfluxPosting::Tell() {
    for (const auto& message : sender_->TakeMessages()) {
        err_ << "orvanta-decode: " << message << std::endl;
    }
}

// Finish comes first so the sender's last messages are told before the totals. Any unsent line
// then fails the run, after the counts are written.
void InfluxPosting::End() {
    const InfluxSender::Counts counts = sender_->Finish();
    Tell();
    err_ << "orvanta-decode: " << sender_->Target().ShownUrl() << ": " << counts.sent
         << " lines sent, " << counts.unsent << " not sent\n";
    if (counts.unsent != 0) {
        throw Error("not every line reached the database");
    }
}

}  // namespace orvanta::cli
