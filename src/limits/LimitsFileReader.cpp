// SPDX-License-Identifier: GPL-3.0-or-later
#include "limits/LimitsFileReader.h"

#include <array>
#include <charconv>
#include <cmath>
#include <map>
#include <set>
#include <sstream>
#include <vector>

#include "model/FileError.h"
#include "settings/SmallFile.h"
#include "settings/Trim.h"

namespace orvanta {

namespace {

// The index of each key here is shared by Section::Values, Section::Lines and the order of
// ChannelLimits' fields, and it runs from the lowest limit to the highest, which is the order
// CloseSection checks.
constexpr std::array<std::string_view, 4> kKeys = {"red_low", "amber_low", "amber_high",
                                                   "red_high"};

std::string Quoted(std::string_view s) {
    return "\"" + std::string(s) + "\"";
}

// One section as read so far: the channels it names and each key's value and line.
struct Section {
    std::vector<std::size_t> Channels;
    std::array<std::optional<double>, 4> Values{};
    // The line each value was given on, so an out-of-order limit is reported on its own line
    // rather than on the line where the section ended.
    std::array<int, 4> Lines{};
};

// The names sections may take: a channel's caption (several channels may
// share one) or a satellite field's name.
struct SectionNames {
    std::vector<std::string_view> Names;  // by channel index
    // A prefix to which the quoted caption is appended.
    const char* Missing;                  // what a name that is not there is told with
};

// Lines are fed in order through Line, then Finish is called once. A section stays open in
// section_ until the next header or Finish closes it, and only closing it writes its limits into
// table_.
class Parser {
  public:
    // The table is sized to the list of names, so every index OpenSection collects is valid for
    // LimitTable::Set.
    Parser(std::string source, SectionNames names)
        : source_(std::move(source)), names_(std::move(names)), table_(names_.Names.size()) {}

    void Line(std::string_view raw, int number) {
        number_ = number;
        const std::string_view line = Trim(raw);
        // Only a whole line, after trimming, can be a comment; text after a value, as in "red_low
        // = 3 ; note", makes Number fail.
        if (line.empty() || line.front() == ';' || line.front() == '#') {
            return;
        }
        if (line.front() == '[') {
            OpenSection(line);
        } else {
            Key(line);
        }
    }

    LimitTable Finish() {
        CloseSection();
        return table_;
    }

  private:
    [[noreturn]] void Fail(const std::string& reason) const {
        throw FileError(source_, "line " + std::to_string(number_) + ": " + reason);
    }

    void OpenSection(std::string_view line) {
        if (line.back() != ']') {
            Fail("a section needs a closing \"]\"");
        }
        // The previous section is checked and stored before this header is looked at, so its
        // errors are raised before any error about this line.
        CloseSection();
        const std::string_view caption = Trim(line.substr(1, line.size() - 2));
        // Captions are compared after trimming and with case kept, so "[ Batt Volt ]" repeats
        // "[Batt Volt]" but "[batt volt]" does not.
        if (!captions_.insert(std::string(caption)).second) {
            Fail("the section " + Quoted(caption) + " is given twice");
        }
        section_.emplace();
        // Every index whose name matches is collected, so one section sets all the channels that
        // share a caption.
        for (std::size_t i = 0; i < names_.Names.size(); ++i) {
            if (names_.Names[i] == caption) {
                section_->Channels.push_back(i);
            }
        }
        if (section_->Channels.empty()) {
            Fail(names_.Missing + Quoted(caption));
        }
    }

    void Key(std::string_view line) {
        const auto equals = line.find('=');
        if (equals == std::string_view::npos) {
            Fail("expected [caption], key = value or a comment");
        }
        // A line without "=" gets the general message even before any section, because that check
        // comes first.
        if (!section_) {
            Fail("a key before the first [caption]");
        }
        const std::string_view key = Trim(line.substr(0, equals));
        std::size_t k = 0;
        while (k < kKeys.size() && kKeys[k] != key) {
            ++k;
        }
        if (k == kKeys.size()) {
            Fail("unknown key " + Quoted(key) +
                 " (expected red_low, amber_low, amber_high or red_high)");
        }
        if (section_->Values[k]) {
            Fail(Quoted(key) + " is given twice");
        }
        // Number throws on bad text, so a line number is stored only beside a value that was read.
        section_->Values[k] = Number(Trim(line.substr(equals + 1)));
        section_->Lines[k] = number_;
    }

