// SPDX-License-Identifier: GPL-3.0-or-later
#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "definition/Expression.h"
#include "settings/Trim.h"

namespace orvanta::definition {

namespace {

// Bounds the reading's recursion: Ternary, Not and Unary each count one level, and parentheses,
// subscripts and call arguments re-enter Ternary.
constexpr int kMaxDepth = 100;
// Operands chained by a loop (a + b + c ..., a.b.c ..., x and y and ...)
// nest the tree without nesting the reading. Evaluating and typing walk the
// tree recursively, so its height is bounded here, once, at load.
constexpr int kMaxTreeHeight = 256;

bool IsIdentStart(char c) {
    return std::isalpha(static_cast<unsigned char>(c)) || c == '_';
}
bool IsIdentChar(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
}

// A recursive-descent reader over the text; each level of precedence is one
// function, each adds nodes to the expression and returns the index of its
// subtree's root.
class Parser {
  public:
    explicit Parser(std::string_view text) : text_(text) {}

    // Reads one whole expression. Text left after it is an error, as in 'a < b < c' where the
    // second '<' is left over. An empty text fails in Primary with 'expression ends early'.
    Expression Run() {
        expression_.source = std::string(text_);
        Skip();
        expression_.root = Ternary();
        Skip();
        if (at_ != text_.size()) {
            Fail("unexpected '" + std::string(1, text_[at_]) + "'");
        }
        return std::move(expression_);
    }

  private:
    [[noreturn]] void Fail(const std::string& reason) const {
        // The offset is the current reading position, so a message points at where reading
        // stopped.
        throw ExpressionSyntaxError(reason, at_);
    }

    void Skip() {
        while (at_ < text_.size() && std::isspace(static_cast<unsigned char>(text_[at_]))) {
            ++at_;
        }
    }

    bool Peek(std::string_view token) {
        // Every token test skips leading space first, and substr clamps at the end, so peeking
        // past the text simply fails to match.
        Skip();
        return text_.substr(at_, token.size()) == token;
    }

    bool Accept(std::string_view token) {
        if (!Peek(token)) {
            return false;
        }
        at_ += token.size();
        return true;
    }

    // A keyword operator (and, or, not) stands alone, not inside a longer name.
    bool AcceptWord(std::string_view word) {
        // For 'order', the word 'or' matches the first two letters but 'd' follows, so it is not
        // taken and 'order' is later read as a name.
        Skip();
        const std::size_t end = at_ + word.size();
        if (text_.substr(at_, word.size()) != word ||
            (end < text_.size() && IsIdentChar(text_[end]))) {
            return false;
        }
        at_ = end;
        return true;
    }

    void Expect(std::string_view token) {
        if (!Accept(token)) {
            Fail("expected '" + std::string(token) + "'");
        }
    }

    // Nodes are added after their operands, so a node's height is known
    // when it is added.
    int Add(ExprNode node) {
        // Height is one more than the tallest child or argument: in 'a + b + c' the leaves are 1,
        // 'a + b' is 2 and the whole is 3.
        int height = 1;
        for (int child : {node.a, node.b, node.c}) {
            if (child >= 0) {
                height = std::max(height, heights_[static_cast<std::size_t>(child)] + 1);
            }
        }
        for (int arg : node.args) {
            height = std::max(height, heights_[static_cast<std::size_t>(arg)] + 1);
        }
        if (height > kMaxTreeHeight) {
            Fail("expression more than " + std::to_string(kMaxTreeHeight) + " operations deep");
        }
        heights_.push_back(height);
        expression_.nodes.push_back(std::move(node));
        return static_cast<int>(expression_.nodes.size()) - 1;
    }

    int Node(ExprNode::Op op, int a = -1, int b = -1, int c = -1) {
        ExprNode n;
        n.op = op;
        n.a = a;
        n.b = b;
        n.c = c;
        return Add(std::move(n));
    }

