// SPDX-License-Identifier: GPL-3.0-or-later
#include "BenchLog.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>

namespace orvanta::bench {

BenchLog::BenchLog(tools::SampleLogGenerator::Content content)
    : name_(content == tools::SampleLogGenerator::Content::Random ? "random" : "drifting") {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "orvanta-bench-XXXXXX").string();
    // mkstemp replaces the XXXXXX in `pattern` in place, so `file_` gets the name that was
    // actually created.
    const int fd = ::mkstemp(pattern.data());
    std::FILE* f = fd >= 0 ? ::fdopen(fd, "wb") : nullptr;
    if (f == nullptr) {
        std::perror("orvanta-bench: temporary log");
        std::exit(1);
    }
    file_ = pattern;
    tools::SampleLogGenerator generator(2018, content);
    std::vector<std::uint8_t> piece;
    // Writes whole pieces of 1000 beacons until TargetBytes is reached, so the size can pass the
    // target by up to one piece.
    while (size_ < TargetBytes) {
        piece.clear();
        generator.Generate(1000, piece);
        std::fwrite(piece.data(), 1, piece.size(), f);
        size_ += piece.size();
        beacons_ += 1000;
    }
    std::fclose(f);
}

const std::vector<std::uint8_t>& BenchLog::Bytes() {
    if (bytes_.empty()) {
        // Reads the file once, on the first call; if fewer bytes come back, the vector is cut to
        // what was read.
        bytes_.resize(size_);
        std::FILE* f = std::fopen(file_.c_str(), "rb");
        const std::size_t n = f != nullptr ? std::fread(bytes_.data(), 1, size_, f) : 0;
        if (f != nullptr) {
            std::fclose(f);
        }
        bytes_.resize(n);
    }
    return bytes_;
}

void BenchLog::Release() {
    // Swapping with an empty vector gives the capacity back, which clear() would keep; a later
    // Bytes() reads the file again.
    std::vector<std::uint8_t>().swap(bytes_);
}

BenchLog::~BenchLog() {
    if (!file_.empty()) {
        std::remove(file_.c_str());
    }
}

}  // namespace orvanta::bench