    double Number(std::string_view text) const {
        const std::string_view shown = text;
        // std::from_chars takes no leading "+", so it is removed here, while the message still
        // quotes the text as written. An empty value, trailing text, or "inf" and "nan" (which
        // isfinite rejects) all fail.
        if (text.starts_with('+')) {
            text.remove_prefix(1);
        }
        double value = 0;
        const char* end = text.data() + text.size();
        const auto [stop, ec] = std::from_chars(text.data(), end, value);
        if (text.empty() || ec != std::errc() || stop != end || !std::isfinite(value)) {
            Fail(Quoted(shown) + " is not a number");
        }
        return value;
    }

    // The limits of a section must nest, or the colours would contradict each other.
    void CloseSection() {
        if (!section_) {
            return;
        }
        // Only the limits given are compared, each with the nearest one below it, and equal values
        // pass. With red_low 10, amber_high 8 and no amber_low, the check at amber_high fails with
        // "amber_high lies below red_low".
        std::optional<std::size_t> below;
        for (std::size_t k = 0; k < kKeys.size(); ++k) {
            if (!section_->Values[k]) {
                continue;
            }
            if (below && *section_->Values[*below] > *section_->Values[k]) {
                // CloseSection runs from the next header or from Finish, when number_ holds
                // another line, so it is set to the offending key's line for the error.
                number_ = section_->Lines[k];
                Fail(std::string(kKeys[k]) + " lies below " + std::string(kKeys[*below]));
            }
            below = k;
        }
        const ChannelLimits limits{section_->Values[0], section_->Values[1], section_->Values[2],
                                   section_->Values[3]};
        for (std::size_t channel : section_->Channels) {
            table_.Set(channel, limits);
        }
        // Clearing the section makes a second close, for example from Finish after the last
        // header, do nothing.
        section_.reset();
    }

    std::string source_;
    SectionNames names_;
    int number_ = 0;
    std::optional<Section> section_;
    std::set<std::string> captions_;
    LimitTable table_;
};

LimitTable ParseSections(std::istream& in, const std::string& source, SectionNames names) {
    Parser parser(source, std::move(names));
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        // Only the first line can start with the byte-order mark.
        if (number == 1 && line.starts_with("\xEF\xBB\xBF")) {
            line.erase(0, 3);  // editors on some systems start UTF-8 files with a mark
        }
        parser.Line(line, number);
    }
    return parser.Finish();
}

SectionNames Captions() {
    SectionNames names{{}, "no channel has the caption "};
    for (const Channel& c : ChannelCatalogue::All()) {
        names.Names.push_back(c.Caption);
    }
    return names;
}

// The views refer to the caller's strings, which outlive the parse because ParseSections finishes
// within this call.
SectionNames FieldNames(std::span<const std::string> fields) {
    return {std::vector<std::string_view>(fields.begin(), fields.end()), "no field is named "};
}

}  // namespace

LimitTable LimitsFileReader::Parse(std::istream& in, const std::string& source) {
    return ParseSections(in, source, Captions());
}

LimitTable LimitsFileReader::Parse(std::istream& in, const std::string& source,
                                   std::span<const std::string> fieldNames) {
    return ParseSections(in, source, FieldNames(fieldNames));
}

LimitTable LimitsFileReader::Read(const std::filesystem::path& path) {
    // The whole file is read into memory and parsed from a string stream, and the path is the
    // source named in every error.
    std::istringstream in(SmallFile::Read(path));
    return Parse(in, path.string());
}

LimitTable LimitsFileReader::Read(const std::filesystem::path& path,
                                  std::span<const std::string> fieldNames) {
    std::istringstream in(SmallFile::Read(path));
    return Parse(in, path.string(), fieldNames);
}

}  // namespace orvanta