    int Binary(BinaryOp op, int a, int b) {
        ExprNode n;
        n.op = ExprNode::Op::Binary;
        n.binary = op;
        n.a = a;
        n.b = b;
        return Add(std::move(n));
    }

    struct Deeper {
        // Counts one level while alive; the destructor undoes the count even when reading throws.
        explicit Deeper(Parser& p) : p_(p) {
            if (++p_.depth_ > kMaxDepth) {
                p_.Fail("expression nested too deeply");
            }
        }
        ~Deeper() { --p_.depth_; }
        Parser& p_;
    };

    int Ternary() {
        Deeper guard(*this);
        const int condition = Or();
        if (!Accept("?")) {
            return condition;
        }
        // Both branches recurse into Ternary, so 'a ? b : c ? d : e' groups as 'a ? b : (c ? d :
        // e)'.
        const int yes = Ternary();
        Expect(":");
        const int no = Ternary();
        return Node(ExprNode::Op::Ternary, condition, yes, no);
    }

    int Or() {
        int left = And();
        // The loop builds a left-leaning chain: 'x or y or z' is Or(Or(x, y), z), and the same
        // holds for 'and' and the binary levels below.
        while (AcceptWord("or")) {
            left = Node(ExprNode::Op::Or, left, And());
        }
        return left;
    }

    int And() {
        int left = Not();
        while (AcceptWord("and")) {
            left = Node(ExprNode::Op::And, left, Not());
        }
        return left;
    }

    int Not() {
        // Each 'not' recurses and counts against the depth limit, since a chain like 'not not not
        // x' nests the reading.
        if (AcceptWord("not")) {
            Deeper guard(*this);
            return Node(ExprNode::Op::Not, Not());
        }
        return Comparison();
    }

    int Comparison() {
        // At most one comparison is read, so comparisons do not chain. Two-character tokens come
        // first in the table so that '<=' is not read as '<' and then '='.
        const int left = BitOr();
        static constexpr std::pair<std::string_view, BinaryOp> kOps[] = {
            {"==", BinaryOp::Equal},        {"!=", BinaryOp::NotEqual}, {"<=", BinaryOp::LessEqual},
            {">=", BinaryOp::GreaterEqual}, {"<", BinaryOp::Less},      {">", BinaryOp::Greater},
        };
        for (const auto& [token, op] : kOps) {
            // "<<" and ">>" are shifts, read a level below.
            if (Peek(token) && !Peek("<<") && !Peek(">>")) {
                at_ += token.size();
                return Binary(op, left, BitOr());
            }
        }
        return left;
    }

    int BitOr() {
        int left = BitXor();
        while (Accept("|")) {
            left = Binary(BinaryOp::BitOr, left, BitXor());
        }
        return left;
    }

    int BitXor() {
        int left = BitAnd();
        while (Accept("^")) {
            left = Binary(BinaryOp::BitXor, left, BitAnd());
        }
        return left;
    }

    int BitAnd() {
        int left = Shift();
        while (Accept("&")) {
            left = Binary(BinaryOp::BitAnd, left, Shift());
        }
        return left;
    }

    int Shift() {
        // Shift operands are read one level down, so '1 << 2 + 3' shifts by 5, and shifts bind
        // tighter than '&', '^' and '|'.
        int left = Additive();
        for (;;) {
            if (Accept("<<")) {
                left = Binary(BinaryOp::ShiftLeft, left, Additive());
            } else if (Accept(">>")) {
                left = Binary(BinaryOp::ShiftRight, left, Additive());
            } else {
                return left;
            }
        }
    }

    int Additive() {
        int left = Multiplicative();
        for (;;) {
            if (Accept("+")) {
                left = Binary(BinaryOp::Add, left, Multiplicative());
            } else if (Accept("-")) {
                left = Binary(BinaryOp::Subtract, left, Multiplicative());
            } else {
                return left;
            }
        }
    }

