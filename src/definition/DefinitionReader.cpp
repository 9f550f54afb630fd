// SPDX-License-Identifier: GPL-3.0-or-later
#include "definition/DefinitionReader.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <set>
#include <string_view>

#include "definition/ExpressionBinder.h"
#include "definition/FieldPaths.h"
#include "definition/LeafFields.h"
#include "definition/TypePass.h"
#include "definition/YamlTree.h"
#include "settings/SmallFile.h"

namespace orvanta::definition {

namespace {

// Checked against the raw text in ReadDefinitionText before any YAML is parsed.
constexpr std::size_t kMaxDefinitionBytes = 1024 * 1024;
// Public definitions hold a few thousand attributes at most; this many keep
// a definition's tables within a few megabytes.
constexpr std::size_t kMaxAttributes = 16384;

// The form of a definition's id: it names generated code, files and tags.
bool IsIdentifier(std::string_view id) {
    // Only ASCII lower-case letters, digits and '_' pass, and the first character must be a
    // letter: "sat_1" passes, while "Sat", "1sat" and the empty id fail.
    const auto lower = [](char c) { return c >= 'a' && c <= 'z'; };
    const auto digit = [](char c) { return c >= '0' && c <= '9'; };
    return !id.empty() && lower(id.front()) && std::all_of(id.begin(), id.end(), [&](char c) {
        return lower(c) || digit(c) || c == '_';
    });
}

// Keys starting with '-' are extensions of this program; CheckKeys and CheckValueInstanceKeys let
// them pass, and ReadPresentation reads -caption, -unit and -decimals.
bool IsCustomKey(const std::string& key) {
    return !key.empty() && key.front() == '-';
}

// A plain YAML scalar that YAML reads as a number, a boolean or null, not
// as text: `contents: 65` is not the text "65".
bool IsYamlNonText(std::string_view s) {
    // The empty entry also makes an empty plain scalar count as non-text, so s[0] below is never
    // read on an empty string.
    static constexpr std::string_view kWords[] = {"",     "~",    "null",  "Null",  "NULL",  "true",
                                                  "True", "TRUE", "false", "False", "FALSE", ".inf",
                                                  ".Inf", ".INF", ".nan",  ".NaN",  ".NAN"};
    if (std::find(std::begin(kWords), std::end(kWords), s) != std::end(kWords)) {
        return true;
    }
    const auto digit = [](char c) { return c >= '0' && c <= '9'; };
    // An optional sign, then an optional dot, then a digit or inf: "-5", "+.5" and "-.inf" are
    // non-text, "abc" is text. "12ab" also counts as non-text because only its first digit is
    // checked.
    std::size_t at = (s[0] == '-' || s[0] == '+') ? 1 : 0;
    if (at < s.size() && s[at] == '.') {
        ++at;
    }
    return at < s.size() && (digit(s[at]) || s.substr(at) == "inf" || s.substr(at) == "Inf");
}

// The cast to unsigned char keeps tolower's argument in its defined range; EncodingNamed uses this
// so that "UTF-8" and "utf-8" match alike.
std::string Lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
    return s;
}

// Turns the YAML tree into a Definition: types are registered first so that
// attributes may name types and enums declared anywhere, then attributes are
// read, then every expression is bound.
class Compiler {
  public:
    // The file name goes into every DefinitionError thrown by Fail.
    explicit Compiler(std::string file) { definition_.file = std::move(file); }

    // Meta is read first because the id becomes the top type's name. All types are then registered
    // before any attribute is read, so that type and enum names resolve wherever they are
    // declared.
    Definition Run(const YamlNode& root) {
        if (!root.IsMap()) {
            Fail(root, "", "a definition is a map of keys (meta, seq, types, ...)");
        }
        ReadMeta(root);
        // The top type gets the id as its name, no parent and an empty key path; as the first type
        // registered it is index 0.
        RegisterType(root, definition_.id, -1, "");
        // typeNodes_ and definition_.types are pushed together in RegisterType, so index t names
        // the same type in both.
        for (std::size_t t = 0; t < typeNodes_.size(); ++t) {
            ReadAttributes(static_cast<int>(t));
        }
        ExpressionBinder binder(definition_);
        binder.BindAll();
        CheckTypes(definition_);
        const YamlNode doc = Find(root, "doc");
        // Field channels come from the doc text only when it is a scalar and ReadFieldChannels
        // accepts it; otherwise the leaf fields are used.
        if (!doc || !doc.IsScalar() ||
            !ReadFieldChannels(doc.Scalar(), doc.Mark(), binder, definition_)) {
            AddLeafFields(binder, definition_);
        }
        // Member slots are filled last, after the field channels have been chosen.
        binder.FillMemberSlots();
        return std::move(definition_);
    }

  private:
    // A registered type's YAML node and key path, kept so that the second pass can read its
    // attributes.
    struct TypeNode {
        YamlNode node;
        std::string where;
    };

