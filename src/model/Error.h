// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <stdexcept>
#include <string>

namespace orvanta {

// The one family of errors the core throws: a reason the operator can read,
// and, for FileError, the file it is about. The window and the command line
// catch it at their edge and show it once.
class Error : public std::runtime_error {
  public:
    explicit Error(const std::string& reason) : Error(reason, reason) {}

    const std::string& Reason() const { return reason_; }

  protected:
    Error(const std::string& what, std::string reason)
        : std::runtime_error(what), reason_(std::move(reason)) {}

  private:
    std::string reason_;
};

}  // namespace orvanta