    int Multiplicative() {
        int left = Unary();
        for (;;) {
            if (Accept("*")) {
                left = Binary(BinaryOp::Multiply, left, Unary());
            } else if (Accept("/")) {
                left = Binary(BinaryOp::Divide, left, Unary());
            } else if (Accept("%")) {
                left = Binary(BinaryOp::Modulo, left, Unary());
            } else {
                return left;
            }
        }
    }

    int Unary() {
        // A unary plus adds no node, while '-' and '~' wrap the unary that follows, so '--x' is
        // Negate(Negate(x)). Postfix binds tighter, so '-a.b' negates 'a.b'.
        Deeper guard(*this);
        if (Accept("-")) {
            return Node(ExprNode::Op::Negate, Unary());
        }
        if (Accept("~")) {
            return Node(ExprNode::Op::Invert, Unary());
        }
        if (Accept("+")) {
            return Unary();
        }
        return Postfix(Primary());
    }

    int Postfix(int target) {
        // Subscripts and properties chain left to right without deepening the reading: in
        // 'a.b[0].c', '.b', then '[0]', then '.c' each wrap the previous node.
        for (;;) {
            if (Accept("[")) {
                const int index = Ternary();
                Expect("]");
                target = Node(ExprNode::Op::Subscript, target, index);
            } else if (Accept(".")) {
                target = Property(target);
            } else {
                return target;
            }
        }
    }

    int Property(int target) {
        Skip();
        const std::string name = Identifier();
        // 'as<' starts a cast whose type is the trimmed text up to the next '>', so 'x.as<u4 >'
        // casts to 'u4'. The type name is not checked here; the binder checks it.
        if (name == "as" && Accept("<")) {
            const std::size_t end = text_.find('>', at_);
            if (end == std::string_view::npos) {
                Fail("expected '>'");
            }
            ExprNode n;
            n.op = ExprNode::Op::Cast;
            n.a = target;
            n.text = std::string(Trim(text_.substr(at_, end - at_)));
            at_ = end + 1;
            return Add(std::move(n));
        }
        ExprNode n;
        n.a = target;
        n.text = name;
        // With parentheses the name must be a known method, and its arguments are full
        // expressions. Without them it is a Member whose method stays None unless the name is a
        // built-in property such as 'length'.
        if (Accept("(")) {
            n.op = ExprNode::Op::Call;
            n.method = MethodNamed(name);
            if (n.method == Method::None) {
                Fail("unknown method '" + name + "'");
            }
            if (!Accept(")")) {
                do {
                    n.args.push_back(Ternary());
                } while (Accept(","));
                Expect(")");
            }
            return Add(std::move(n));
        }
        n.op = ExprNode::Op::Member;
        n.method = MethodNamed(name);
        return Add(std::move(n));
    }

    std::string Identifier() {
        if (at_ >= text_.size() || !IsIdentStart(text_[at_])) {
            Fail("expected a name");
        }
        const std::size_t start = at_;
        while (at_ < text_.size() && IsIdentChar(text_[at_])) {
            ++at_;
        }
        return std::string(text_.substr(start, at_ - start));
    }

    int Primary() {
        Skip();
        if (at_ >= text_.size()) {
            Fail("expression ends early");
        }
        const char c = text_[at_];
        // Parentheses add no node of their own; the inner expression's root is returned directly.
        if (c == '(') {
            ++at_;
            const int inner = Ternary();
            Expect(")");
            return inner;
        }
        if (c == '[') {
            return ByteList();
        }
        if (c == '\'' || c == '"') {
            // Single and double quotes both start text; only double-quoted text treats a backslash
            // as an escape.
            return Literal(Value::Of(Value::Kind::Text, Quoted()));
        }
        if (std::isdigit(static_cast<unsigned char>(c))) {
            return Number();
        }
        if (IsIdentStart(c)) {
            return Named();
        }
        Fail("unexpected '" + std::string(1, c) + "'");
    }

    int Literal(Value v) {
        ExprNode n;
        n.op = ExprNode::Op::Literal;
        n.literal = std::move(v);
        return Add(std::move(n));
    }