    // YAML marks are 0-based and are reported 1-based; an undefined node or a negative line gives
    // 0, which DefinitionError leaves out of the place text.
    [[noreturn]] void Fail(const YamlNode& node, const std::string& key,
                           const std::string& reason) const {
        const YamlPlace mark = node.Mark();
        const bool known = mark.line >= 0 && node.IsDefined();
        throw DefinitionError(definition_.file, known ? mark.line + 1 : 0,
                              known ? mark.column + 1 : 0, key, reason);
    }

    // Scans the keys in order and returns the first whose scalar text matches. A non-map or a miss
    // gives an empty node, so callers can test the result and pass it on.
    static YamlNode Find(const YamlNode& map, std::string_view key) {
        if (!map.IsMap()) {
            return YamlNode();
        }
        for (auto it = map.begin(); it != map.end(); ++it) {
            if (it->first.IsScalar() && it->first.Scalar() == key) {
                return it->second;
            }
        }
        return YamlNode();
    }

    // Maps and lists are refused here, so callers can take the text without checking the node kind
    // themselves.
    std::string Scalar(const YamlNode& node, const std::string& where) const {
        if (!node.IsScalar()) {
            Fail(node, where, "expected a single value");
        }
        return node.Scalar();
    }

    // Only the exact words true and false are accepted; "True" or "yes" fail.
    bool Flag(const YamlNode& node, const std::string& where) const {
        const std::string s = Scalar(node, where);
        if (s != "true" && s != "false") {
            Fail(node, where, "expected true or false");
        }
        return s == "true";
    }

    // A key that is custom or allowed passes. A refused key fails with its own reason, any other
    // key fails as unknown, and a non-scalar key fails inside Scalar.
    void CheckKeys(
        const YamlNode& map, const std::string& where,
        std::initializer_list<std::string_view> allowed,
        std::initializer_list<std::pair<std::string_view, std::string_view>> refused) const {
        if (!map.IsMap()) {
            Fail(map, where, "expected a map of keys");
        }
        for (auto it = map.begin(); it != map.end(); ++it) {
            const std::string key = Scalar(it->first, where);
            if (IsCustomKey(key) ||
                std::find(allowed.begin(), allowed.end(), key) != allowed.end()) {
                continue;
            }
            for (const auto& [name, reason] : refused) {
                if (key == name) {
                    Fail(it->first, Join(where, key), std::string(reason));
                }
            }
            Fail(it->first, Join(where, key), "unknown key '" + key + "'");
        }
    }

    // Builds the dotted key path used in messages: Join("types.hdr", "seq[0]") gives
    // "types.hdr.seq[0]", and an empty where gives the key alone.
    static std::string Join(const std::string& where, const std::string& key) {
        return where.empty() ? key : where + "." + key;
    }

    void ReadMeta(const YamlNode& root) {
        const YamlNode meta = Find(root, "meta");
        if (!meta) {
            Fail(root, "meta", "a definition needs meta with its id");
        }
        // Only id and title are read here. The root node is also passed to RegisterType, where
        // ReadTypeMeta reads its endian, bit-endian and encoding.
        CheckKeys(meta, "meta",
                  {"id", "title", "endian", "encoding", "file-extension", "license", "ks-version",
                   "ks-debug", "xref", "bit-endian", "application", "tags", "doc"},
                  {{"imports", "imports of other definitions are not supported"},
                   {"ks-opaque-types", "opaque types are not supported"}});
        const YamlNode id = Find(meta, "id");
        if (!id) {
            Fail(meta, "meta.id", "a definition needs meta.id");
        }
        definition_.id = Scalar(id, "meta.id");
        if (!IsIdentifier(definition_.id)) {
            Fail(id, "meta.id",
                 "an id is a lower-case letter, then lower-case letters, digits and '_'");
        }
        if (const YamlNode title = Find(meta, "title")) {
            definition_.title = Scalar(title, "meta.title");
        }
    }

    // Records a type and, depth first, the types declared inside it.
    int RegisterType(const YamlNode& node, const std::string& name, int parent,
                     const std::string& where) {
        // Because registration is depth first, this limit counts every type read so far, across
        // all nesting levels.
        if (typeNodes_.size() >= 4096) {
            Fail(node, where, "more than 4096 types");
        }
        const int index = static_cast<int>(definition_.types.size());
        TypeDefinition type;
        type.name = name;
        type.lexicalParent = parent;
        // A child copies its parent's endianness and encoding. The parent's own meta has already
        // been read, because ReadTypeMeta runs before the nested types are registered.
        if (parent >= 0) {
            const TypeDefinition& p = definition_.types[static_cast<std::size_t>(parent)];
            type.endianKnown = p.endianKnown;
            type.bigEndian = p.bigEndian;
            type.encoding = p.encoding;
            // encodingKnown_ runs parallel to definition_.types and records whether an encoding
            // was declared on the type or inherited from an ancestor.
            encodingKnown_.push_back(encodingKnown_[static_cast<std::size_t>(parent)]);
        } else {
            encodingKnown_.push_back(false);
        }
        definition_.types.push_back(std::move(type));
        typeNodes_.push_back({node, where});
        // Meta and enums are read before the nested types are registered, so children inherit this
        // type's meta.
        ReadTypeMeta(index, node, where);
        ReadEnums(index, node, where);
        if (const YamlNode types = Find(node, "types")) {
            if (!types.IsMap()) {
                Fail(types, Join(where, "types"), "expected a map of types");
            }
            for (auto it = types.begin(); it != types.end(); ++it) {
                const std::string child = Scalar(it->first, Join(where, "types"));
                const std::string childWhere = Join(where, "types." + child);
                const int c = RegisterType(it->second, child, index, childWhere);
                // The parent's nested map gives FindType the child's index.
                definition_.types[static_cast<std::size_t>(index)].types[child] = c;
            }
        }
        return index;
    }

