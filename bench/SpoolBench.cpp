// SPDX-License-Identifier: GPL-3.0-or-later
// What a pass's answers cost the submit spool when it remembers many
// frames: 120 answers (each queued once, then accepted) against a spool of
// 200,000 accepted frames, each saved and synced as a run saves it. Prints
// the time and the bytes handed to the system for the 120 answers, and the
// time to read the spool at the start of a run.
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "cli/submit/SpoolFile.h"

using namespace orvanta;

namespace {

constexpr int kRemembered = 200000;
constexpr int kAnswers = 120;

// Bytes this process has passed to write() so far.
long long WrittenBytes() {
    std::ifstream io("/proc/self/io");
    std::string name;
    long long value = 0;
    while (io >> name >> value) {
        if (name == "wchar:") {
            return value;
        }
    }
    return -1;
}

double SecondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void MakeSpool(const std::filesystem::path& folder, std::int64_t now) {
    SubmitSpool spool;
    for (int i = 0; i < kRemembered; ++i) {
        spool.MarkSent("https://db.example/api/telemetry/",
                       SubmitSpool::KeyOf({}, now - i * 1000LL), now);
    }
    std::filesystem::create_directories(folder);
    std::ofstream(folder / cli::SpoolFile::FileName) << spool.Text();
}

}  // namespace

int main() {
    char pattern[] = "/tmp/orvanta-spool-bench-XXXXXX";
    const std::filesystem::path folder = ::mkdtemp(pattern);
    const std::int64_t now = cli::SpoolFile::SystemNowMs();
    MakeSpool(folder, now);
    const auto readStart = std::chrono::steady_clock::now();
    cli::SpoolFile file(folder, false);
    const double readSeconds = SecondsSince(readStart);

    const long long writtenBefore = WrittenBytes();
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < kAnswers; ++i) {
        const std::string key = SubmitSpool::KeyOf({}, now + i * 1000LL);
        file.Spool().Queue({"https://db.example/api/telemetry/", key, "noradID=1&frame=00"});
        file.Save();
        file.Spool().MarkSent("https://db.example/api/telemetry/", key, file.NowMs());
        file.Save();
    }
    const double seconds = SecondsSince(start);
    const long long written = WrittenBytes() - writtenBefore;
    std::printf("spool of %d frames: read in %.2f s; %d answers saved in %.2f s, %.1f kB written\n",
                kRemembered, readSeconds, 2 * kAnswers, seconds, written / 1e3);
    std::filesystem::remove_all(folder);
    return 0;
}
