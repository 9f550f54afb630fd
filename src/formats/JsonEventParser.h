// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orvanta {

// A JSON text read byte by byte as it comes and told as events, without
// building the document: a list of any length is read in the same little
// memory. Texts and numbers are kept up to MaxTextBytes each (the rest is
// read and dropped, the value marked as cut), and containers nest at most
// MaxDepth deep. A UTF-8 byte-order mark in front is passed over; strings
// must be UTF-8. The first fault ends the reading, and what was told before
// it stands.
class JsonEventParser {
  public:
    static constexpr std::size_t MaxDepth = 64;
    static constexpr std::size_t MaxTextBytes = 256 * 1024;

    enum class Kind { String, Number, True, False, Null };
    struct Scalar {
        Kind Type;
        std::string_view Text;  // a string's decoded text, or a number as written
        bool Cut;               // longer than MaxTextBytes
    };

    class Events {
      public:
        virtual ~Events() = default;
        virtual void OnOpen(bool object) = 0;  // "{" or "["
        virtual void OnClose(bool object) = 0;
        virtual void OnKey(std::string_view key, bool cut) = 0;
        virtual void OnScalar(const Scalar& value) = 0;
    };

    struct Fault {
        enum class Kind { Syntax, TooDeep, Ended };
        Kind Type;
        std::uint64_t Byte;  // from the text's first byte (the mark's included), 0 first
        std::uint64_t Line;  // from 1; LF, CR LF and a CR alone end lines
        std::string Reason;  // for Syntax: "unexpected '}'; expected a value"
    };

    explicit JsonEventParser(Events& events) : events_(events) {}

    // False once a fault has ended the reading; the rest is not looked at.
    bool Feed(std::string_view piece);
    // The text has ended: a text that breaks off is an Ended fault.
    void Finish();
    const std::optional<Fault>& Failure() const { return fault_; }

  private:
    enum class Expect { Value, ValueOrClose, KeyOrClose, Key, Colon, CommaOrClose, Nothing };
    enum class Token { None, String, Number, Literal };
    enum class Number { Minus, Zero, Integer, Dot, Fraction, E, ExponentSign, Exponent };

    void Step(unsigned char b);
    void Structure(unsigned char b);
    void BeginValue(unsigned char b);
    void StringByte(unsigned char b);
    void EscapeByte(unsigned char b);
    void CodeUnit(std::uint32_t unit);
    static std::optional<Number> NextInNumber(Number now, unsigned char b);
    bool NumberWhole() const;
    // Whether `b` goes on with the number; false when it ends it (or a fault did).
    bool NumberByte(unsigned char b);
    void EndNumber();
    void LiteralByte(unsigned char b);

    void Open(bool object);
    void Close(bool object);
    void AfterValue();
    void Append(unsigned char b);
    void AppendCodePoint(std::uint32_t code);
    void Fail(Fault::Kind kind, std::string reason);
    void Unexpected(unsigned char b, std::string_view expected);

    Events& events_;
    std::vector<bool> open_;  // the containers open, innermost last; true for an object
    Expect expect_ = Expect::Value;
    Token token_ = Token::None;
    std::string text_;  // the string or number being read, up to MaxTextBytes
    bool cut_ = false;
    bool key_ = false;  // the string is a key
    // Within a string: the escape read so far (0 none, 1 the backslash,
    // 2 to 5 after "\u" and that many digits less 2), the code unit read,
    // a high surrogate waiting for its low half, and the UTF-8 bytes that
    // must still follow a lead byte with the range of the next.
    int escape_ = 0;
    std::uint32_t unit_ = 0;
    std::uint32_t high_ = 0;
    int utf8Left_ = 0;
    unsigned char low_ = 0x80, upper_ = 0xBF;
    std::uint64_t leadByte_ = 0;
    Number number_ = Number::Minus;
    std::string_view literal_;
    std::size_t literalAt_ = 0;
    std::size_t markBytes_ = 0;  // of a UTF-8 byte-order mark in front
    std::uint64_t byte_ = 0;
    std::uint64_t line_ = 1;
    bool afterCr_ = false;
    std::optional<Fault> fault_;
};

}  // namespace orvanta