    void ReadTypeMeta(int index, const YamlNode& node, const std::string& where) {
        // The empty key path marks the top type. There, to-string falls through to "unknown key";
        // in nested types it gets its own reason.
        if (where.empty()) {
            CheckKeys(node, where, {"meta", "doc", "doc-ref", "seq", "types", "instances", "enums"},
                      {{"params", "parametric types are not supported"}});
        } else {
            CheckKeys(node, where, {"meta", "doc", "doc-ref", "seq", "types", "instances", "enums"},
                      {{"params", "parametric types are not supported"},
                       {"to-string", "to-string is not supported"}});
        }
        const YamlNode meta = Find(node, "meta");
        if (!meta) {
            return;
        }
        TypeDefinition& type = definition_.types[static_cast<std::size_t>(index)];
        if (const YamlNode endian = Find(meta, "endian")) {
            const std::string e = Scalar(endian, Join(where, "meta.endian"));
            if (e != "le" && e != "be") {
                Fail(endian, Join(where, "meta.endian"),
                     "endian must be le or be (a switched endianness is not supported)");
            }
            // An explicit endian sets endianKnown, which Primitive requires for multi-byte numbers
            // written without an le/be suffix.
            type.endianKnown = true;
            type.bigEndian = e == "be";
        }
        if (const YamlNode bits = Find(meta, "bit-endian")) {
            if (Scalar(bits, Join(where, "meta.bit-endian")) != "be") {
                Fail(bits, Join(where, "meta.bit-endian"),
                     "only big-endian bit order is supported");
            }
        }
        // Marking the encoding as known lets str and strz attributes of this type and its nested
        // types go without their own encoding.
        if (const YamlNode encoding = Find(meta, "encoding")) {
            type.encoding = EncodingNamed(encoding, Join(where, "meta.encoding"));
            encodingKnown_[static_cast<std::size_t>(index)] = true;
        }
    }

    // Matching ignores case, and the message repeats the text as written. Only ASCII and UTF-8
    // names are accepted.
    Encoding EncodingNamed(const YamlNode& node, const std::string& where) const {
        const std::string e = Lower(Scalar(node, where));
        if (e == "ascii" || e == "us-ascii") {
            return Encoding::Ascii;
        }
        if (e == "utf-8" || e == "utf8") {
            return Encoding::Utf8;
        }
        Fail(node, where,
             "encoding '" + node.Scalar() + "' is not supported (ASCII and UTF-8 are)");
    }

    // Enums go into the shared definition_.enums list, and this type's enums map gives their
    // indices by name. Inside one enum, a name used twice keeps the later number, because values
    // is filled with operator[].
    void ReadEnums(int index, const YamlNode& node, const std::string& where) {
        const YamlNode enums = Find(node, "enums");
        if (!enums) {
            return;
        }
        if (!enums.IsMap()) {
            Fail(enums, Join(where, "enums"), "expected a map of enums");
        }
        for (auto it = enums.begin(); it != enums.end(); ++it) {
            EnumDefinition e;
            e.name = Scalar(it->first, Join(where, "enums"));
            const std::string enumWhere = Join(where, "enums." + e.name);
            if (!it->second.IsMap()) {
                Fail(it->second, enumWhere, "expected a map of values to names");
            }
            for (auto v = it->second.begin(); v != it->second.end(); ++v) {
                // Enum keys are read as literals, so "0x10" and "-3" work but a name needing
                // binding does not.
                const Integer key = IntegerKey(v->first, enumWhere);
                YamlNode name = v->second;
                // A value may be written as a map such as {id: on, doc: ...}; its id is the name.
                // A map without id fails in Scalar.
                if (name.IsMap()) {
                    name = Find(name, "id");
                }
                e.values[Scalar(name, enumWhere)] = key;
            }
            definition_.types[static_cast<std::size_t>(index)].enums[e.name] =
                static_cast<int>(definition_.enums.size());
            definition_.enums.push_back(std::move(e));
        }
    }

    Integer IntegerKey(const YamlNode& node, const std::string& where) const {
        const Value v = Constant(node, where);
        if (v.kind != Value::Kind::Integer) {
            Fail(node, where, "expected a whole number");
        }
        return v.integer;
    }

