// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/output/ProgressLine.h"

#include <cmath>
#include <cstdio>

#include "kiss/ReadingReport.h"

namespace orvanta::cli {

namespace {

// A decimal megabyte of 10^6 bytes, used for both sizes and speed.
constexpr double kMegabyte = 1e6;

double Seconds(ProgressLine::Clock::duration d) {
    return std::chrono::duration<double>(d).count();
}

// snprintf cuts the text at 63 characters rather than writing past the array.
std::string Format(const char* pattern, double value) {
    char text[64];
    std::snprintf(text, sizeof text, pattern, value);
    return text;
}

}  // namespace

// errBuffer_ is declared before line_ and clearing_, so both are built on the original buffer.
// line_ writes there directly, so Show never clears its own line through clearing_.
ProgressLine::ProgressLine(std::ostream& err, bool enabled, Timing timing)
    : err_(err),
      enabled_(enabled),
      timing_(timing),
      errBuffer_(err.rdbuf()),
      line_(errBuffer_),
      clearing_(*this, *errBuffer_) {
    if (enabled_) {
        // Only an enabled line redirects err; otherwise writes to err go straight through.
        err_.rdbuf(&clearing_);
    }
}

ProgressLine::~ProgressLine() {
    // The line is cleared before the original buffer is restored, so nothing of it stays on the
    // terminal.
    Clear();
    if (enabled_) {
        err_.rdbuf(errBuffer_);
    }
}

std::string ProgressLine::FileText(std::uint64_t bytesRead, std::optional<std::uint64_t> total,
                                   std::int64_t beacons, double seconds) {
    const double read = static_cast<double>(bytesRead);
    std::string text = Format("%.1f", read / kMegabyte);
    // A total of zero counts as unknown, which also avoids dividing by zero.
    if (total && *total > 0) {
        const double whole = static_cast<double>(*total);
        text += Format(" of %.1f MB", whole / kMegabyte);
        // Capped by min, so bytes read past the total still show 100%. With 12 MB of 512 MB, 2.34
        // is floored to 2%.
        text += Format(" (%.0f%%)", std::floor(100.0 * std::min(read, whole) / whole));
    } else {
        text += " MB";
    }
    text += ", " + CountText(static_cast<std::uint64_t>(beacons), "beacon", "beacons");
    if (seconds > 0) {
        const double rate = read / seconds;
        text += Format(", %.1f MB/s", rate / kMegabyte);
        // Requiring the total to be at least bytesRead keeps the unsigned subtraction from
        // wrapping. With 500 MB left at 48 MB/s, 10.4 rounds up to 11 s.
        if (total && rate > 0 && *total >= bytesRead) {
            text +=
                Format(", %.0f s left", std::ceil(static_cast<double>(*total - bytesRead) / rate));
        }
    }
    return text;
}

std::string ProgressLine::LiveText(const std::string& input, const std::string& state,
                                   std::int64_t beacons) {
    return input + ": " + state + ", " +
           CountText(static_cast<std::uint64_t>(beacons), "beacon", "beacons") + " received";
}

bool ProgressLine::Due(double sinceStart, std::optional<double> sinceShown, Timing timing) {
    // By default the first line comes 1.0 s into the run. Each later one comes 0.25 s after the
    // last shown.
    if (!sinceShown) {
        return sinceStart >= timing.FirstAfter;
    }
    return *sinceShown >= timing.Every;
}

bool ProgressLine::DueNow() {
    if (!enabled_) {
        return false;
    }
    const auto now = Clock::now();
    std::optional<double> sinceShown;
    if (shown_) {
        sinceShown = Seconds(now - *shown_);
    }
    return Due(Seconds(now - start_), sinceShown, timing_);
}

void ProgressLine::File(std::uint64_t bytesRead, std::optional<std::uint64_t> total,
                        std::int64_t beacons) {
    if (DueNow()) {
        // The speed uses inputStart_, which Restart moves for each input. Due uses start_, the
        // start of the whole run.
        Show(FileText(bytesRead, total, beacons, Seconds(Clock::now() - inputStart_)));
    }
}

void ProgressLine::Live(const std::string& input, const std::string& state, std::int64_t beacons) {
    if (DueNow()) {
        Show(LiveText(input, state, beacons));
    }
}

void ProgressLine::Show(const std::string& text) {
    const std::lock_guard lock(mutex_);
    // Carriage return, the line, then erase what a longer earlier line left.
    line_ << '\r' << text << "\x1b[K" << std::flush;
    // This time starts the next Every interval.
    shown_ = Clock::now();
    onScreen_ = true;
}

void ProgressLine::Clear() {
    const std::lock_guard lock(mutex_);
    ClearLocked();
}

void ProgressLine::ClearLocked() {
    if (onScreen_) {
        // The caller holds mutex_. Without a line on screen, nothing is written.
        line_ << "\r\x1b[K" << std::flush;
        onScreen_ = false;
    }
}

ProgressLine::ClearingBuffer::int_type ProgressLine::ClearingBuffer::overflow(int_type c) {
    // With eof there is nothing to write. Returning not_eof reports success and leaves the line
    // alone.
    if (traits_type::eq_int_type(c, traits_type::eof())) {
        return traits_type::not_eof(c);
    }
    const std::lock_guard lock(progress_.mutex_);
    // The lock shared with Show keeps a message from another thread from landing inside a line
    // being drawn.
    progress_.ClearLocked();
    return target_.sputc(traits_type::to_char_type(c));
}

std::streamsize ProgressLine::ClearingBuffer::xsputn(const char* s, std::streamsize n) {
    const std::lock_guard lock(progress_.mutex_);
    progress_.ClearLocked();
    return target_.sputn(s, n);
}

}  // namespace orvanta::cli
