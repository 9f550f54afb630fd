// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <chrono>
#include <cstdint>
#include <mutex>
#include <optional>
#include <ostream>
#include <streambuf>
#include <string>

namespace orvanta::cli {

// When the line is shown: first after a second, so short runs stay silent,
// then four times a second.
struct ProgressTiming {
    double FirstAfter = 1.0;
    double Every = 0.25;
};

// A one-line report of a long run on a terminal's standard error, written
// over itself and cleared at the end, so a 5 GiB log shows how far it is.
// It stays away from anything that is not a terminal, and from a terminal
// that also shows the output, where it would break the output's lines.
class ProgressLine {
  public:
    using Clock = std::chrono::steady_clock;

    using Timing = ProgressTiming;
    static constexpr double FirstAfterSeconds = Timing{}.FirstAfter;
    static constexpr double EverySeconds = Timing{}.Every;

    // While it lives, whatever else is written to `err` (a check's message,
    // a sender's report) first takes a line shown away, so that no message
    // is glued onto it.
    ProgressLine(std::ostream& err, bool enabled, Timing timing = {});
    ~ProgressLine();
    ProgressLine(const ProgressLine&) = delete;
    ProgressLine& operator=(const ProgressLine&) = delete;

    // Whether a progress line belongs on standard error at all.
    static bool Wanted(bool errIsTerminal, bool outputIsTerminal) {
        return errIsTerminal && !outputIsTerminal;
    }

    void File(std::uint64_t bytesRead, std::optional<std::uint64_t> total, std::int64_t beacons);
    void Live(const std::string& input, const std::string& state, std::int64_t beacons);
    // Takes the line away, before a message or at the end.
    void Clear();
    // A new input: its speed and time left start again.
    void Restart() { inputStart_ = Clock::now(); }

    // "12.0 of 512.0 MB (2%), 1203 beacons, 48.0 MB/s, 10 s left"; the total
    // and the time left only when the size is known.
    static std::string FileText(std::uint64_t bytesRead, std::optional<std::uint64_t> total,
                                std::int64_t beacons, double seconds);
    // "127.0.0.1:8001: connected, 12 beacons received"
    static std::string LiveText(const std::string& input, const std::string& state,
                                std::int64_t beacons);
    // Whether to write the line now, `sinceStart` into the run and
    // `sinceShown` after the last one (nothing when none was shown yet).
    static bool Due(double sinceStart, std::optional<double> sinceShown, Timing timing = {});

  private:
    // Stands in for the buffer of `err`: a write first clears the line.
    class ClearingBuffer : public std::streambuf {
      public:
        ClearingBuffer(ProgressLine& progress, std::streambuf& target)
            : progress_(progress), target_(target) {}

      protected:
        int_type overflow(int_type c) override;
        std::streamsize xsputn(const char* s, std::streamsize n) override;
        int sync() override { return target_.pubsync(); }

      private:
        ProgressLine& progress_;
        std::streambuf& target_;
    };

    void Show(const std::string& text);
    bool DueNow();
    void ClearLocked();

    std::ostream& err_;
    bool enabled_;
    Timing timing_;
    std::streambuf* errBuffer_;  // the one `err` had
    std::ostream line_;          // writes there directly
    ClearingBuffer clearing_;
    std::mutex mutex_;  // a message may come from a sending thread
    Clock::time_point start_ = Clock::now();
    Clock::time_point inputStart_ = start_;
    std::optional<Clock::time_point> shown_;
    bool onScreen_ = false;
};

}  // namespace orvanta::cli