    // A literal as an expression reads it (0x10, -3, 0b101): only literals
    // and their negation, so that no name needs binding.
    Value Constant(const YamlNode& node, const std::string& where) const {
        // Accepts a bare literal or one negated integer literal: "-3" parses as Negate(3) and is
        // folded here. Anything else, or a negation that Integer::Negate refuses, fails.
        const Expression e = Parse(node, where);
        const ExprNode& top = e.nodes[static_cast<std::size_t>(e.root)];
        if (top.op == ExprNode::Op::Literal) {
            return top.literal;
        }
        if (top.op == ExprNode::Op::Negate) {
            const ExprNode& inner = e.nodes[static_cast<std::size_t>(top.a)];
            if (inner.op == ExprNode::Op::Literal && inner.literal.kind == Value::Kind::Integer) {
                if (auto n = Integer::Negate(inner.literal.integer)) {
                    return Value::Of(*n);
                }
            }
        }
        Fail(node, where, "expected a literal value");
    }

    // The expression keeps its YAML place, 1-based. A syntax error reports its character offset
    // 1-based, added to the key path.
    Expression Parse(const YamlNode& node, const std::string& where) const {
        const std::string text = Scalar(node, where);
        try {
            Expression e = ParseExpression(text);
            e.line = node.Mark().line + 1;
            e.column = node.Mark().column + 1;
            return e;
        } catch (const ExpressionSyntaxError& e) {
            const std::string at = " at character " + std::to_string(e.Offset() + 1);
            Fail(node, where, "expression '" + text + "': " + e.what() + at);
        }
    }

    // Seq attributes are added first and instances after them, so indices below seqCount are the
    // seq.
    void ReadAttributes(int index) {
        const TypeNode tn = typeNodes_[static_cast<std::size_t>(index)];
        // Attributes are large: room for all of them at once, not doubled.
        std::size_t count = 0;
        // The combined count, capped at kMaxAttributes, is reserved once, so the vector of large
        // Attribute values is not regrown as items are added.
        for (const char* key : {"seq", "instances"}) {
            count += Find(tn.node, key).size();
        }
        definition_.types[static_cast<std::size_t>(index)].attributes.reserve(
            std::min(count, kMaxAttributes));
        if (const YamlNode seq = Find(tn.node, "seq")) {
            if (!seq.IsSequence()) {
                Fail(seq, Join(tn.where, "seq"), "expected a list of attributes");
            }
            std::size_t i = 0;
            for (const YamlNode& item : seq) {
                const std::string where = Join(tn.where, "seq[" + std::to_string(i++) + "]");
                const YamlNode id = Find(item, "id");
                Attribute a = ReadAttribute(item, index, where, false);
                // i has already been incremented, so i - 1 is this item's index: an unnamed third
                // item is "_unnamed2".
                a.id = id ? Scalar(id, Join(where, "id")) : "_unnamed" + std::to_string(i - 1);
                Add(index, std::move(a), item);
            }
        }
        // seqCount is taken before any instance is added, so it splits attributes into seq and
        // instances.
        definition_.types[static_cast<std::size_t>(index)].seqCount =
            definition_.types[static_cast<std::size_t>(index)].attributes.size();
        if (const YamlNode instances = Find(tn.node, "instances")) {
            if (!instances.IsMap()) {
                Fail(instances, Join(tn.where, "instances"), "expected a map of instances");
            }
            for (auto it = instances.begin(); it != instances.end(); ++it) {
                const std::string id = Scalar(it->first, Join(tn.where, "instances"));
                const std::string where = Join(tn.where, "instances." + id);
                Attribute a = ReadAttribute(it->second, index, where, true);
                a.id = id;
                Add(index, std::move(a), it->second);
            }
        }
    }

    // attributeCount_ counts across all types, so the limit applies to the whole definition. The
    // slot is taken before push_back, so it equals the attribute's position.
    void Add(int index, Attribute a, const YamlNode& node) {
        if (++attributeCount_ > kMaxAttributes) {
            Fail(node, a.where, "more than " + std::to_string(kMaxAttributes) + " attributes");
        }
        TypeDefinition& type = definition_.types[static_cast<std::size_t>(index)];
        // try_emplace fails on a name already used in this type, whether it came from the seq or
        // from an instance.
        if (!type.slotOf.try_emplace(a.id, static_cast<int>(type.attributes.size())).second) {
            Fail(node, a.where, "a second attribute named '" + a.id + "'");
        }
        type.attributes.push_back(std::move(a));
    }

