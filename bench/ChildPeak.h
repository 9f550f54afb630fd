// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The peak memory of a real command, run as a child process, and the line
// the memory benchmarks print for it against their aim.

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>

namespace orvanta::bench {

struct Peak {
    double MiB = -1;
    double Seconds = 0;
    int Status = -1;
};

// Runs `argv` after `prepare` (which runs in the child, to set its
// environment and streams) and reads the child's peak resident size.
template <typename Prepare>
Peak ChildPeak(const char* const* argv, Prepare prepare) {
    const auto start = std::chrono::steady_clock::now();
    const pid_t child = ::fork();
    if (child == 0) {
        prepare();
        ::execv(argv[0], const_cast<char* const*>(argv));
        ::_exit(127);
    }
    int status = 0;
    struct rusage usage {};
    Peak peak;
    if (child < 0 || ::wait4(child, &status, 0, &usage) < 0) {
        return peak;
    }
    peak.Seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    peak.Status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    peak.MiB = static_cast<double>(usage.ru_maxrss) / 1024.0;  // ru_maxrss is in KiB
    return peak;
}

// "  NAME  PEAK  met|MISSED  MARGIN %  < AIM  (SECONDS s)", or why it was
// not measured when the command did not end with `expectedStatus`.
inline void PrintPeak(const char* name, const Peak& peak, int expectedStatus, double aimMiB) {
    if (peak.MiB < 0 || peak.Status != expectedStatus) {
        std::printf("  %-38s not run (exit %d, not %d)\n", name, peak.Status, expectedStatus);
        return;
    }
    std::printf("  %-38s %-10.1f %-6s %+5.0f %%   < %.0f   (%.1f s)\n", name, peak.MiB,
                peak.MiB < aimMiB ? "met" : "MISSED", (1 - peak.MiB / aimMiB) * 100, aimMiB,
                peak.Seconds);
}

}  // namespace orvanta::bench
