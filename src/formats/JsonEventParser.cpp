// SPDX-License-Identifier: GPL-3.0-or-later
#include "formats/JsonEventParser.h"

#include <cstdio>
#include <optional>

#include "formats/TextEncoding.h"
#include "model/Utf8.h"

namespace orvanta {

namespace {

// Parses JSON as a push state machine: Feed passes each byte to Step, which hands it to the
// string, literal or number reader while a token is open and otherwise to Structure. Structure
// tracks what may come next in expect_ and the open containers in open_. Values reach the Events
// as they end, strings and numbers read from text_, which Append caps at MaxTextBytes. The
// counters advance after each step, so a fault names the byte that caused it. The first Fail stops
// all later bytes, and Finish ends a trailing number and reports anything left open.
bool Blank(unsigned char b) {
    return b == ' ' || b == '\t' || b == '\n' || b == '\r';
}

bool Digit(unsigned char b) {
    return b >= '0' && b <= '9';
}

int HexValue(unsigned char b) {
    if (Digit(b)) {
        return b - '0';
    }
    if (b >= 'a' && b <= 'f') {
        return b - 'a' + 10;
    }
    if (b >= 'A' && b <= 'F') {
        return b - 'A' + 10;
    }
    return -1;
}

// A byte as a message shows it: a printable one quoted, any other by its
// value, so that no control byte of the file reaches the terminal.
std::string ByteText(unsigned char b) {
    // Sixteen bytes hold the longest form, "byte 0xFF", with its terminator.
    char text[16];
    if (b >= 0x20 && b < 0x7F) {
        std::snprintf(text, sizeof text, "'%c'", b);
    } else {
        std::snprintf(text, sizeof text, "byte 0x%02X", b);
    }
    return text;
}

constexpr std::string_view kIllFormed = "invalid string: ill-formed UTF-8 byte";

}  // namespace

bool JsonEventParser::Feed(std::string_view piece) {
    for (const char c : piece) {
        // Checked before each byte, so bytes after a fault are neither stepped nor counted.
        if (fault_) {
            return false;
        }
        const auto b = static_cast<unsigned char>(c);
        // Stepped before the counters move, so a fault records the offset and line of this very
        // byte.
        Step(b);
        ++byte_;
        // A CR ends a line, and an LF does so only when no CR came just before it: "a\r\nb" counts
        // one break, "a\n\nb" counts two.
        if (b == '\r' || (b == '\n' && !afterCr_)) {
            ++line_;
        }
        afterCr_ = b == '\r';
    }
    return !fault_;
}

void JsonEventParser::Finish() {
    if (fault_) {
        return;
    }
    // A number has no closing mark of its own, so in a text such as "42" the number only ends
    // here; "4e" is not whole and becomes an Ended fault.
    if (token_ == Token::Number && NumberWhole()) {
        EndNumber();
    }
    // An open string, literal or container is Ended, and so is a text with no value at all, since
    // expect_ starts at Value.
    if (token_ != Token::None || expect_ != Expect::Nothing) {
        Fail(Fault::Kind::Ended, {});
    }
}

void JsonEventParser::Step(unsigned char b) {
    switch (token_) {
        case Token::String:
            StringByte(b);
            return;
        case Token::Literal:
            LiteralByte(b);
            return;
        case Token::Number:
            // A byte that ends a number is then read as structure, so in "1]" the ']' closes the
            // list; a fault already raised stops the byte here.
            if (NumberByte(b) || fault_) {
                return;
            }
            break;  // the byte after the number is read as structure
        case Token::None:
            break;
    }
    Structure(b);
}

void JsonEventParser::Structure(unsigned char b) {
    const std::string_view mark = TextEncoding::Utf8Bom;
    // Mark bytes count only from offset 0 and in order; a partial mark followed by anything else
    // is a fault.
    if (byte_ == markBytes_ && markBytes_ < mark.size() &&
        b == static_cast<unsigned char>(mark[markBytes_])) {
        ++markBytes_;
        return;
    }
    if (markBytes_ > 0 && markBytes_ < mark.size()) {
        Fail(Fault::Kind::Syntax, "an incomplete UTF-8 byte-order mark");
        return;
    }
    if (Blank(b)) {
        return;
    }
    switch (expect_) {
        case Expect::Value:
        case Expect::ValueOrClose:
            // ']' closes only a list that has no values yet; after a comma expect_ is Value, so
            // "[1,]" reaches BeginValue and fails.
            if (b == ']' && expect_ == Expect::ValueOrClose) {
                Close(false);
            } else {
                BeginValue(b);
            }
            return;
        case Expect::KeyOrClose:
        case Expect::Key:
            if (b == '"') {
                token_ = Token::String;
                key_ = true;
                text_.clear();
                cut_ = false;
            } else if (b == '}' && expect_ == Expect::KeyOrClose) {
                Close(true);
            } else {
                Unexpected(b,
                           expect_ == Expect::Key ? "a key in quotes" : "a key in quotes or '}'");
            }
            return;
        case Expect::Colon:
            if (b == ':') {
                expect_ = Expect::Value;
            } else {
                Unexpected(b, "':'");
            }
            return;
        case Expect::CommaOrClose: {
            // AfterValue sets CommaOrClose only while a container is open, so open_ is not empty
            // here.
            const bool object = open_.back();
            if (b == ',') {
                expect_ = object ? Expect::Key : Expect::Value;
            } else if (b == (object ? '}' : ']')) {
                Close(object);
            } else {
                Unexpected(b, object ? "',' or '}'" : "',' or ']'");
            }
            return;
        }
        case Expect::Nothing:
            Unexpected(b, "the end of the text");
            return;
    }
}

void JsonEventParser::BeginValue(unsigned char b) {
    // Cleared for every value, containers included, so each string or number starts with empty
    // text and no cut mark.
    text_.clear();
    cut_ = false;
    if (b == '{' || b == '[') {
        Open(b == '{');
    } else if (b == '"') {
        token_ = Token::String;
        key_ = false;
    } else if (b == '-' || Digit(b)) {
        token_ = Token::Number;
        // A leading 0 gets its own state so that another digit after it, as in "01", is refused.
        number_ = b == '-' ? Number::Minus : b == '0' ? Number::Zero : Number::Integer;
        Append(b);
    } else if (b == 't' || b == 'f' || b == 'n') {
        token_ = Token::Literal;
        literal_ = b == 't' ? "true" : b == 'f' ? "false" : "null";
        // The first letter has already matched, so LiteralByte compares from the second.
        literalAt_ = 1;
    } else {
        Unexpected(b, "a value");
    }
}

void JsonEventParser::StringByte(unsigned char b) {
    // Each continuation byte must lie in [low_, upper_]: the first in the range Utf8::LeadOf gave
    // for the lead byte, the rest in 0x80 to 0xBF.
    if (utf8Left_ > 0) {
        if (b < low_ || b > upper_) {
            byte_ = leadByte_;  // named where the sequence begins
            Fail(Fault::Kind::Syntax, std::string(kIllFormed));
            return;
        }
        --utf8Left_;
        low_ = 0x80;
        upper_ = 0xBF;
        Append(b);
        return;
    }
    // A backslash right after a high surrogate's escape starts the escape that must carry the low
    // half, so it goes to EscapeByte while escape_ is still 0.
    if (escape_ > 0 || (high_ != 0 && b == '\\')) {
        EscapeByte(b);
        return;
    }
    if (high_ != 0) {
        Fail(Fault::Kind::Syntax, "invalid string: a surrogate \\u escape lacks its low half");
        return;
    }
    if (b == '"') {
        // The handler gets a view of text_, which the next string or value clears, so an Events
        // handler must copy any text it keeps.
        token_ = Token::None;
        if (key_) {
            events_.OnKey(text_, cut_);
            expect_ = Expect::Colon;
        } else {
            events_.OnScalar({Kind::String, text_, cut_});
            AfterValue();
        }
    } else if (b == '\\') {
        escape_ = 1;
    } else if (b < 0x20) {
        Fail(Fault::Kind::Syntax, "invalid string: a control " + ByteText(b) + " not escaped");
    } else if (b >= 0x80) {
        const Utf8::Lead lead = Utf8::LeadOf(b);
        // A lead whose Length is below 2 begins no multi-byte sequence and is refused.
        if (lead.Length < 2) {
            Fail(Fault::Kind::Syntax, std::string(kIllFormed));
            return;
        }
        utf8Left_ = static_cast<int>(lead.Length) - 1;
        low_ = lead.Low;
        upper_ = lead.High;
        // byte_ still holds this lead byte's offset, because Feed counts only after the step.
        leadByte_ = byte_;
        Append(b);
    } else {
        Append(b);
    }
}

void JsonEventParser::EscapeByte(unsigned char b) {
    if (escape_ == 0) {  // the backslash after a high surrogate
        escape_ = 1;
        return;
    }
    if (escape_ == 1) {
        if (high_ != 0 && b != 'u') {
            Fail(Fault::Kind::Syntax, "invalid string: a surrogate \\u escape lacks its low half");
            return;
        }
        // Each simple escape maps to the byte at the same index of kTo: \n is index 5 and gives a
        // line feed.
        static constexpr std::string_view kFrom = "\"\\/bfnrt", kTo = "\"\\/\b\f\n\r\t";
        if (b == 'u') {
            // escape_ goes up from 2 with each hex digit, and the fourth digit brings it to 6.
            escape_ = 2;
            unit_ = 0;
        } else if (const std::size_t at = kFrom.find(static_cast<char>(b));
                   at != std::string_view::npos) {
            escape_ = 0;
            Append(static_cast<unsigned char>(kTo[at]));
        } else {
            Fail(Fault::Kind::Syntax, "invalid string: no such escape as \\" + ByteText(b));
        }
        return;
    }
    const int digit = HexValue(b);
    if (digit < 0) {
        Fail(Fault::Kind::Syntax, "invalid string: \\u wants four hex digits");
        return;
    }
    // The four digits build the unit most significant first: "00E9" gives 14*16+9 = 0xE9.
    unit_ = unit_ * 16 + static_cast<std::uint32_t>(digit);
    if (++escape_ == 6) {
        escape_ = 0;
        CodeUnit(unit_);
    }
}

void JsonEventParser::CodeUnit(std::uint32_t unit) {
    const bool high = unit >= 0xD800 && unit <= 0xDBFF;
    const bool low = unit >= 0xDC00 && unit <= 0xDFFF;
    if (high_ != 0) {
        if (!low) {
            Fail(Fault::Kind::Syntax, "invalid string: a surrogate \\u escape lacks its low half");
            return;
        }
        AppendCodePoint(0x10000 + ((high_ - 0xD800) << 10) + (unit - 0xDC00));
        high_ = 0;
    } else if (high) {
        // A high surrogate is held, not appended, until its low half arrives.
        high_ = unit;
    } else if (low) {
        Fail(Fault::Kind::Syntax, "invalid string: a low surrogate \\u escape alone");
    } else {
        AppendCodePoint(unit);
    }
}

// Numbers as JSON writes them: -?(0|[1-9][0-9]*)(.[0-9]+)?([eE][+-]?[0-9]+)?
std::optional<JsonEventParser::Number> JsonEventParser::NextInNumber(Number now, unsigned char b) {
    const bool e = b == 'e' || b == 'E';
    switch (now) {
        case Number::Minus:
            // A minus must be followed by a digit; "-0" takes the Zero state, as "0" does.
            return b == '0'   ? Number::Zero
                   : Digit(b) ? std::optional(Number::Integer)
                              : std::nullopt;
        case Number::Zero:
        case Number::Integer:
            if (Digit(b) && now == Number::Integer) {
                return Number::Integer;
            }
            // Zero and Integer both accept '.' or an exponent mark; only Integer takes more
            // digits.
            return b == '.' ? Number::Dot : e ? std::optional(Number::E) : std::nullopt;
        case Number::Dot:
            return Digit(b) ? std::optional(Number::Fraction) : std::nullopt;
        case Number::Fraction:
            return Digit(b) ? Number::Fraction : e ? std::optional(Number::E) : std::nullopt;
        case Number::E:
            return b == '+' || b == '-' ? Number::ExponentSign
                   : Digit(b)           ? std::optional(Number::Exponent)
                                        : std::nullopt;
        case Number::ExponentSign:
        case Number::Exponent:
            return Digit(b) ? std::optional(Number::Exponent) : std::nullopt;
    }
    return std::nullopt;
}

bool JsonEventParser::NumberWhole() const {
    return number_ == Number::Zero || number_ == Number::Integer || number_ == Number::Fraction ||
           number_ == Number::Exponent;
}

bool JsonEventParser::NumberByte(unsigned char b) {
    if (const auto next = NextInNumber(number_, b)) {
        number_ = *next;
        Append(b);
        return true;
    }
    // A digit after a leading 0 makes no number either.
    if (!NumberWhole() || Digit(b)) {
        // "1." followed by ']' or "1e" followed by ',' fails here, since the number stopped in a
        // state that cannot end it.
        Fail(Fault::Kind::Syntax, "invalid number: unexpected " + ByteText(b));
        return false;
    }
    EndNumber();
    return false;
}

void JsonEventParser::EndNumber() {
    token_ = Token::None;
    events_.OnScalar({Kind::Number, text_, cut_});
    AfterValue();
}

void JsonEventParser::LiteralByte(unsigned char b) {
    // literalAt_ never reaches the literal's length here, because the token ends as soon as the
    // last letter matches.
    if (b != static_cast<unsigned char>(literal_[literalAt_])) {
        Fail(Fault::Kind::Syntax, "invalid literal: " + ByteText(b) + " in what began as \"" +
                                      std::string(literal_.substr(0, literalAt_)) + "\"");
        return;
    }
    if (++literalAt_ < literal_.size()) {
        return;
    }
    token_ = Token::None;
    const Kind kind = literal_ == "true"    ? Kind::True
                      : literal_ == "false" ? Kind::False
                                            : Kind::Null;
    // A literal carries its own spelling as text and is never cut.
    events_.OnScalar({kind, literal_, false});
    AfterValue();
}

void JsonEventParser::Open(bool object) {
    // Depth is checked before the push, so MaxDepth containers may be open and one more is a
    // TooDeep fault.
    if (open_.size() >= MaxDepth) {
        Fail(Fault::Kind::TooDeep, {});
        return;
    }
    open_.push_back(object);
    events_.OnOpen(object);
    expect_ = object ? Expect::KeyOrClose : Expect::ValueOrClose;
}

void JsonEventParser::Close(bool object) {
    // Close is reached only when the byte matches the innermost container's kind, so open_ is not
    // empty.
    open_.pop_back();
    events_.OnClose(object);
    AfterValue();
}

void JsonEventParser::AfterValue() {
    // Once the outermost value has closed, only blanks may follow; any other byte is an "expected
    // the end of the text" fault.
    expect_ = open_.empty() ? Expect::Nothing : Expect::CommaOrClose;
}

void JsonEventParser::Append(unsigned char b) {
    // Bytes past MaxTextBytes are still read but dropped, and cut_ tells the handler that the text
    // is shortened.
    if (text_.size() < MaxTextBytes) {
        text_.push_back(static_cast<char>(b));
    } else {
        cut_ = true;
    }
}

void JsonEventParser::AppendCodePoint(std::uint32_t code) {
    // Encodes a code point as UTF-8: U+00E9 takes two bytes, 0xC3 0xA9.
    if (code < 0x80) {
        Append(static_cast<unsigned char>(code));
    } else if (code < 0x800) {
        Append(static_cast<unsigned char>(0xC0 | (code >> 6)));
        Append(static_cast<unsigned char>(0x80 | (code & 0x3F)));
    } else if (code < 0x10000) {
        Append(static_cast<unsigned char>(0xE0 | (code >> 12)));
        Append(static_cast<unsigned char>(0x80 | ((code >> 6) & 0x3F)));
        Append(static_cast<unsigned char>(0x80 | (code & 0x3F)));
    } else {
        Append(static_cast<unsigned char>(0xF0 | (code >> 18)));
        Append(static_cast<unsigned char>(0x80 | ((code >> 12) & 0x3F)));
        Append(static_cast<unsigned char>(0x80 | ((code >> 6) & 0x3F)));
        Append(static_cast<unsigned char>(0x80 | (code & 0x3F)));
    }
}

void JsonEventParser::Fail(Fault::Kind kind, std::string reason) {
    // Records the offset and line of the byte being stepped, or of the lead byte when StringByte
    // has set byte_ back to it.
    fault_ = Fault{kind, byte_, line_, std::move(reason)};
}

void JsonEventParser::Unexpected(unsigned char b, std::string_view expected) {
    Fail(Fault::Kind::Syntax, "unexpected " + ByteText(b) + "; expected " + std::string(expected));
}

}  // namespace orvanta