    // Steps run in a set order. Presentation, if and enum come first; a value instance stops
    // there. Otherwise pos and io, repeat, valid and the byte keys are read before the type.
    Attribute ReadAttribute(const YamlNode& node, int typeIndex, const std::string& where,
                            bool instance) {
        CheckKeys(node, where,
                  {"id",          "type",         "size",      "size-eos", "if",         "repeat",
                   "repeat-expr", "repeat-until", "contents",  "encoding", "terminator", "include",
                   "consume",     "eos-error",    "pad-right", "process",  "enum",       "doc",
                   "doc-ref",     "pos",          "io",        "value",    "valid"},
                  {{"parent", "an explicit parent is not supported"}});
        Attribute a;
        a.where = where;
        a.isInstance = instance;
        const TypeDefinition& type = definition_.types[static_cast<std::size_t>(typeIndex)];
        // The type's encoding is the default; ReadBytesKeys replaces it when the attribute names
        // its own.
        a.encoding = type.encoding;
        ReadPresentation(node, a);
        if (const YamlNode n = Find(node, "if")) {
            a.condition = Parse(n, Join(where, "if"));
        }
        const YamlNode enumNode = Find(node, "enum");
        if (enumNode) {
            const std::string name = Scalar(enumNode, Join(where, "enum"));
            // The enum is looked up from the attribute's own type outwards, using the enums
            // registered in the first pass.
            a.enumType = definition_.FindEnum(typeIndex, name);
            if (a.enumType < 0) {
                Fail(enumNode, Join(where, "enum"), "unknown enum '" + name + "'");
            }
        }
        if (const YamlNode n = Find(node, "value")) {
            if (!instance) {
                Fail(n, Join(where, "value"), "only an instance may have a value");
            }
            // Checked before value is parsed, so keys that would be passed over fail first.
            CheckValueInstanceKeys(node, where);
            a.value = Parse(n, Join(where, "value"));
            return a;
        }
        if (instance) {
            const YamlNode pos = Find(node, "pos");
            if (pos) {
                a.pos = Parse(pos, Join(where, "pos"));
            }
            if (const YamlNode io = Find(node, "io")) {
                a.io = Parse(io, Join(where, "io"));
            }
        } else if (const YamlNode n = Find(node, "pos")) {
            Fail(n, Join(where, "pos"), "pos belongs to instances");
        }
        // ReadBytesKeys must run before ReadAttributeType: TypeNamed reads size, size-eos,
        // terminator, contents and hasEncoding_, which are set there.
        ReadRepeat(node, a);
        ReadValid(node, a);
        ReadBytesKeys(node, typeIndex, a);
        ReadAttributeType(node, typeIndex, a);
        // Checked only after the type is known. Switch is allowed too, and its cases are not
        // checked here.
        if (enumNode && a.type.kind != ReadType::Kind::Unsigned &&
            a.type.kind != ReadType::Kind::Signed && a.type.kind != ReadType::Kind::Bits &&
            a.type.kind != ReadType::Kind::Boolean && a.type.kind != ReadType::Kind::Switch) {
            Fail(enumNode, Join(where, "enum"), "an enum is read from an integer type");
        }
        return a;
    }

    // A value instance is calculated, never read: keys that say how to read
    // it would be passed over, so they are refused.
    void CheckValueInstanceKeys(const YamlNode& node, const std::string& where) const {
        for (auto it = node.begin(); it != node.end(); ++it) {
            const std::string key = it->first.Scalar();
            if (!IsCustomKey(key) && key != "value" && key != "if" && key != "enum" &&
                key != "doc" && key != "doc-ref") {
                Fail(it->first, Join(where, key),
                     "a value instance takes only value, if, enum, doc and doc-ref, not " + key);
            }
        }
    }

    // valid: a value (equal to it) or a map of eq, min, max, any-of and expr.
    void ReadValid(const YamlNode& node, Attribute& a) const {
        const YamlNode valid = Find(node, "valid");
        if (!valid) {
            return;
        }
        const std::string where = Join(a.where, "valid");
        // Validation is allocated only when valid is present; other attributes keep a null
        // pointer.
        a.valid = std::make_shared<Validation>();
        if (!valid.IsMap()) {
            // A single value means equality: "valid: 7" sets eq.
            a.valid->eq = Parse(valid, where);
            return;
        }
        // The empty refused list means any other key fails as unknown.
        CheckKeys(valid, where, {"eq", "min", "max", "any-of", "expr"}, {});
        const auto read = [&](const char* key, Expression& into) {
            if (const YamlNode n = Find(valid, key)) {
                into = Parse(n, Join(where, key));
            }
        };
        read("eq", a.valid->eq);
        read("min", a.valid->min);
        read("max", a.valid->max);
        read("expr", a.valid->expr);
        if (const YamlNode list = Find(valid, "any-of")) {
            if (!list.IsSequence()) {
                Fail(list, Join(where, "any-of"), "expected a list of values");
            }
            for (const YamlNode& item : list) {
                a.valid->anyOf.push_back(Parse(item, Join(where, "any-of")));
            }
        }
    }

    void ReadPresentation(const YamlNode& node, Attribute& a) const {
        if (const YamlNode n = Find(node, "-caption")) {
            a.caption = Scalar(n, Join(a.where, "-caption"));
        }
        if (const YamlNode n = Find(node, "-unit")) {
            a.unit = Scalar(n, Join(a.where, "-unit"));
        }
        if (const YamlNode n = Find(node, "-decimals")) {
            // Must be an integer literal from 0 to 17; for example "-decimals: 2" sets decimals to
            // 2.
            const Value v = Constant(n, Join(a.where, "-decimals"));
            if (v.kind != Value::Kind::Integer || v.integer.Negative() ||
                Integer::Compare(v.integer, Integer(17)) > 0) {
                Fail(n, Join(a.where, "-decimals"), "expected a number of decimals from 0 to 17");
            }
            a.decimals = static_cast<int>(v.integer.Signed());
        }
    }

