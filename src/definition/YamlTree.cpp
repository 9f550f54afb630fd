// SPDX-License-Identifier: GPL-3.0-or-later
#include "definition/YamlTree.h"

#include <yaml-cpp/eventhandler.h>
#include <yaml-cpp/yaml.h>

#include <set>
#include <sstream>

#include "definition/DefinitionError.h"
#include "model/Utf8.h"

namespace orvanta::definition {

namespace {

// Line and column (from 1) of byte `at` in `text`.
std::pair<int, int> PlaceOf(std::string_view text, std::size_t at) {
    // Columns count bytes from the line's start, so a multi-byte character moves the column by its
    // byte length.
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
        // Runs before the bracket count and the parser, so both only ever see valid UTF-8.
        const std::size_t n = Utf8::SequenceLength(text.substr(at));
        if (n == 0) {
            const auto [line, column] = PlaceOf(text, at);
            throw DefinitionError(file, line, column, "", "the definition is not valid UTF-8");
        }
        at += n;
    }
}

// The parser refuses flow collections nested deeper than 2000 levels, but
// only after it has scanned every bracket ahead of them, which on a long
// run of them takes many times the text's size. Brackets are counted here
// first, quoted or not: a definition never opens this many.
constexpr int kMaxBrackets = 2000;

void RequireShallow(std::string_view text, const std::string& file) {
    int depth = 0;
    // Every bracket counts, inside quotes and comments too. A closer with nothing open is ignored,
    // so "]][" leaves a depth of 1.
    for (std::size_t at = 0; at < text.size(); ++at) {
        const char c = text[at];
        if (c == '[' || c == '{') {
            if (++depth > kMaxBrackets) {
                const auto [line, column] = PlaceOf(text, at);
                throw DefinitionError(
                    file, line, column, "",
                    "more than " + std::to_string(kMaxBrackets) + " brackets open at once");
            }
        } else if ((c == ']' || c == '}') && depth > 0) {
            --depth;
        }
    }
}

}  // namespace

// Builds the tree from the parser's events. A container's children are
// gathered while it is open and laid down together when it closes; an
// alias is the anchored node itself, and counts the nodes it stands for.
class YamlTreeBuilder : public YAML::EventHandler {
  public:
    // The builder writes straight into the tree's node, text and child arrays, and keeps a
    // reference to the file name, which must outlive it.
    YamlTreeBuilder(YamlTree& tree, const std::string& file) : tree_(tree), file_(file) {}

    void OnDocumentStart(const YAML::Mark& mark) override {
        if (++documents_ > 1) {
            Fail(mark, "a second YAML document (a definition is one document)");
        }
    }
    void OnDocumentEnd() override {}

    void OnNull(const YAML::Mark& mark, YAML::anchor_t anchor) override {
        // Nulls carry no text and count as plain.
        Leaf(mark, anchor, YamlTree::Kind::Null, nullptr, true);
    }
    void OnScalar(const YAML::Mark& mark, const std::string& tag, YAML::anchor_t anchor,
                  const std::string& value) override {
        // A scalar is plain unless its tag is exactly "!".
        Leaf(mark, anchor, YamlTree::Kind::Scalar, &value, tag != "!");
    }
    void OnAlias(const YAML::Mark& mark, YAML::anchor_t anchor) override {
        // Unlike in the screen, an alias to an anchor not yet seen is an error here.
        if (anchor >= anchors_.size() || !anchors_[anchor].set) {
            Fail(mark, "an alias to no anchor before it");
        }
        const Anchored& target = anchors_[anchor];
        // The alias adds no entry of its own: its target's index is listed again as a child, so
        // nodes can be shared. added_ counts the nodes a full expansion would hold.
        added_ += target.size;
        if (added_ > YamlTree::kMaxAliasNodes) {
            Fail(mark, "aliases expand the definition beyond " +
                           std::to_string(YamlTree::kMaxAliasNodes) + " more values");
        }
        Child(mark, target.index, target.size);
    }
    void OnSequenceStart(const YAML::Mark& mark, const std::string&, YAML::anchor_t anchor,
                         YAML::EmitterStyle::value) override {
        Open(mark, anchor, YamlTree::Kind::Sequence);
    }
    void OnSequenceEnd() override { Close(); }
    void OnMapStart(const YAML::Mark& mark, const std::string&, YAML::anchor_t anchor,
                    YAML::EmitterStyle::value) override {
        Open(mark, anchor, YamlTree::Kind::Map);
    }
    void OnMapEnd() override { Close(); }

