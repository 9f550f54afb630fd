#pragma once

#include <string>
#include <string_view>

namespace orvanta::cli {

// JSON pieces for the jsonl output, written straight into a buffer.
class JsonText {
public:
    // A quoted JSON string from single-byte Windows-1252 text, in UTF-8;
    // the five bytes that code page leaves undefined map to the same-valued
    // code points. Control characters are escaped.
    static void AppendString(std::string& out, std::string_view windows1252);

    // The shortest text that reads back as the same double; null for NaN
    // and infinities, which JSON cannot carry.
    static void AppendNumber(std::string& out, double value);
};

}  // namespace orvanta::cli