    void ReadRepeat(const YamlNode& node, Attribute& a) const {
        const YamlNode repeat = Find(node, "repeat");
        if (!repeat) {
            // Without repeat, a repeat-expr or repeat-until is refused, not ignored.
            for (const char* key : {"repeat-expr", "repeat-until"}) {
                if (const YamlNode n = Find(node, key)) {
                    Fail(n, Join(a.where, key), std::string(key) + " needs repeat");
                }
            }
            return;
        }
        const std::string kind = Scalar(repeat, Join(a.where, "repeat"));
        // Fails at the repeat node when the key that the chosen kind requires is absent; otherwise
        // it parses that key.
        const auto need = [&](const char* key) {
            const YamlNode n = Find(node, key);
            if (!n) {
                Fail(repeat, Join(a.where, key), "repeat: " + kind + " needs " + key);
            }
            return Parse(n, Join(a.where, key));
        };
        if (kind == "eos") {
            a.repeat = Repeat::Eos;
        } else if (kind == "expr") {
            a.repeat = Repeat::Count;
            a.repeatExpression = need("repeat-expr");
        } else if (kind == "until") {
            a.repeat = Repeat::Until;
            a.repeatExpression = need("repeat-until");
        } else {
            Fail(repeat, Join(a.where, "repeat"), "repeat must be eos, expr or until");
        }
    }

    // An integer literal from 0 to 255; terminator, pad-right and content bytes use it.
    int ByteKey(const YamlNode& node, const std::string& where) const {
        const Value v = Constant(node, where);
        if (v.kind != Value::Kind::Integer || v.integer.Negative() ||
            Integer::Compare(v.integer, Integer(255)) > 0) {
            Fail(node, where, "expected a byte value from 0 to 255");
        }
        return static_cast<int>(v.integer.Signed());
    }

    void ReadBytesKeys(const YamlNode& node, int typeIndex, Attribute& a) {
        if (const YamlNode n = Find(node, "size")) {
            a.size = Parse(n, Join(a.where, "size"));
        }
        if (const YamlNode n = Find(node, "size-eos")) {
            a.sizeEos = Flag(n, Join(a.where, "size-eos"));
        }
        if (const YamlNode n = Find(node, "terminator")) {
            a.terminator = ByteKey(n, Join(a.where, "terminator"));
        }
        if (const YamlNode n = Find(node, "pad-right")) {
            a.padRight = ByteKey(n, Join(a.where, "pad-right"));
        }
        if (const YamlNode n = Find(node, "include")) {
            a.include = Flag(n, Join(a.where, "include"));
        }
        if (const YamlNode n = Find(node, "consume")) {
            a.consume = Flag(n, Join(a.where, "consume"));
        }
        if (const YamlNode n = Find(node, "eos-error")) {
            a.eosError = Flag(n, Join(a.where, "eos-error"));
        }
        // hasEncoding_ is Compiler state handed to TypeNamed for this attribute: true when the
        // attribute names an encoding or its type has a known one.
        if (const YamlNode n = Find(node, "encoding")) {
            a.encoding = EncodingNamed(n, Join(a.where, "encoding"));
            hasEncoding_ = true;
        } else {
            hasEncoding_ = encodingKnown_[static_cast<std::size_t>(typeIndex)];
        }
        // Contents set the read length themselves, so size and size-eos are cleared here before
        // the exclusion check below.
        if (const YamlNode n = Find(node, "contents")) {
            a.hasContents = true;
            a.contents = Contents(n, Join(a.where, "contents"));
            // The contents say how much is read; a size beside them is
            // passed over, as the official compiler does.
            a.size = Expression{};
            a.sizeEos = false;
        }
        if (const YamlNode n = Find(node, "process")) {
            ReadProcess(n, a);
        }
        // Runs after contents may have cleared both keys, so an attribute with contents never
        // fails here.
        if (!a.size.Empty() && a.sizeEos) {
            Fail(node, a.where, "size and size-eos exclude each other");
        }
    }