  private:
    struct OpenNode {
        // Position of this container's own entry in the tree's nodes.
        std::uint32_t index = 0;
        YAML::anchor_t anchor = 0;
        std::size_t size = 1;  // nodes, aliases expanded
        // Gathered while the container is open and copied into the tree's child array in one block
        // on close, so each container's children are contiguous.
        std::vector<std::uint32_t> children;
        std::set<std::string, std::less<>> keys;
    };
    struct Anchored {
        bool set = false;
        std::uint32_t index = 0;
        std::size_t size = 1;
    };

    [[noreturn]] void Fail(const YAML::Mark& mark, const std::string& reason) const {
        throw DefinitionError(file_, mark.line + 1, mark.column + 1, "", reason);
    }

    std::uint32_t Add(const YAML::Mark& mark, YamlTree::Kind kind) {
        YamlTree::Entry e;
        e.kind = kind;
        e.line = mark.line;
        e.column = mark.column;
        tree_.nodes_.push_back(e);
        return static_cast<std::uint32_t>(tree_.nodes_.size() - 1);
    }

    void Leaf(const YAML::Mark& mark, YAML::anchor_t anchor, YamlTree::Kind kind,
              const std::string* value, bool plain) {
        const std::uint32_t index = Add(mark, kind);
        // The entry is looked up by index after Add, since the push_back inside Add may move the
        // entries.
        YamlTree::Entry& e = tree_.nodes_[index];
        e.plain = plain;
        if (value != nullptr) {
            // The text index is the scalar's position in the text array, taken before the push.
            e.text = static_cast<std::uint32_t>(tree_.texts_.size());
            tree_.texts_.push_back(*value);
        }
        Remember(anchor, index, 1);
        Child(mark, index, 1);
    }

    // A node ends inside the container open above it; a map's even
    // children are its keys, each of which may stand once.
    void Child(const YAML::Mark& mark, std::uint32_t index, std::size_t size) {
        if (open_.empty()) {
            tree_.root_ = index;
            return;
        }
        OpenNode& parent = open_.back();
        const YamlTree::Entry& e = tree_.nodes_[index];
        // A key is any scalar at an even position of a map, reached directly or through an alias.
        // Null, sequence and map keys are not checked.
        if (tree_.nodes_[parent.index].kind == YamlTree::Kind::Map &&
            parent.children.size() % 2 == 0 && e.kind == YamlTree::Kind::Scalar) {
            const std::string& key = tree_.texts_[e.text];
            if (!parent.keys.insert(key).second) {
                Fail(mark, "the key '" + key + "' is given twice in this map");
            }
        }
        // The parent's size counts its own entry plus every node below it, with alias targets
        // counted in full.
        parent.size += size;
        parent.children.push_back(index);
    }

    void Open(const YAML::Mark& mark, YAML::anchor_t anchor, YamlTree::Kind kind) {
        OpenNode node;
        node.index = Add(mark, kind);
        node.anchor = anchor;
        open_.push_back(std::move(node));
        // Marks are kept beside the open containers, so Close can report a duplicate key that is a
        // container at the place where it starts.
        marks_.push_back(mark);
    }

