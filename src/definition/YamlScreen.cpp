// SPDX-License-Identifier: GPL-3.0-or-later
#include "definition/YamlScreen.h"

#include <yaml-cpp/eventhandler.h>
#include <yaml-cpp/yaml.h>

#include <set>
#include <sstream>
#include <string_view>
#include <vector>

#include "definition/DefinitionReader.h"
#include "model/Utf8.h"

namespace orvanta::definition {

namespace {

// Line and column (from 1) of byte `at` in `text`.
std::pair<int, int> PlaceOf(std::string_view text, std::size_t at) {
    int line = 1;
    std::size_t lineStart = 0;
    for (std::size_t i = 0; i < at; ++i) {
        if (text[i] == '\n') {
            ++line;
            lineStart = i + 1;
        }
    }
    return {line, static_cast<int>(at - lineStart) + 1};
}

void RequireUtf8(std::string_view text, const std::string& file) {
    for (std::size_t at = 0; at < text.size();) {
        // A SequenceLength of 0 marks an invalid sequence. The first one found is reported with
        // its line and column, and the text is never parsed.
        const std::size_t n = Utf8::SequenceLength(text.substr(at));
        if (n == 0) {
            const auto [line, column] = PlaceOf(text, at);
            throw DefinitionError(file, line, column, "", "the definition is not valid UTF-8");
        }
        at += n;
    }
}

// Counts the nodes the document stands for, aliases expanded, and checks
// the keys of every map as the events arrive.
class Screen : public YAML::EventHandler {
  public:
    Screen(const std::string& file, std::size_t allowance) : file_(file), allowance_(allowance) {}

    void OnDocumentStart(const YAML::Mark& mark) override {
        if (++documents_ > 1) {
            Fail(mark, "a second YAML document (a definition is one document)");
        }
    }
    void OnDocumentEnd() override {}

    void OnNull(const YAML::Mark& mark, YAML::anchor_t anchor) override { Leaf(mark, anchor, ""); }
    void OnScalar(const YAML::Mark& mark, const std::string&, YAML::anchor_t anchor,
                  const std::string& value) override {
        Leaf(mark, anchor, value);
    }
    void OnAlias(const YAML::Mark& mark, YAML::anchor_t anchor) override {
        // An alias to an anchor not yet remembered is counted as one node.
        const std::size_t size = anchor < sizes_.size() ? sizes_[anchor] : 1;
        expanded_ += size;
        // expanded_ minus events_ is the number of extra nodes aliases have added, so this refuses
        // once that exceeds the allowance. Example: an anchored list of three scalars has size 4,
        // so each alias to it adds 4 to expanded_ and nothing to events_.
        if (expanded_ > events_ + allowance_) {
            Fail(mark, "aliases expand the definition beyond " + std::to_string(allowance_) +
                           " more values");
        }
        // The alias passes no scalar, so an alias used as a key is not checked for duplicates.
        Child(mark, size, nullptr);
    }

    void OnSequenceStart(const YAML::Mark& mark, const std::string&, YAML::anchor_t anchor,
                         YAML::EmitterStyle::value) override {
        Open(mark, anchor, false);
    }
    void OnSequenceEnd() override { Close(); }
    void OnMapStart(const YAML::Mark& mark, const std::string&, YAML::anchor_t anchor,
                    YAML::EmitterStyle::value) override {
        Open(mark, anchor, true);
    }
    void OnMapEnd() override { Close(); }

  private:
    struct OpenNode {
        bool map = false;
        YAML::anchor_t anchor = 0;
        YAML::Mark mark;
        std::size_t size = 1;      // nodes, aliases expanded
        std::size_t children = 0;  // keys and values of a map alike
        std::set<std::string, std::less<>> keys;
    };

    [[noreturn]] void Fail(const YAML::Mark& mark, const std::string& reason) const {
        throw DefinitionError(file_, mark.line + 1, mark.column + 1, "", reason);
    }

    void Leaf(const YAML::Mark& mark, YAML::anchor_t anchor, const std::string& value) {
        ++events_;
        ++expanded_;
        // The anchor is recorded with size 1, a leaf's only node, before the leaf joins its
        // parent.
        Remember(anchor, 1);
        Child(mark, 1, &value);
    }

    // A node ends inside the container open above it: a map's even children
    // are its keys, each of which may stand once.
    void Child(const YAML::Mark& mark, std::size_t size, const std::string* scalar) {
        if (open_.empty()) {
            return;
        }
        OpenNode& parent = open_.back();
        parent.size += size;
        // A map's children alternate key and value, so an even count before this node means it is
        // a key. A null key arrives as the empty text.
        if (parent.map && parent.children % 2 == 0 && scalar != nullptr &&
            !parent.keys.insert(*scalar).second) {
            Fail(mark, "the key '" + *scalar + "' is given twice in this map");
        }
        ++parent.children;
    }

    void Open(const YAML::Mark& mark, YAML::anchor_t anchor, bool map) {
        ++events_;
        ++expanded_;
        OpenNode node;
        node.map = map;
        node.anchor = anchor;
        node.mark = mark;
        open_.push_back(std::move(node));
    }

    void Close() {
        // Popped before Child, so the closed node counts toward the container open above it, or
        // toward nothing if it was the root.
        OpenNode node = std::move(open_.back());
        open_.pop_back();
        Remember(node.anchor, node.size);
        Child(node.mark, node.size, nullptr);
    }

    void Remember(YAML::anchor_t anchor, std::size_t size) {
        if (anchor == 0) {
            return;
        }
        if (sizes_.size() <= anchor) {
            // Slots filled by the resize default to size 1, matching the count OnAlias uses for an
            // unknown anchor.
            sizes_.resize(anchor + 1, 1);
        }
        sizes_[anchor] = size;
    }

    // A reference: the file name must outlive the Screen, as it does in ScreenYaml.
    const std::string& file_;
    std::size_t allowance_;
    int documents_ = 0;
    std::size_t events_ = 0;
    std::size_t expanded_ = 0;
    std::vector<std::size_t> sizes_;  // by anchor: nodes it stands for
    std::vector<OpenNode> open_;
};

}  // namespace

void ScreenYaml(const std::string& text, const std::string& file) {
    // Checked before parsing, so an invalid byte is reported at its own line and column.
    RequireUtf8(text, file);
    std::istringstream in(text);
    YAML::Parser parser(in);
    Screen screen(file, kMaxAliasNodes);
    try {
        // The loop runs until the parser has no more documents. The Screen throws on a second one,
        // so at most one document is read through.
        while (parser.HandleNextDocument(screen)) {
        }
    } catch (const YAML::Exception& e) {
        // yaml-cpp marks count from 0 and are negative when no place is known; such a place is
        // reported as line and column 0.
        throw DefinitionError(file, e.mark.line >= 0 ? e.mark.line + 1 : 0,
                              e.mark.column >= 0 ? e.mark.column + 1 : 0, "", e.msg);
    }
}

}  // namespace orvanta::definition
