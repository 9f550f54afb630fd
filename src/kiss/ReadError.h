#pragma once

#include <stdexcept>
#include <string>

namespace orvanta {

// A log that could not be read, with the file and the reason.
class ReadError : public std::runtime_error {
  public:
    ReadError(std::string path, std::string reason)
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
