// SPDX-License-Identifier: GPL-3.0-or-later
#include "definition/LeafFields.h"

#include <algorithm>
#include <limits>
#include <set>
#include <string>
#include <vector>

#include "definition/FrameParser.h"

namespace orvanta::definition {

namespace {

// The number of items of a list counted by a literal, or -1 when the count
// varies by frame (eos, until, a computed count).
long LiteralCount(const Attribute& a) {
    if (a.repeat != Repeat::Count || a.repeatExpression.Empty()) {
        return -1;
    }
    const ExprNode& top =
        a.repeatExpression.nodes[static_cast<std::size_t>(a.repeatExpression.root)];
    if (top.op != ExprNode::Op::Literal || top.literal.kind != Value::Kind::Integer) {
        return -1;
    }
    const Integer& n = top.literal.integer;
    if (n.Wide()) {
        return std::numeric_limits<long>::max();  // the cap ends it
    }
    return n.Negative() ? 0 : static_cast<long>(n.Signed());
}

// Lists a few paths in a note, and how many more there are.
std::string FewPaths(const std::vector<std::string>& paths) {
    constexpr std::size_t kShown = 4;
    std::string text;
    for (std::size_t i = 0; i < paths.size() && i < kShown; ++i) {
        text += (i ? ", " : "") + paths[i];
    }
    if (paths.size() > kShown) {
        text += " and " + std::to_string(paths.size() - kShown) + " more";
    }
    return text;
}

class LeafWalker {
  public:
    LeafWalker(ExpressionBinder& binder, Definition& definition)
        : binder_(binder), definition_(definition) {}

    void Run() {
        WalkType(0, "", 0);
        Tell();
    }

  private:
    void WalkType(int type, const std::string& prefix, int depth) {
        // Types nest at most kMaxDepth deep in a frame: deeper values never
        // have a value.
        if (depth >= FrameParser::kMaxDepth) {
            return;
        }
        const TypeDefinition& t = definition_.types[static_cast<std::size_t>(type)];
        if (std::find(open_.begin(), open_.end(), type) != open_.end()) {
            if (std::find(recursive_.begin(), recursive_.end(), t.name) == recursive_.end()) {
                recursive_.push_back(t.name);
            }
            return;
        }
        open_.push_back(type);
        for (const Attribute& a : t.attributes) {
            if (stopped_) {
                break;
            }
            WalkAttribute(a, prefix, depth);
        }
        open_.pop_back();
    }

    // Counts one more attribute or item walked; false once the walk is over.
    bool Spend() {
        stopped_ = stopped_ || ++visits_ > kMaxLeafVisits;
        return !stopped_;
    }

    void WalkAttribute(const Attribute& a, const std::string& prefix, int depth) {
        if (!Spend()) {
            return;
        }
        if (a.hasContents || a.id.rfind("_unnamed", 0) == 0) {
            return;
        }
        const std::string path = prefix.empty() ? a.id : prefix + "." + a.id;
        // A name longer than this is no use as a column or a key, and would
        // make the walk copy long texts over and over.
        if (path.size() > kMaxLeafPath) {
            tooLong_ = true;
            return;
        }
        steps_.push_back({binder_.MemberId(a.id), -1});
        if (a.repeat == Repeat::None) {
            WalkItem(a, path, depth);
        } else {
            long count = LiteralCount(a);
            if (count < 0) {
                count = kVaryingListItems;
                if (varyingSeen_.insert(&a).second) {
                    varying_.push_back(path);
                }
            }
            for (long i = 0; i < count && !stopped_; ++i) {
                steps_.back().index = i;
                WalkItem(a, path + "[" + std::to_string(i) + "]", depth);
            }
        }
        steps_.pop_back();
    }

    void WalkItem(const Attribute& a, const std::string& path, int depth) {
        if (!Spend()) {
            return;
        }
        const ReadType& t = a.type;
        if (!a.value.Empty() ||
            (t.kind != ReadType::Kind::User && t.kind != ReadType::Kind::Switch)) {
            AddLeaf(a, path);
            return;
        }
        if (t.kind == ReadType::Kind::User) {
            WalkType(t.userType, path, depth + 1);
            return;
        }
        // A switch reads bytes when no case is taken and it has a size.
        bool value = t.defaultCase < 0 && (!a.size.Empty() || a.sizeEos);
        std::vector<int> caseTypes;
        for (const SwitchCase& c : t.cases) {
            if (c.type.kind != ReadType::Kind::User) {
                value = true;
            } else if (std::find(caseTypes.begin(), caseTypes.end(), c.type.userType) ==
                       caseTypes.end()) {
                caseTypes.push_back(c.type.userType);
            }
        }
        if (value) {
            AddLeaf(a, path);
        }
        for (int type : caseTypes) {
            WalkType(type, path, depth + 1);
        }
    }

    void AddLeaf(const Attribute& a, const std::string& path) {
        if (!paths_.insert(path).second) {
            return;  // a case type's value of the same path as an earlier case's
        }
        if (definition_.channels.size() >= kMaxLeafFields) {
            stopped_ = true;
            return;
        }
        definition_.channels.push_back({path, path, steps_, a.caption, a.unit, a.decimals});
    }

    void Tell() {
        if (stopped_) {
            const bool full = definition_.channels.size() >= kMaxLeafFields;
            definition_.notes.push_back(
                std::string("no :field line: ") +
                (full ? "more than " + std::to_string(kMaxLeafFields) + " values"
                      : "values nested too many times over") +
                ", so only the first " + std::to_string(definition_.channels.size()) +
                " are fields (:field lines name what to show)");
        }
        if (tooLong_) {
            definition_.notes.push_back("no :field line: values whose path is longer than " +
                                        std::to_string(kMaxLeafPath) + " characters are left out");
        }
        if (!varying_.empty()) {
            definition_.notes.push_back(
                "no :field line: a list whose length varies by frame gives fields for its "
                "first " +
                std::to_string(kVaryingListItems) + " items (" + FewPaths(varying_) + ")");
        }
        if (!recursive_.empty()) {
            definition_.notes.push_back(
                "no :field line: a type within itself gives fields at its first level only (" +
                FewPaths(recursive_) + ")");
        }
    }

    ExpressionBinder& binder_;
    Definition& definition_;
    std::vector<PathStep> steps_;  // of the attribute walked, from the top
    std::vector<int> open_;        // the types being walked, outermost first
    std::set<std::string> paths_;
    std::set<const Attribute*> varyingSeen_;
    std::vector<std::string> varying_;
    std::vector<std::string> recursive_;
    long visits_ = 0;
    bool stopped_ = false;
    bool tooLong_ = false;
};

}  // namespace

void AddLeafFields(ExpressionBinder& binder, Definition& definition) {
    LeafWalker(binder, definition).Run();
}

}  // namespace orvanta::definition
