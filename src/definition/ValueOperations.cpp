// SPDX-License-Identifier: GPL-3.0-or-later
#include "definition/ValueOperations.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <optional>

#include "definition/ParsedObject.h"
#include "definition/TextDecoding.h"

namespace orvanta::definition::ValueOperations {

namespace {

using Kind = Value::Kind;

// Caps only the result of joining two texts with `+`; the check runs on the summed sizes before
// the joined string is built.
constexpr std::size_t kMaxText = 1u << 20;

[[noreturn]] void Fail(const std::string& reason) {
    throw EvaluationError(reason);
}

// The Integer operations report an overflow or a zero divisor as an empty optional. This turns
// that into an EvaluationError naming the operator, e.g. "/ leaves the 64-bit integer range or
// divides by zero".
Integer Exact(std::optional<Integer> i, const char* what) {
    if (!i) {
        Fail(std::string(what) + " leaves the 64-bit integer range or divides by zero");
    }
    return *i;
}

const char* KindName(Kind k) {
    switch (k) {
        case Kind::None:
            return "nothing";
        case Kind::Integer:
            return "an integer";
        case Kind::Float:
            return "a float";
        case Kind::Boolean:
            return "a boolean";
        case Kind::Text:
            return "a text";
        case Kind::Bytes:
            return "bytes";
        case Kind::Object:
            return "a type";
        case Kind::Array:
            return "an array";
        case Kind::Io:
            return "a stream";
    }
    // Reached only for a kind value outside the listed enumerators, so every message still gets a
    // noun.
    return "a value";
}

[[noreturn]] void Mismatch(const char* op, const Value& a, const Value& b) {
    Fail(std::string("cannot apply ") + op + " to " + KindName(a.kind) + " and " +
         KindName(b.kind));
}

Value IntegerArithmetic(BinaryOp op, Integer a, Integer b) {
    // Only reached with two integers. Binary sends comparisons to Compare first, so the default
    // case is left for operators that are neither arithmetic nor comparisons.
    switch (op) {
        case BinaryOp::Add:
            return Value::Of(Exact(Integer::Add(a, b), "+"));
        case BinaryOp::Subtract:
            return Value::Of(Exact(Integer::Subtract(a, b), "-"));
        case BinaryOp::Multiply:
            return Value::Of(Exact(Integer::Multiply(a, b), "*"));
        case BinaryOp::Divide:
            return Value::Of(Exact(Integer::Divide(a, b), "/"));
        case BinaryOp::Modulo:
            return Value::Of(Exact(Integer::Modulo(a, b), "%"));
        case BinaryOp::ShiftLeft:
            return Value::Of(Exact(Integer::ShiftLeft(a, b), "<<"));
        case BinaryOp::ShiftRight:
            return Value::Of(Exact(Integer::ShiftRight(a, b), ">>"));
        case BinaryOp::BitAnd:
            return Value::Of(Exact(Integer::And(a, b), "&"));
        case BinaryOp::BitOr:
            return Value::Of(Exact(Integer::Or(a, b), "|"));
        case BinaryOp::BitXor:
            return Value::Of(Exact(Integer::Xor(a, b), "^"));
        default:
            break;
    }
    Fail("not an arithmetic operator");
}

Value FloatArithmetic(BinaryOp op, double a, double b) {
    // Reached when at least one side is a float. Unlike with integers, a float divisor of zero is
    // not refused and yields an IEEE infinity or NaN.
    switch (op) {
        case BinaryOp::Add:
            return Value::Of(a + b);
        case BinaryOp::Subtract:
            return Value::Of(a - b);
        case BinaryOp::Multiply:
            return Value::Of(a * b);
        case BinaryOp::Divide:
            return Value::Of(a / b);
        case BinaryOp::Modulo:
            // FloorModulo is used instead of std::fmod so float `%` rounds the way integer `%`
            // does, e.g. -7.0 % 3.0 gives 2.0.
            return Value::Of(FloorModulo(a, b));
        default:
            break;
    }
    // Any other operator reaching here is a shift or bitwise one with a float operand, hence this
    // message.
    Fail("bitwise operators need integers");
}

// -1, 0 or 1; both values of one comparable kind.
int Order(const Value& a, const Value& b) {
    // Two integers are compared exactly; only a mix with a float goes through doubles.
    if (a.kind == Kind::Integer && b.kind == Kind::Integer) {
        return Integer::Compare(a.integer, b.integer);
    }
    if (a.IsNumber() && b.IsNumber()) {
        const double x = a.AsDouble();
        const double y = b.AsDouble();
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    if ((a.kind == Kind::Text && b.kind == Kind::Text) ||
        (a.kind == Kind::Bytes && b.kind == Kind::Bytes)) {
        const int c = a.text.compare(b.text);  // bytes compare unsigned
        return c < 0 ? -1 : (c > 0 ? 1 : 0);
    }
    // Any other pairing, such as a text against bytes or a number against a text, cannot be
    // ordered and throws.
    Mismatch("a comparison", a, b);
}

bool IsComparison(BinaryOp op) {
    // Relies on Equal being the first comparison in BinaryOp and on every comparison coming after
    // all other operators.
    return op >= BinaryOp::Equal;
}

Value Compare(BinaryOp op, const Value& a, const Value& b) {
    // Equality goes through Equal, so == and != throw on unlike kinds just as the ordering
    // operators do.
    if (op == BinaryOp::Equal || op == BinaryOp::NotEqual) {
        const bool same = Equal(a, b);
        return Value::Of(op == BinaryOp::Equal ? same : !same);
    }
    // With a NaN on either side every ordering, <= and >= included, is false. Order would return 0
    // for a NaN and so make <= and >= true.
    if (a.IsNumber() && b.IsNumber() && (std::isnan(a.AsDouble()) || std::isnan(b.AsDouble()))) {
        return Value::Of(false);
    }
    const int c = Order(a, b);
    switch (op) {
        case BinaryOp::Less:
            return Value::Of(c < 0);
        case BinaryOp::LessEqual:
            return Value::Of(c <= 0);
        case BinaryOp::Greater:
            return Value::Of(c > 0);
        // The default case is GreaterEqual, the only comparison left once Equal and NotEqual have
        // returned above.
        default:
            return Value::Of(c >= 0);
    }
}

// As the generated Python code reads a text (int(text, radix)): blanks
// around it, a sign, the radix's own prefix (0x, 0o, 0b) and single `_`
// between digits are taken.
Integer TextToInteger(const std::string& text, int radix) {
    // Checked first, so a bad radix is reported even when the text is empty.
    if (radix < 2 || radix > 36) {
        Fail("to_i takes a radix from 2 to 36");
    }
    const auto refuse = [&] { Fail("'" + text + "' is not a number"); };
    const std::string_view blanks = " \t\n\v\f\r";
    std::string_view rest = text;
    // find_first_not_of gives npos on an all-blank text, and the min turns that into the full
    // size, leaving rest empty. The suffix step then removes nothing, since npos + 1 wraps to 0.
    rest.remove_prefix(std::min(rest.size(), rest.find_first_not_of(blanks)));
    rest.remove_suffix(rest.size() - (rest.find_last_not_of(blanks) + 1));
    bool negative = false;
    if (!rest.empty() && (rest[0] == '-' || rest[0] == '+')) {
        negative = rest[0] == '-';
        rest.remove_prefix(1);
    }
    bool afterPrefix = false;
    // A prefix is taken only when it matches the radix. With radix 10, "0x10" keeps its x, which
    // then fails as a digit.
    if (rest.size() >= 2 && rest[0] == '0') {
        const char p = static_cast<char>(std::tolower(static_cast<unsigned char>(rest[1])));
        if ((radix == 16 && p == 'x') || (radix == 8 && p == 'o') || (radix == 2 && p == 'b')) {
            rest.remove_prefix(2);
            afterPrefix = true;
        }
    }
    Integer value;
    bool digits = false;
    for (std::size_t at = 0; at < rest.size(); ++at) {
        const char c = static_cast<char>(std::tolower(static_cast<unsigned char>(rest[at])));
        // An underscore is skipped only after a digit or a prefix, and only when a non-underscore
        // follows. So "_1", "1_" and "1__2" are refused, while "0x_1f" and "1_000" are read.
        if (c == '_' && (digits || afterPrefix) && at + 1 < rest.size() && rest[at + 1] != '_') {
            continue;
        }
        // 99 marks any character that is neither a digit nor a letter; it exceeds every allowed
        // radix, so the check below refuses it.
        const int digit = std::isdigit(static_cast<unsigned char>(c)) ? c - '0'
                          : (c >= 'a' && c <= 'z')                    ? c - 'a' + 10
                                                                      : 99;
        if (digit >= radix) {
            refuse();
        }
        digits = true;
        // Both steps go through Exact, so an overflowing text fails as to_i instead of wrapping.
        // Example: " -0x1_F " with radix 16 trims to "-0x1_F", drops the sign and prefix, reads 1,
        // then 1*16+15 = 31, and returns -31.
        value = Exact(Integer::Multiply(value, Integer(radix)), "to_i");
        value = Exact(Integer::Add(value, Integer(digit)), "to_i");
    }
    // A text that is empty after trimming, or is only a sign or a prefix, has no digits and is
    // refused.
    if (!digits) {
        refuse();
    }
    // The magnitude is built first and negated last, so Negate's range check decides how low a
    // negative text may go.
    return negative ? Exact(Integer::Negate(value), "to_i") : value;
}

Value ToI(const Value& target, std::span<const Value> args) {
    switch (target.kind) {
        case Kind::Integer:
            return target;
        case Kind::Boolean:
            return Value::Of(Integer(target.boolean ? 1 : 0));
        case Kind::Float: {
            // Truncation goes toward zero: 3.9 gives 3 and -3.9 gives -3.
            const double t = std::trunc(target.number);
            // The bounds are -2^63 and 2^64, so negative values fit a signed 64-bit cast and the
            // rest fit an unsigned one. NaN fails both comparisons and infinities fall outside the
            // range, so both are refused here.
            if (!(t >= -9223372036854775808.0 && t < 18446744073709551616.0)) {
                Fail("the float is out of the integer range");
            }
            return Value::Of(t < 0 ? Integer(static_cast<std::int64_t>(t))
                                   : Integer::Unsigned(static_cast<std::uint64_t>(t)));
        }
        case Kind::Text: {
            int radix = 10;
            if (!args.empty()) {
                if (args[0].kind != Kind::Integer || args[0].integer.Wide()) {
                    Fail("to_i takes a whole-number radix");
                }
                // Clamping before the int cast keeps a huge radix from narrowing into range. For
                // example, 1000 becomes 99 and is then refused by TextToInteger with its radix
                // message.
                radix = static_cast<int>(std::clamp<std::int64_t>(args[0].integer.Signed(), 0, 99));
            }
            return Value::Of(TextToInteger(target.text, radix));
        }
        default:
            Fail(std::string("to_i of ") + KindName(target.kind));
    }
}

Value ToS(const Value& target, std::span<const Value> args) {
    // Only integers, texts, and bytes given an encoding convert; floats and booleans reach the
    // default case and throw.
    switch (target.kind) {
        case Kind::Integer:
            return Value::Of(Kind::Text, target.integer.ToString());
        case Kind::Text:
            return target;
        case Kind::Bytes: {
            if (args.size() != 1 || args[0].kind != Kind::Text) {
                Fail("to_s of bytes takes an encoding");
            }
            std::string e;
            // Encoding names are matched without regard to case, so "UTF-8" and "utf8" both pick
            // the UTF-8 decoder.
            for (char c : args[0].text) {
                e.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
            }
            if (e == "ascii" || e == "us-ascii") {
                return Value::Of(Kind::Text, DecodeText(target.text, Encoding::Ascii));
            }
            if (e == "utf-8" || e == "utf8") {
                return Value::Of(Kind::Text, DecodeText(target.text, Encoding::Utf8));
            }
            Fail("encoding '" + args[0].text + "' is not supported");
        }
        default:
            Fail(std::string("to_s of ") + KindName(target.kind));
    }
}

std::size_t Count(const Value& target) {
    // Texts are counted by CharacterCount, while bytes count each byte. Kinds without a length
    // throw here, before any caller uses the count.
    switch (target.kind) {
        case Kind::Text:
            return CharacterCount(target.text);
        case Kind::Bytes:
            return target.text.size();
        case Kind::Array:
            return target.array->Size();
        default:
            Fail(std::string("the length of ") + KindName(target.kind));
    }
}

// first, last, min, max of an array or bytes.
Value Pick(Method method, const Value& target) {
    const std::size_t n = Count(target);
    // Count runs first, so a kind with no length fails with its own message. A text has a length
    // but is still refused here.
    if (target.kind == Kind::Text || n == 0) {
        Fail("first, last, min and max need a non-empty array or bytes");
    }
    std::size_t best = method == Method::Last ? n - 1 : 0;
    const auto at = [&](std::size_t i) {
        // Bytes are yielded as integers 0 to 255 by going through uint8_t, so a byte 0xFF is 255
        // and orders above 0x01.
        return target.kind == Kind::Bytes
                   ? Value::Of(Integer(static_cast<std::uint8_t>(target.text[i])))
                   : target.array->At(i);
    };
    if (method == Method::Min || method == Method::Max) {
        // The scan uses strict < and >, so among equal elements the earliest one wins. Elements
        // that Order cannot compare make it throw.
        for (std::size_t i = 1; i < n; ++i) {
            const int c = Order(at(i), at(best));
            if ((method == Method::Min && c < 0) || (method == Method::Max && c > 0)) {
                best = i;
            }
        }
    }
    return at(best);
}

// The length in bytes of the code point starting at `i` of UTF-8 text.
std::size_t CharacterAt(std::string_view text, std::size_t i) {
    std::size_t n = 1;
    // Continuation bytes have the form 10xxxxxx. The count stops at the first other byte or at the
    // text's end, so "é" (C3 A9) at its lead byte gives 2.
    while (i + n < text.size() && (static_cast<std::uint8_t>(text[i + n]) & 0xC0) == 0x80) {
        ++n;
    }
    return n;
}

// Texts are walked in place, code point by code point: a table of their
// characters would take many times the text's own size.
Value Reverse(const Value& target) {
    if (target.kind == Kind::Bytes) {
        // Bytes are reversed byte by byte, with no regard to UTF-8.
        return Value::Of(Kind::Bytes, std::string(target.text.rbegin(), target.text.rend()));
    }
    if (target.kind != Kind::Text) {
        Fail("reverse needs a text");
    }
    const std::string_view text = target.text;
    std::string out(text.size(), '\0');
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t n = CharacterAt(text, i);
        // Each code point's bytes are copied as one block to the mirrored offset, so their inner
        // order survives. For "aé", é lands at offsets 0-1 and a at 2, giving "éa".
        text.copy(out.data() + (text.size() - i - n), n, i);
        i += n;
    }
    return Value::Of(Kind::Text, std::move(out));
}

Value Substring(const Value& target, std::span<const Value> args) {
    if (target.kind != Kind::Text || args.size() != 2 || args[0].kind != Kind::Integer ||
        args[1].kind != Kind::Integer) {
        Fail("substring takes a text and two positions");
    }
    const std::string_view text = target.text;
    // Positions count code points. A negative one becomes 0, and one larger than the byte size is
    // cut to it, since a text never has more code points than bytes.
    const auto clamp = [&](Integer i) -> std::size_t {
        if (i.Negative()) {
            return 0;
        }
        return i.Wide() ? text.size()
                        : std::min<std::size_t>(static_cast<std::size_t>(i.Signed()), text.size());
    };
    const std::size_t from = clamp(args[0].integer);
    // An end before the start is raised to the start, giving an empty result instead of a reversed
    // range.
    const std::size_t to = std::max(from, clamp(args[1].integer));
    // Byte offsets of the `from`th and `to`th code points.
    std::size_t begin = text.size();
    std::size_t end = text.size();
    std::size_t at = 0;
    // One pass turns both code-point positions into byte offsets; a position past the last code
    // point leaves its offset at the text's end. Example: "héllo" with 1 and 3 gives begin 1 and
    // end 4, and so "él".
    for (std::size_t count = 0; at < text.size(); ++count) {
        if (count == from) {
            begin = at;
        }
        if (count == to) {
            end = at;
            break;
        }
        at += CharacterAt(text, at);
    }
    return Value::Of(Kind::Text, std::string(text.substr(begin, end - std::min(begin, end))));
}

Value StreamProperty(Method method, const Stream& io) {
    // Call routes every method on a stream here, so any method other than Size, Pos and Eof
    // throws.
    switch (method) {
        case Method::Size:
            return Value::Of(Integer::Unsigned(io.size));
        case Method::Pos:
            return Value::Of(Integer::Unsigned(io.pos));
        case Method::Eof:
            return Value::Of(io.Eof());
        default:
            Fail("a stream has size, pos and eof");
    }
}

}  // namespace

double FloorModulo(double a, double b) {
    // std::fmod keeps the dividend's sign. When the remainder is nonzero and its sign differs from
    // the divisor's, adding the divisor moves it over. Example: fmod(-7, 3) is -1, plus 3 gives 2;
    // for 7 % -3, 1 - 3 gives -2.
    double r = std::fmod(a, b);
    if (r != 0 && ((r < 0) != (b < 0))) {
        r += b;
    }
    return r;
}

bool Equal(const Value& a, const Value& b) {
    // Two booleans are compared directly; a boolean paired with any other kind is left to the
    // checks below.
    if (a.kind == Kind::Boolean && b.kind == Kind::Boolean) {
        return a.boolean == b.boolean;
    }
    if (a.IsNumber() && b.IsNumber()) {
        if (a.kind == Kind::Integer && b.kind == Kind::Integer) {
            return a.integer == b.integer;
        }
        // An integer and a float are compared as doubles, so 2 == 2.0 is true. A NaN equals
        // nothing, itself included.
        return a.AsDouble() == b.AsDouble();
    }
    if (a.kind == b.kind && (a.kind == Kind::Text || a.kind == Kind::Bytes)) {
        return a.text == b.text;
    }
    // Unlike kinds, a text against bytes included, throw instead of comparing unequal.
    Mismatch("==", a, b);
}

Value Binary(BinaryOp op, const Value& a, const Value& b) {
    // Comparisons are sent off first, so the arithmetic branches below never see them.
    if (IsComparison(op)) {
        return Compare(op, a, b);
    }
    if (a.kind == Kind::Integer && b.kind == Kind::Integer) {
        return IntegerArithmetic(op, a.integer, b.integer);
    }
    // A mix of an integer and a float is computed in doubles and gives a float, e.g. 1 + 0.5 gives
    // 1.5.
    if (a.IsNumber() && b.IsNumber()) {
        return FloatArithmetic(op, a.AsDouble(), b.AsDouble());
    }
    // `+` of two texts joins them; no other operator applies to texts.
    if (op == BinaryOp::Add && a.kind == Kind::Text && b.kind == Kind::Text) {
        if (a.text.size() + b.text.size() > kMaxText) {
            Fail("a text longer than 1 MiB");
        }
        return Value::Of(Kind::Text, a.text + b.text);
    }
    Mismatch("an arithmetic operator", a, b);
}

Value Negate(const Value& a) {
    if (a.kind == Kind::Integer) {
        // Exact refuses the one integer whose negation does not fit, instead of letting it wrap.
        return Value::Of(Exact(Integer::Negate(a.integer), "-"));
    }
    if (a.kind == Kind::Float) {
        return Value::Of(-a.number);
    }
    Fail(std::string("cannot negate ") + KindName(a.kind));
}

Value Invert(const Value& a) {
    if (a.kind != Kind::Integer) {
        Fail(std::string("cannot invert ") + KindName(a.kind));
    }
    return Value::Of(Exact(Integer::Invert(a.integer), "~"));
}

bool Truth(const Value& a) {
    // No value is taken as a condition by its content: an integer or a text here throws instead of
    // meaning true or false.
    if (a.kind != Kind::Boolean) {
        Fail(std::string("expected a boolean, not ") + KindName(a.kind));
    }
    return a.boolean;
}

Value Call(Method method, const Value& target, std::span<const Value> args) {
    // Streams are checked before the method switch, so Size on a stream reports the stream's size
    // instead of going to Count.
    if (target.kind == Kind::Io) {
        return StreamProperty(method, *target.io);
    }
    switch (method) {
        case Method::ToI:
            return ToI(target, args);
        case Method::ToS:
            return ToS(target, args);
        case Method::Length:
        // Length and Size give the same count for texts, bytes and arrays.
        case Method::Size:
            return Value::Of(Integer::Unsigned(Count(target)));
        case Method::First:
        case Method::Last:
        case Method::Min:
        case Method::Max:
            return Pick(method, target);
        case Method::Reverse:
            return Reverse(target);
        case Method::Substring:
            return Substring(target, args);
        default:
            break;
    }
    Fail(std::string("no such property of ") + KindName(target.kind));
}

Value Subscript(const Value& target, const Value& index) {
    // Negative and Wide integers are refused before the cast below, so the value converted to
    // uint64_t is never negative.
    if (index.kind != Kind::Integer || index.integer.Negative() || index.integer.Wide()) {
        Fail("an index is a whole number from 0");
    }
    const auto i = static_cast<std::uint64_t>(index.integer.Signed());
    if (target.kind == Kind::Array && i < target.array->Size()) {
        return target.array->At(i);
    }
    if (target.kind == Kind::Bytes && i < target.text.size()) {
        return Value::Of(Integer(static_cast<std::uint8_t>(target.text[i])));
    }
    // An index past the end of an array or bytes gets the range message; any other kind gets the
    // cannot-index message, whatever the index.
    if (target.kind != Kind::Array && target.kind != Kind::Bytes) {
        Fail(std::string("cannot index ") + KindName(target.kind));
    }
    Fail("index " + std::to_string(i) + " is out of range");
}

}  // namespace orvanta::definition::ValueOperations