    int Named() {
        std::string name = Identifier();
        // 'true' and 'false' are taken as literals. A name followed by '::' gathers the whole
        // path, such as 'color::red', into one EnumRef for the binder.
        if (name == "true" || name == "false") {
            return Literal(Value::Of(name == "true"));
        }
        if (Peek("::")) {
            while (Accept("::")) {
                Skip();
                name += "::" + Identifier();
            }
            ExprNode n;
            n.op = ExprNode::Op::EnumRef;
            n.text = std::move(name);
            return Add(std::move(n));
        }
        // These names map to their own node kinds and never reach the binder as plain names.
        static constexpr std::pair<std::string_view, ExprNode::Op> kSpecial[] = {
            {"_parent", ExprNode::Op::Parent},   {"_root", ExprNode::Op::Root},
            {"_io", ExprNode::Op::Io},           {"_", ExprNode::Op::Item},
            {"_index", ExprNode::Op::ItemIndex},
        };
        for (const auto& [word, op] : kSpecial) {
            if (name == word) {
                return Node(op);
            }
        }
        ExprNode n;
        n.op = ExprNode::Op::Name;
        n.text = std::move(name);
        return Add(std::move(n));
    }

    // [0x55, 0x53, 'A'...]: a byte array, as `contents` and comparisons use.
    int ByteList() {
        // Each item must read as one integer literal from 0 to 255. Its node is dropped and its
        // byte appended, so '[0x55, 65]' becomes a single Bytes literal of two bytes. An item
        // written with '-' already fails in Primary.
        ++at_;
        std::string bytes;
        if (!Accept("]")) {
            do {
                const int item = Primary();
                const Value& v = expression_.nodes[static_cast<std::size_t>(item)].literal;
                if (expression_.nodes[static_cast<std::size_t>(item)].op != ExprNode::Op::Literal ||
                    v.kind != Value::Kind::Integer || v.integer.Negative() ||
                    Integer::Compare(v.integer, Integer(255)) > 0) {
                    Fail("a byte list holds numbers from 0 to 255");
                }
                bytes.push_back(static_cast<char>(v.integer.Bits()));
                expression_.nodes.pop_back();
            } while (Accept(","));
            Expect("]");
        }
        return Literal(Value::Of(Value::Kind::Bytes, std::move(bytes)));
    }

    std::string Quoted() {
        // Text that reaches the end without its closing quote is refused. In single-quoted text a
        // backslash is kept as it is.
        const char quote = text_[at_++];
        std::string out;
        while (at_ < text_.size() && text_[at_] != quote) {
            char c = text_[at_++];
            if (c == '\\' && quote == '"' && at_ < text_.size()) {
                c = Escape(text_[at_++]);
            }
            out.push_back(c);
        }
        if (at_ >= text_.size()) {
            Fail("text not closed");
        }
        ++at_;
        return out;
    }

    // The escapes a double-quoted text may hold.
    char Escape(char e) const {
        // Any escape outside this list, such as a backslash before 'x', is refused rather than
        // kept.
        switch (e) {
            case 'n':
                return '\n';
            case 't':
                return '\t';
            case 'r':
                return '\r';
            case 'a':
                return '\a';
            case 'b':
                return '\b';
            case 'f':
                return '\f';
            case 'v':
                return '\v';
            case 'e':
                return '\x1b';
            case '0':
                return '\0';
            case '\\':
            case '"':
            case '\'':
                return e;
            default:
                Fail(std::string("unknown escape \\") + e);
        }
    }

