// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <span>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "kiss/KissFraming.h"

namespace orvanta::test {

using Bytes = std::vector<std::uint8_t>;

// Joins the parts in the order given into one buffer; an empty list gives an empty buffer.
inline Bytes Concat(std::initializer_list<Bytes> parts) {
    Bytes all;
    for (const Bytes& p : parts) {
        all.insert(all.end(), p.begin(), p.end());
    }
    return all;
}

inline Bytes Text(std::string_view text) {
    return Bytes(text.begin(), text.end());
}

// The lines of a text whose every line ends CR LF, as the exports write them.
inline std::vector<std::string> CrLfLines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    // Each line is cut at its CR LF, which is dropped. Text after the last CR LF is not returned
    // and fails the check below: "a\r\nb" gives {"a"}, with start 3 against size 4.
    for (std::size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2) {
        lines.push_back(text.substr(start, end - start));
    }
    EXPECT_EQ(start, text.size()) << "every line ends CR LF";
    return lines;
}

// Remembers every frame handed on, as the handler saw it.
class FrameRecorder : public FrameHandler {
  public:
    // The bytes are copied because the span only views the caller's buffer; Frames and Lengths
    // gain one entry each per call, so their indexes match.
    void OnFrame(std::span<const std::uint8_t> frame, std::size_t length) override {
        Frames.emplace_back(frame.begin(), frame.end());
        Lengths.push_back(length);
    }
    std::vector<Bytes> Frames;
    std::vector<std::size_t> Lengths;
};

// A scratch folder removed at the end of the test.
class TempDir {
  public:
    TempDir() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "orvanta-test-XXXXXX").string();
        // mkdtemp fills in the XXXXXX inside the string's own buffer, which is why the pattern is
        // a mutable string, and creates the folder.
        path_ = ::mkdtemp(pattern.data());
    }
    ~TempDir() {
        // The error_code overload keeps a failed removal from throwing out of the destructor.
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }
    const std::filesystem::path& Path() const { return path_; }

    // Binary mode writes the bytes unchanged, with no line-end translation; the full path is
    // returned for the code under test.
    std::string Write(const std::string& name, std::span<const std::uint8_t> bytes) const {
        const auto file = path_ / name;
        std::ofstream out(file, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()),
                  static_cast<std::streamsize>(bytes.size()));
        return file.string();
    }

    // Reads the whole file as raw bytes; a missing file gives an empty string.
    static std::string Read(const std::filesystem::path& file) {
        std::ifstream in(file, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

  private:
    std::filesystem::path path_;
};

}  // namespace orvanta::test