    std::string Contents(const YamlNode& node, const std::string& where) const {
        if (node.IsScalar()) {
            // A plain scalar that YAML reads as a number, boolean or null is refused: "contents:
            // 65" fails, while a quoted "65" is the two-character text.
            if (node.IsPlain() && IsYamlNonText(node.Scalar())) {
                Fail(node, where,
                     "contents are a text or a list of bytes, not '" + node.Scalar() +
                         "' (a byte is written [" + node.Scalar() + "])");
            }
            return node.Scalar();
        }
        if (!node.IsSequence()) {
            Fail(node, where, "expected text or a list of bytes");
        }
        // Items are bytes, or texts that stand for their UTF-8 bytes: quoted,
        // or plain words that are no number (["CALL", 0]).
        std::string bytes;
        for (const YamlNode& item : node) {
            if (item.IsScalar() && item.IsPlain()) {
                const std::string& plain = item.Scalar();
                // A plain item starting with a digit or sign is taken as a byte: ["CALL", 0] gives
                // the bytes of CALL followed by a zero byte. An item such as "1st" reaches ByteKey
                // and fails there.
                const bool number =
                    !plain.empty() && (std::isdigit(static_cast<unsigned char>(plain[0])) ||
                                       plain[0] == '-' || plain[0] == '+');
                if (!number) {
                    bytes += plain;
                    continue;
                }
            } else if (item.IsScalar()) {
                bytes += item.Scalar();
                continue;
            }
            // Anything else, including a map item, goes to ByteKey, which fails unless the item is
            // an integer literal from 0 to 255.
            bytes.push_back(static_cast<char>(ByteKey(item, where)));
        }
        return bytes;
    }

    void ReadProcess(const YamlNode& node, Attribute& a) const {
        const std::string where = Join(a.where, "process");
        const std::string text = Scalar(node, where);
        // Each prefix includes its opening parenthesis, so "xor(k)" matches while "xorx(k)" does
        // not.
        static constexpr std::array<std::pair<std::string_view, Process>, 3> kKinds{
            {{"xor(", Process::Xor}, {"rol(", Process::Rol}, {"ror(", Process::Ror}}};
        for (const auto& [prefix, kind] : kKinds) {
            // rfind(prefix, 0) tests whether the text starts with prefix. It is evaluated first,
            // so back() is never called on empty text. The argument is what lies between the
            // parentheses.
            if (text.rfind(prefix, 0) == 0 && text.back() == ')') {
                a.process = kind;
                try {
                    a.processArgument = ParseExpression(
                        text.substr(prefix.size(), text.size() - prefix.size() - 1));
                } catch (const ExpressionSyntaxError& e) {
                    Fail(node, where, std::string("process '") + text + "': " + e.what());
                }
                return;
            }
        }
        // A dotted name is reported as a custom routine; any other unknown text gets the general
        // message.
        if (text.find('.') != std::string::npos) {
            Fail(node, where, "custom process routine '" + text + "' is not supported");
        }
        Fail(node, where, "process '" + text + "' is not supported (xor, rol and ror are)");
    }

    // sized is computed from size and size-eos, which ReadBytesKeys has already read.
    void ReadAttributeType(const YamlNode& node, int typeIndex, Attribute& a) {
        const YamlNode type = Find(node, "type");
        const bool sized = !a.size.Empty() || a.sizeEos;
        if (!type) {
            // With contents and no type, the kind stays at its default, Bytes, and the contents
            // give the length.
            if (a.hasContents) {
                return;  // reads the contents' bytes
            }
            a.type.kind = ReadType::Kind::Bytes;
            if (!sized && a.terminator < 0) {
                Fail(node, a.where,
                     "an attribute without type needs a size, size-eos or terminator");
            }
            return;
        }
        if (a.hasContents) {
            Fail(type, Join(a.where, "type"), "contents take no type");
        }
        // A map as the type is a switch; a scalar names a type.
        if (type.IsMap()) {
            ReadSwitch(type, typeIndex, a);
            return;
        }
        a.type = TypeNamed(type, typeIndex, a, Join(a.where, "type"));
    }

    // Each case is resolved with TypeNamed against the same attribute, so a str case needs the
    // attribute's size, size-eos or terminator.
    void ReadSwitch(const YamlNode& node, int typeIndex, Attribute& a) {
        const std::string where = Join(a.where, "type");
        CheckKeys(node, where, {"switch-on", "cases"}, {});
        const YamlNode on = Find(node, "switch-on");
        const YamlNode cases = Find(node, "cases");
        if (!on || !cases || !cases.IsMap()) {
            Fail(node, where, "a switch needs switch-on and a map of cases");
        }
        a.type.kind = ReadType::Kind::Switch;
        a.type.switchOn = Parse(on, Join(where, "switch-on"));
        for (auto it = cases.begin(); it != cases.end(); ++it) {
            const std::string key = Scalar(it->first, Join(where, "cases"));
            const std::string caseWhere = Join(where, "cases." + key);
            SwitchCase c;
            c.type = TypeNamed(it->second, typeIndex, a, caseWhere);
            // The key "_" marks the default case and has no key expression; every other key is
            // parsed here and bound once the names are known.
            if (key == "_") {
                a.type.defaultCase = static_cast<int>(a.type.cases.size());
            } else {
                c.keyExpression = Parse(it->first, caseWhere);
            }
            a.type.cases.push_back(std::move(c));
        }
    }