    int Number() {
        // The prefix 0x, 0b or 0o picks the base, and underscores are dropped, so '0x1F' gives 31
        // and '1_000' gives 1000. Hex letters are gathered even in base 10, so '12ab' fails below
        // as not a number.
        const std::size_t start = at_;
        int base = 10;
        if (text_.substr(at_, 2) == "0x" || text_.substr(at_, 2) == "0X") {
            base = 16;
        } else if (text_.substr(at_, 2) == "0b" || text_.substr(at_, 2) == "0B") {
            base = 2;
        } else if (text_.substr(at_, 2) == "0o" || text_.substr(at_, 2) == "0O") {
            base = 8;
        }
        if (base != 10) {
            at_ += 2;
        }
        std::string digits;
        while (at_ < text_.size() &&
               (std::isxdigit(static_cast<unsigned char>(text_[at_])) || text_[at_] == '_')) {
            if (base == 10 && (text_[at_] == 'e' || text_[at_] == 'E')) {
                break;
            }
            if (text_[at_] != '_') {
                digits.push_back(text_[at_]);
            }
            ++at_;
        }
        // A decimal integer followed by '.' and a digit, or by 'e', is reread as a float from its
        // start. In '1.to_s', '1' stays an integer because a letter follows the dot.
        if (base == 10 && IsFloatTail()) {
            return FloatNumber(start);
        }
        std::uint64_t value = 0;
        const auto [end, ec] =
            std::from_chars(digits.data(), digits.data() + digits.size(), value, base);
        // This also refuses '0x' with no digits and any value past 64 bits, which from_chars
        // reports as out of range.
        if (digits.empty() || ec != std::errc() || end != digits.data() + digits.size()) {
            at_ = start;
            Fail("not a number");
        }
        return Literal(Value::Of(Integer::Unsigned(value)));
    }

    bool IsFloatTail() const {
        if (at_ >= text_.size()) {
            return false;
        }
        if (text_[at_] == '.') {
            return at_ + 1 < text_.size() &&
                   std::isdigit(static_cast<unsigned char>(text_[at_ + 1]));
        }
        return text_[at_] == 'e' || text_[at_] == 'E';
    }

    int FloatNumber(std::size_t start) {
        // Scans an optional fraction and then an optional signed exponent, so '2.5e-3' is taken
        // whole.
        std::size_t end = at_;
        if (text_[end] == '.') {
            ++end;
            while (end < text_.size() && std::isdigit(static_cast<unsigned char>(text_[end]))) {
                ++end;
            }
        }
        if (end < text_.size() && (text_[end] == 'e' || text_[end] == 'E')) {
            ++end;
            if (end < text_.size() && (text_[end] == '+' || text_[end] == '-')) {
                ++end;
            }
            while (end < text_.size() && std::isdigit(static_cast<unsigned char>(text_[end]))) {
                ++end;
            }
        }
        std::string digits;
        for (char c : text_.substr(start, end - start)) {
            if (c != '_') {
                digits.push_back(c);
            }
        }
        double value = 0;
        // An exponent with no digits, as in '1e', leaves from_chars stopping early, so it fails
        // here; an out-of-range value fails too.
        const auto [stop, ec] =
            std::from_chars(digits.data(), digits.data() + digits.size(), value);
        if (ec != std::errc() || stop != digits.data() + digits.size()) {
            Fail("not a number");
        }
        at_ = end;
        return Literal(Value::Of(value));
    }

    std::string_view text_;
    std::size_t at_ = 0;
    int depth_ = 0;
    // Heights are indexed by node number and filled by Add.
    std::vector<int> heights_;  // by node
    Expression expression_;
};

}  // namespace

Expression ParseExpression(std::string_view text) {
    // A fresh parser per call, which throws ExpressionSyntaxError at the first fault.
    return Parser(text).Run();
}

Method MethodNamed(std::string_view name) {
    static constexpr std::pair<std::string_view, Method> kMethods[] = {
        {"to_i", Method::ToI},        {"to_s", Method::ToS},
        {"length", Method::Length},   {"size", Method::Size},
        {"first", Method::First},     {"last", Method::Last},
        {"min", Method::Min},         {"max", Method::Max},
        {"reverse", Method::Reverse}, {"substring", Method::Substring},
        {"pos", Method::Pos},         {"eof", Method::Eof},
    };
    // Linear search over the twelve names; any other name gives None.
    for (const auto& [word, method] : kMethods) {
        if (name == word) {
            return method;
        }
    }
    return Method::None;
}

}  // namespace orvanta::definition
