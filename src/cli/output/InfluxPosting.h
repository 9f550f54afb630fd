// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <memory>
#include <ostream>

#include "export/InfluxFormatter.h"
#include "net/InfluxSender.h"

namespace orvanta::cli {

// The line protocol posted to a server instead of written. The run's end
// tells on `err` how many lines were sent and how many not, and fails when
// any line did not arrive.
class InfluxPosting : public InfluxFormatter::Lines {
  public:
    InfluxPosting(std::unique_ptr<InfluxSender> sender, std::ostream& err)
        : sender_(std::move(sender)), err_(err) {}

    void Add(std::string line) override { sender_->Add(std::move(line)); }
    void Tell() override;
    void End() override;

  private:
    std::unique_ptr<InfluxSender> sender_;
    std::ostream& err_;
};

}  // namespace orvanta::cli
