// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace orvanta::definition {

// Where a node stands in the text, counted from 0; -1 when unknown.
struct YamlPlace {
    int line = -1;
    int column = -1;
};

class YamlTree;

// A node of a YamlTree, or no node (a key a map does not have). Reads like
// the few calls of a YAML library the definition reader needs.
class YamlNode {
  public:
    class Iterator;

    YamlNode() = default;
    YamlNode(const YamlTree* tree, std::uint32_t index) : tree_(tree), index_(index) {}

    bool IsDefined() const { return tree_ != nullptr; }
    explicit operator bool() const { return IsDefined(); }
    bool IsNull() const;
    bool IsScalar() const;
    bool IsSequence() const;
    bool IsMap() const;
    // A scalar written without quotes (quoted ones are always texts).
    bool IsPlain() const;
    const std::string& Scalar() const;
    YamlPlace Mark() const;

    // A sequence's items or a map's pairs; 0 for anything else.
    std::size_t size() const;
    // The children: a sequence's items, or a map's keys and values in turn.
    Iterator begin() const;
    Iterator end() const;

  private:
    const YamlTree* tree_ = nullptr;
    std::uint32_t index_ = 0;
};

// Walks a sequence's items (`*it`) or a map's pairs (`it->first`,
// `it->second`).
class YamlNode::Iterator {
  public:
    struct Pair {
        YamlNode first;
        YamlNode second;
    };

    Iterator(const YamlTree* tree, const std::uint32_t* at, bool pairs)
        : tree_(tree), at_(at), step_(pairs ? 2 : 1) {}

    YamlNode operator*() const { return {tree_, at_[0]}; }
    const Pair* operator->() {
        pair_ = {YamlNode(tree_, at_[0]), YamlNode(tree_, at_[1])};
        return &pair_;
    }
    Iterator& operator++() {
        at_ += step_;
        return *this;
    }
    bool operator==(const Iterator& other) const { return at_ == other.at_; }
    bool operator!=(const Iterator& other) const { return at_ != other.at_; }

  private:
    const YamlTree* tree_;
    const std::uint32_t* at_;
    std::size_t step_;
    Pair pair_;
};

// A definition's YAML as a compact tree, read once through the parser's
// events, with what a definition must hold to checked on the way: valid
// UTF-8, one document, every key once in its map, and aliases that add at
// most kMaxAliasNodes nodes in all (an alias is shared, not copied, but
// the reader walks what it stands for). Throws DefinitionError naming the
// line and column.
class YamlTree {
  public:
    static constexpr std::size_t kMaxAliasNodes = 100'000;

    YamlTree(const std::string& text, const std::string& file);

    // The document's top node; no node for an empty text.
    YamlNode Root() const { return nodes_.empty() ? YamlNode() : YamlNode(this, root_); }

  private:
    friend class YamlNode;
    friend class YamlTreeBuilder;

    enum class Kind : std::uint8_t { Null, Scalar, Sequence, Map };
    struct Entry {
        Kind kind = Kind::Null;
        bool plain = true;
        int line = -1;
        int column = -1;
        std::uint32_t text = 0;   // Scalar: index into texts_
        std::uint32_t first = 0;  // Sequence, Map: children_[first, first + count)
        std::uint32_t count = 0;
    };

    std::vector<Entry> nodes_;
    std::vector<std::string> texts_;
    std::vector<std::uint32_t> children_;
    std::uint32_t root_ = 0;
};

}  // namespace orvanta::definition
