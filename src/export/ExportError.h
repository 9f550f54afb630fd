#pragma once

#include <stdexcept>
#include <string>

namespace orvanta {

// An export that cannot be made, with the target and the reason.
class ExportError : public std::runtime_error {
  public:
    ExportError(std::string path, std::string reason)
        : std::runtime_error(path + ": " + reason),
          path_(std::move(path)),
          reason_(std::move(reason)) {}

    const std::string& Path() const { return path_; }
    const std::string& Reason() const { return reason_; }

  private:
    std::string path_;
    std::string reason_;
};

}  // namespace orvanta
