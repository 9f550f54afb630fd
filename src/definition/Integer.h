// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace orvanta::definition {

// A definition's integers are exact from -2^63 to 2^64 - 1: every signed and
// unsigned field of up to eight bytes, and what arithmetic makes of them.
// Division and modulo round as the generated Python code does (towards minus
// infinity); a result outside the range is an error of the expression, never
// a wrapped value.
class Integer {
  public:
    constexpr Integer() = default;
    constexpr Integer(std::int64_t v) : bits_(static_cast<std::uint64_t>(v)) {}  // NOLINT
    static constexpr Integer Unsigned(std::uint64_t v) {
        Integer i;
        i.bits_ = v;
        i.wide_ = v > static_cast<std::uint64_t>(INT64_MAX);
        return i;
    }

    // True when the value is 2^63 or more (held as its unsigned bits).
    bool Wide() const { return wide_; }
    bool Negative() const { return !wide_ && static_cast<std::int64_t>(bits_) < 0; }
    std::int64_t Signed() const { return static_cast<std::int64_t>(bits_); }
    std::uint64_t Bits() const { return bits_; }
    double ToDouble() const;
    std::string ToString() const;
    // The decimal digits onto `out`, without making a string of their own.
    void AppendTo(std::string& out) const;

    friend bool operator==(Integer a, Integer b) {
        return a.bits_ == b.bits_ && a.wide_ == b.wide_;
    }
    // -1, 0 or 1.
    static int Compare(Integer a, Integer b);

    // Each gives no value when the exact result leaves the range (or on a
    // division by zero, or a negative shift).
    static std::optional<Integer> Add(Integer a, Integer b);
    static std::optional<Integer> Subtract(Integer a, Integer b);
    static std::optional<Integer> Multiply(Integer a, Integer b);
    static std::optional<Integer> Divide(Integer a, Integer b);
    static std::optional<Integer> Modulo(Integer a, Integer b);
    static std::optional<Integer> Negate(Integer a);
    static std::optional<Integer> ShiftLeft(Integer a, Integer n);
    static std::optional<Integer> ShiftRight(Integer a, Integer n);
    static std::optional<Integer> And(Integer a, Integer b);
    static std::optional<Integer> Or(Integer a, Integer b);
    static std::optional<Integer> Xor(Integer a, Integer b);
    static std::optional<Integer> Invert(Integer a);

  private:
    std::uint64_t bits_ = 0;
    bool wide_ = false;
};

}  // namespace orvanta::definition
