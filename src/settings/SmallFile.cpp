// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/SmallFile.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "settings/ReadableFile.h"

namespace orvanta {

namespace {

constexpr std::size_t kBlock = 64 * 1024;

// "1 MiB", or bytes where the limit is no whole number of MiB.
std::string SizeText(std::uint64_t bytes) {
    constexpr std::uint64_t kMiB = std::uint64_t{1} << 20;
    if (bytes >= kMiB && bytes % kMiB == 0) {
        return std::to_string(bytes / kMiB) + " MiB";
    }
    return std::to_string(bytes) + " bytes";
}

}  // namespace

// One byte beyond the limit is asked for, which tells a longer file
// whatever its size said when it was opened.
SmallFile::Head SmallFile::ReadHead(const std::filesystem::path& path, std::uint64_t limit) {
    const ReadableFile file(path);
    if (file.Type() == ReadableFile::Kind::Folder) {
        throw NotRegular(path.string(), std::strerror(EISDIR));
    }
    if (file.Type() != ReadableFile::Kind::Regular) {
        throw NotRegular(path.string(), "not a regular file");
    }
    Head head;
    head.Text.reserve(static_cast<std::size_t>(std::min(file.Size(), limit) + 1));
    std::string block(kBlock, '\0');
    while (head.Text.size() <= limit) {
        const ssize_t n = ::read(file.Descriptor(), block.data(), block.size());
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n < 0) {
            throw FileError(path.string(), std::strerror(errno));
        }
        if (n == 0) {
            break;
        }
        head.Text.append(block.data(), static_cast<std::size_t>(n));
    }
    if (head.Text.size() > limit) {
        head.Cut = true;
        head.Text.resize(static_cast<std::size_t>(limit));
    }
    return head;
}

std::string SmallFile::Read(const std::filesystem::path& path, std::uint64_t limit) {
    Head head = ReadHead(path, limit);
    if (head.Cut) {
        throw FileError(path.string(), "larger than " + SizeText(limit));
    }
    return std::move(head.Text);
}

}  // namespace orvanta