    ReadType TypeNamed(const YamlNode& node, int typeIndex, const Attribute& a,
                       const std::string& where) {
        const std::string name = Scalar(node, where);
        ReadType t;
        // str and strz need an encoding. strz is zero-terminated and so needs no size; str needs a
        // size, size-eos or terminator.
        if (name == "str" || name == "strz") {
            if (!hasEncoding_) {
                Fail(node, where, "a text needs an encoding (on the attribute or in meta)");
            }
            t.kind = ReadType::Kind::Text;
            const bool zero = name == "strz";
            if (!zero && a.size.Empty() && !a.sizeEos && a.terminator < 0) {
                Fail(node, where, "str needs a size, size-eos or terminator");
            }
            t.zeroTerminated = zero;
            return t;
        }
        if (Primitive(name, typeIndex, node, where, t)) {
            return t;
        }
        t.kind = ReadType::Kind::User;
        // A name that is neither text nor a primitive is a user type, resolved from this type
        // outwards.
        t.userType = definition_.FindType(typeIndex, name);
        if (t.userType < 0) {
            Fail(node, where, "unknown type '" + name + "'");
        }
        return t;
    }

    // u1..u8, s1..s8, f4, f8 with le/be, b1..b64: true when `name` is one.
    bool Primitive(const std::string& name, int typeIndex, const YamlNode& node,
                   const std::string& where, ReadType& t) const {
        // A first letter u, s, f or b followed by digits and an optional le or be suffix is a
        // primitive. "u4le" gives width 4, little-endian. "user" (no digits) and "s2x" (bad
        // suffix) return false and are looked up as user types.
        if (name.size() < 2 ||
            (name[0] != 'u' && name[0] != 's' && name[0] != 'f' && name[0] != 'b')) {
            return false;
        }
        std::size_t digitsEnd = 1;
        while (digitsEnd < name.size() &&
               std::isdigit(static_cast<unsigned char>(name[digitsEnd]))) {
            ++digitsEnd;
        }
        const std::string suffix = name.substr(digitsEnd);
        if (digitsEnd == 1 || (suffix != "" && suffix != "le" && suffix != "be")) {
            return false;
        }
        int width = 0;
        // Digit runs too long for int leave width at 0, so they fail the range checks below.
        std::from_chars(name.data() + 1, name.data() + digitsEnd, width);
        const TypeDefinition& type = definition_.types[static_cast<std::size_t>(typeIndex)];
        if (name[0] == 'b') {
            if (width < 1 || width > 64) {
                Fail(node, where, "bit fields are b1 to b64");
            }
            if (suffix == "le") {
                Fail(node, where, "little-endian bit fields are not supported");
            }
            // b1 is read as a Boolean and b2 to b64 as Bits; width counts bits here but bytes for
            // the other kinds.
            t.kind = width == 1 ? ReadType::Kind::Boolean : ReadType::Kind::Bits;
            t.width = static_cast<std::uint8_t>(width);
            return true;
        }
        const bool isFloat = name[0] == 'f';
        if (isFloat ? (width != 4 && width != 8)
                    : (width != 1 && width != 2 && width != 4 && width != 8)) {
            // The name has the primitive form but an invalid width, so "u3" or "f2" fails here
            // instead of being looked up as a user type.
            Fail(node, where, "unknown type '" + name + "'");
        }
        t.kind = isFloat ? ReadType::Kind::Float
                         : (name[0] == 'u' ? ReadType::Kind::Unsigned : ReadType::Kind::Signed);
        t.width = static_cast<std::uint8_t>(width);
        // One-byte numbers need no endianness; wider ones take it from the suffix, or else from
        // the type's inherited or declared meta endian.
        if (suffix.empty() && width > 1 && !type.endianKnown) {
            Fail(node, where, "'" + name + "' needs an endianness (le/be suffix or meta endian)");
        }
        t.bigEndian = suffix.empty() ? type.bigEndian : suffix == "be";
        return true;
    }

  private:
    Definition definition_;
    std::vector<TypeNode> typeNodes_;
    // Indexed like definition_.types: whether each type has a declared or inherited encoding.
    std::vector<bool> encodingKnown_;
    // Set by ReadBytesKeys for each attribute and read by TypeNamed while that attribute's types
    // are resolved.
    bool hasEncoding_ = false;
    // Counts attributes across all types for the kMaxAttributes limit in Add.
    std::size_t attributeCount_ = 0;
};

}  // namespace

Definition ReadDefinitionText(const std::string& text, const std::string& file) {
    // The size is checked before the text is parsed, so larger inputs are refused without building
    // a YAML tree.
    if (text.size() > kMaxDefinitionBytes) {
        throw DefinitionError(file, 0, 0, "", "a definition is at most 1 MiB");
    }
    const YamlTree tree(text, file);
    const YamlNode root = tree.Root();
    // The compiled definition is returned by value; the tree and root exist only for the duration
    // of this call.
    return Compiler(file).Run(root);
}

Definition ReadDefinitionFile(const std::filesystem::path& path) {
    // The path's text becomes the file name shown in every error.
    return ReadDefinitionText(SmallFile::Read(path), path.string());
}

}  // namespace orvanta::definition