    void Close() {
        OpenNode node = std::move(open_.back());
        open_.pop_back();
        const YAML::Mark mark = marks_.back();
        marks_.pop_back();
        YamlTree::Entry& e = tree_.nodes_[node.index];
        // Inner containers close first and append their children first, so a container's block
        // comes after its descendants' blocks and spans first to first + count.
        e.first = static_cast<std::uint32_t>(tree_.children_.size());
        e.count = static_cast<std::uint32_t>(node.children.size());
        tree_.children_.insert(tree_.children_.end(), node.children.begin(), node.children.end());
        Remember(node.anchor, node.index, node.size);
        // The node was popped before this call, so the closed container joins the one open above
        // it, or becomes the root.
        Child(mark, node.index, node.size);
    }

    void Remember(YAML::anchor_t anchor, std::uint32_t index, std::size_t size) {
        if (anchor == 0) {
            return;
        }
        if (anchors_.size() <= anchor) {
            // Slots made by the resize stay unset, so an alias to one of them fails.
            anchors_.resize(anchor + 1);
        }
        anchors_[anchor] = {true, index, size};
    }

    YamlTree& tree_;
    const std::string& file_;
    int documents_ = 0;
    std::size_t added_ = 0;  // nodes the aliases stand for
    std::vector<Anchored> anchors_;
    std::vector<OpenNode> open_;
    std::vector<YAML::Mark> marks_;  // of the open containers
};

YamlTree::YamlTree(const std::string& text, const std::string& file) {
    RequireUtf8(text, file);
    RequireShallow(text, file);
    std::istringstream in(text);
    YAML::Parser parser(in);
    YamlTreeBuilder builder(*this, file);
    try {
        while (parser.HandleNextDocument(builder)) {
        }
    } catch (const YAML::Exception& e) {
        // Negative marks mean the parser knows no place; the error then names line and column 0.
        throw DefinitionError(file, e.mark.line >= 0 ? e.mark.line + 1 : 0,
                              e.mark.column >= 0 ? e.mark.column + 1 : 0, "", e.msg);
    }
}

bool YamlNode::IsNull() const {
    // A default YamlNode has no tree, and every query then answers false, empty or zero.
    return tree_ && tree_->nodes_[index_].kind == YamlTree::Kind::Null;
}
bool YamlNode::IsScalar() const {
    return tree_ && tree_->nodes_[index_].kind == YamlTree::Kind::Scalar;
}
bool YamlNode::IsSequence() const {
    return tree_ && tree_->nodes_[index_].kind == YamlTree::Kind::Sequence;
}
bool YamlNode::IsMap() const {
    return tree_ && tree_->nodes_[index_].kind == YamlTree::Kind::Map;
}
bool YamlNode::IsPlain() const {
    return tree_ && tree_->nodes_[index_].plain;
}

const std::string& YamlNode::Scalar() const {
    static const std::string kNone;  // a constant, not shared state
    return IsScalar() ? tree_->texts_[tree_->nodes_[index_].text] : kNone;
}

YamlPlace YamlNode::Mark() const {
    if (!tree_) {
        return {};
    }
    const YamlTree::Entry& e = tree_->nodes_[index_];
    return {e.line, e.column};
}

std::size_t YamlNode::size() const {
    if (!IsSequence() && !IsMap()) {
        return 0;
    }
    const YamlTree::Entry& e = tree_->nodes_[index_];
    // A map's children are key, value pairs, so its size is half its child count: a map with 3
    // keys has 6 children and size 3.
    return IsMap() ? e.count / 2 : e.count;
}

YamlNode::Iterator YamlNode::begin() const {
    if (!tree_) {
        // A node without a tree gives an empty range, with begin equal to end.
        return {nullptr, nullptr, false};
    }
    const YamlTree::Entry& e = tree_->nodes_[index_];
    // The last argument tells the iterator whether the node is a map.
    return {tree_, tree_->children_.data() + e.first, e.kind == YamlTree::Kind::Map};
}

YamlNode::Iterator YamlNode::end() const {
    if (!tree_) {
        return {nullptr, nullptr, false};
    }
    const YamlTree::Entry& e = tree_->nodes_[index_];
    return {tree_, tree_->children_.data() + e.first + e.count, e.kind == YamlTree::Kind::Map};
}

}  // namespace orvanta::definition
