// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/OwnExport.h"

namespace orvanta::app {

// Each pass moves `end` past one line end, and a last line without one is taken whole. So
// Heading("a\nb\nc", 2) is "a\nb\n", Heading("a\nb", 5) is all of it, and zero lines give an empty
// string.
std::string OwnExport::Heading(std::string_view content, int lines) {
    std::size_t end = 0;
    for (int i = 0; i < lines && end < content.size(); ++i) {
        const std::size_t lineEnd = content.find('\n', end);
        end = lineEnd == std::string_view::npos ? content.size() : lineEnd + 1;
    }
    return std::string(content.substr(0, end));
}

OwnExport::Recogniser OwnExport::BeginningWith(std::string heading) {
    return [heading = std::move(heading)](std::string_view start, bool) {
        // An empty heading matches nothing, and `whole` plays no part here.
        return !heading.empty() && start.starts_with(heading);
    };
}

OwnExport::Recogniser OwnExport::FieldLines(std::vector<std::string> fieldNames) {
    return [names = std::move(fieldNames)](std::string_view start, bool whole) {
        std::size_t next = 0;  // a field comes after the one of the line before
        while (!start.empty()) {
            const std::size_t end = start.find('\n');
            if (end == std::string_view::npos) {
                // The look may cut the last line; a whole report ends each one.
                return !whole;
            }
            const std::string_view line = start.substr(0, end);
            start.remove_prefix(end + 1);
            bool named = false;
            // The search for a line's name starts after the name the previous line matched and
            // skips names that don't match. With names a, b, c the lines "b = 1", "c = 2" pass,
            // but "c = 2", "b = 1" fail.
            for (; next < names.size() && !named; ++next) {
                named = line.starts_with(names[next]) &&
                        line.substr(names[next].size()).starts_with(" = ");
            }
            if (!named) {
                return false;
            }
        }
        return true;
    };
}

}  // namespace orvanta::app
