// SPDX-License-Identifier: GPL-3.0-or-later
#include "definition/FrameParser.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>

#include "definition/TextDecoding.h"
#include "definition/ValueOperations.h"

namespace orvanta::definition {

namespace {

using Kind = Value::Kind;

// Where an instance stands in its evaluation; a failed one fails again
// without being evaluated twice.
enum InstanceState : std::uint8_t { kNotYet, kEvaluating, kDone, kFailed };

// Every evaluation fault is thrown as an EvaluationError. Parse catches it and fails the whole
// frame, while Field catches it and leaves only that channel absent.
[[noreturn]] void Fail(const std::string& reason) {
    throw EvaluationError(reason);
}

// Counts nesting of types and instances in depth_ for as long as the guard lives. The constructor
// takes back its own increment before throwing, because a destructor never runs for a constructor
// that threw, so depth_ stays balanced either way.
struct Deeper {
    explicit Deeper(int& depth) : depth_(depth) {
        if (++depth_ > FrameParser::kMaxDepth) {
            --depth_;
            Fail("types or instances nested deeper than " + std::to_string(FrameParser::kMaxDepth));
        }
    }
    // Runs on every exit from the guarded scope, thrown exceptions included, so each increment is
    // matched by exactly one decrement.
    ~Deeper() { --depth_; }
    // Not copyable: a copy would decrement depth_ a second time when it is destroyed.
    Deeper(const Deeper&) = delete;
    Deeper& operator=(const Deeper&) = delete;
    int& depth_;
};

// A number read once, unconditionally and unchecked.
bool IsPlainNumber(const Attribute& a) {
    // These are exactly the layers that ReadAttribute, ReadItem and ReadUnchecked would add: no
    // condition, no repeat, no validation and no contents. With none of them, reading the
    // attribute comes down to one ReadNumber call.
    const ReadType::Kind k = a.type.kind;
    return (k == ReadType::Kind::Unsigned || k == ReadType::Kind::Signed ||
            k == ReadType::Kind::Float) &&
           a.repeat == Repeat::None && a.condition.Empty() && !a.valid && !a.hasContents;
}

std::size_t SmallCount(Integer n, std::size_t limit, const std::string& what) {
    // Negative and wide values are excluded first, so the unsigned cast only sees a value that
    // fits in 64 bits. For example, n = 5 with limit = 3 fails with "out of range (0 to 3)", while
    // n = 3 passes.
    if (n.Negative() || n.Wide() || static_cast<std::uint64_t>(n.Signed()) > limit) {
        Fail(what + " " + n.ToString() + " is out of range (0 to " + std::to_string(limit) + ")");
    }
    return static_cast<std::size_t>(n.Signed());
}

}  // namespace

// One cache entry per member name, each starting as {-1, -1}. No type has index -1, so the first
// lookup of any member misses and fills its entry.
FrameParser::FrameParser(const Definition& definition)
    : definition_(definition), memberCache_(definition.memberNames.size(), {-1, -1}) {}

bool FrameParser::Parse(std::span<const std::uint8_t> frame) {
    // Only the use counts go back to zero: the pooled objects, arrays, streams and buffers keep
    // their allocations and are handed out again in this frame.
    objectsUsed_ = arraysUsed_ = streamsUsed_ = buffersUsed_ = 0;
    steps_ = kStepBudget;
    nextStopCheck_ = kStepBudget - kStepsPerStopCheck;
    bytes_ = 0;
    depth_ = 0;
    root_ = nullptr;
    // The frame is copied, because streams and byte lists point into frame_. Their views then stay
    // valid after the caller's span is gone, until the next Parse.
    frame_.assign(frame.begin(), frame.end());
    failure_.clear();
    try {
        // A stop requested before any work fails the frame at once. During parsing, stops are
        // polled from Charge.
        if (Stopped()) {
            Fail("stopped");
        }
        Stream* io = NewStream(
            std::string_view(reinterpret_cast<const char*>(frame_.data()), frame_.size()));
        // Type 0 is the top type; Follow starts every field path from it as well.
        root_ = ParseType(0, nullptr, *io);
        return true;
    } catch (const EvaluationError& e) {
        failure_ = e.what();
        // A failed frame leaves no root, so Field reports every channel as absent.
        root_ = nullptr;
        return false;
    }
}

// Walks the channel's steps from the root. Each step looks up a member, which may evaluate an
// instance on first use, and then picks an item when the step has an index. For a.b[2].c: a is
// looked up on the root, b on a's object, item 2 of b is taken, then c is looked up on that item.
// Any missing piece gives Absent.
FieldValue FrameParser::Field(std::size_t index) {
    const FieldChannel& channel = definition_.channels[index];
    try {
        Object* object = root_;
        const Value* value = nullptr;
        for (std::size_t s = 0; s < channel.steps.size(); ++s) {
            const PathStep& step = channel.steps[s];
            // The previous value was not an object, so the path goes on past a leaf and has no
            // value.
            if (object == nullptr) {
                return {};
            }
            value = MemberOf(object, step.member);
            if (value == nullptr) {
                return {};
            }
            if (step.index >= 0) {
                const auto index = static_cast<std::size_t>(step.index);
                // Not a list, or an index past its end: with two items, index 2 is absent.
                if (value->kind != Kind::Array || index >= value->array->Size()) {
                    return {};
                }
                // A byte list holds a view of the stream, not Value items, so its item is read
                // through At.
                if (value->array->isBytes) {
                    // A byte is a leaf: a path that goes on from it has no value.
                    return s + 1 == channel.steps.size() ? View(value->array->At(index))
                                                         : FieldValue{};
                }
                value = &value->array->items[index];
            }
            // Only an object can take the next step's member; anything else ends the walk at the
            // next step.
            object = value->kind == Kind::Object ? value->object : nullptr;
        }
        // value stays null only when the channel has no steps.
        return value ? View(*value) : FieldValue{};
    } catch (const EvaluationError&) {
        return {};
    }
}

// f.text views v.text, which lives in this parser's storage, so it stays valid only until the next
// frame.
FieldValue FrameParser::View(const Value& v) const {
    FieldValue f;
    switch (v.kind) {
        case Kind::Integer:
            f.kind = FieldValue::Kind::Integer;
            f.integer = v.integer;
            break;
        case Kind::Float:
            f.kind = FieldValue::Kind::Float;
            f.number = v.number;
            break;
        case Kind::Boolean:
            f.kind = FieldValue::Kind::Boolean;
            f.boolean = v.boolean;
            break;
        case Kind::Text:
        case Kind::Bytes:
            f.kind = v.kind == Kind::Text ? FieldValue::Kind::Text : FieldValue::Kind::Bytes;
            f.text = v.text;
            break;
        default:
            break;  // a type, an array or nothing is no channel value
    }
    return f;
}

// ---- storage kept from frame to frame ----

Object* FrameParser::NewObject(int type, Object* parent, Stream* io) {
    // The pool grows only when every object is in use. Objects are held through unique_ptr, so the
    // Object pointers already handed out stay where they are when the vector grows.
    if (objectsUsed_ == objects_.size()) {
        objects_.push_back(std::make_unique<Object>());
    }
    Object* o = objects_[objectsUsed_++].get();
    const std::size_t count = definition_.types[static_cast<std::size_t>(type)].attributes.size();
    // Charges the object itself, plus one Value and one state byte for each of its attributes.
    ChargeBytes(sizeof(Object) + count * (sizeof(Value) + 1));
    o->type = type;
    o->parent = parent;
    o->io = io;
    // Values left from an earlier frame are only marked empty: every slot is
    // assigned whole before it is read, and their texts' storage is reused.
    o->values.resize(count);
    for (Value& v : o->values) {
        v.kind = Kind::None;
    }
    // Every slot goes back to kNotYet, so this frame evaluates its instances afresh.
    o->state.assign(count, kNotYet);
    return o;
}

Value FrameParser::NewArray() {
    if (arraysUsed_ == arrays_.size()) {
        arrays_.push_back(std::make_unique<ValueArray>());
    }
    ValueArray* a = arrays_[arraysUsed_++].get();
    // clear keeps the vector's capacity from earlier frames. Items are charged one by one as
    // ReadRepeated adds them.
    a->items.clear();
    a->isBytes = false;
    Value v;
    v.kind = Kind::Array;
    v.array = a;
    return v;
}

Stream* FrameParser::NewStream(std::string_view bytes) {
    if (streamsUsed_ == streams_.size()) {
        streams_.emplace_back();
    }
    Stream* s = &streams_[streamsUsed_++];
    *s = Stream{};
    s->data = reinterpret_cast<const std::uint8_t*>(bytes.data());
    s->size = bytes.size();
    return s;
}

// Holds bytes made by Processed until the frame ends, so the view it returns stays valid. Their
// size is charged to the byte budget.
std::string_view FrameParser::Keep(std::string bytes) {
    ChargeBytes(bytes.size());
    if (buffersUsed_ == buffers_.size()) {
        buffers_.emplace_back();
    }
    std::string& kept = buffers_[buffersUsed_++];
    kept = std::move(bytes);
    return kept;
}

void FrameParser::Charge(long steps) {
    // Each step is subtracted from the budget, and going below zero fails the frame.
    steps_ -= steps;
    if (steps_ < 0) {
        Fail("the definition takes more than " + std::to_string(kStepBudget) +
             " steps for this frame");
    }
    // Stopped is polled only once kStepsPerStopCheck steps have passed since the last poll. With
    // budget B and interval K, the first poll comes when steps_ reaches B - K; each poll then sets
    // the next mark K further down.
    if (steps_ <= nextStopCheck_) {
        nextStopCheck_ = steps_ - kStepsPerStopCheck;
        if (Stopped()) {
            Fail("stopped");
        }
    }
}

// Making or copying a text or bytes takes time in proportion to its size.
void FrameParser::ChargeWork(const Value& v) {
    if (v.kind == Kind::Text || v.kind == Kind::Bytes) {
        // Integer division: a text shorter than kBytesPerStep adds no steps.
        Charge(static_cast<long>(v.text.size() / kBytesPerStep));
    }
}

void FrameParser::ChargeBytes(std::size_t n) {
    bytes_ += n;
    if (bytes_ > kByteBudget) {
        Fail("the definition takes more than 8 MiB for this frame");
    }
}

void FrameParser::Need(const Stream& io, std::size_t n, const Attribute& a) {
    // The message gives the attribute, the bytes it wanted and where the stream stood.
    if (io.Left() < n) {
        Fail(a.id + ": reads " + std::to_string(n) + " bytes at " + std::to_string(io.pos) +
             " of " + std::to_string(io.size));
    }
}

// ---- reading ----

Object* FrameParser::ParseType(int type, Object* parent, Stream& io) {
    // The depth guard covers every nested type, including those reached through instances and
    // substreams.
    Deeper deeper(depth_);
    Object* o = NewObject(type, parent, &io);
    if (parent == nullptr) {
        // Set before any attribute is read, so the top type's own conditions and sizes can use
        // _root.
        root_ = o;  // _root is known while the top type is still being read
    }
    const TypeDefinition& t = definition_.types[static_cast<std::size_t>(type)];
    // Only the first seqCount attributes are read here, in order. Slots from seqCount on are
    // instances, evaluated on first use through InstanceValue.
    for (std::size_t i = 0; i < t.seqCount; ++i) {
        const Attribute& a = t.attributes[i];
        if (IsPlainNumber(a)) {
            // Most of a telemetry frame: read in place, as ReadAttribute
            // would read it, without its layers for what this one lacks.
            Charge();
            o->values[i] = ReadNumber(a, a.type, io);
        } else {
            o->values[i] = ReadAttribute(o, a, io);
        }
        o->state[i] = kDone;
    }
    return o;
}

Value FrameParser::ReadAttribute(Object* o, const Attribute& a, Stream& io) {
    // Context index -1: not an item of a list, so _index fails here.
    const Context c{o, nullptr, -1};
    if (!a.condition.Empty() && !EvalBool(a.condition, c)) {
        // A false condition leaves the slot as None, which Field reports as absent.
        return Value();
    }
    if (a.repeat == Repeat::None) {
        return ReadItem(a, a.type, io, c);
    }
    return ReadRepeated(o, a, io);
}

Value FrameParser::ReadRepeated(Object* o, const Attribute& a, Stream& io) {
    // A list of u1 that is not repeat-until, and has no validation or contents, becomes one view
    // of its bytes instead of a Value per byte.
    if (a.repeat != Repeat::Until && a.type.kind == ReadType::Kind::Unsigned && a.type.width == 1 &&
        !a.valid && !a.hasContents) {
        return ReadByteList(o, a, io);
    }
    Value array = NewArray();
    auto& items = array.array->items;
    const auto next = [&](long index) {
        // Each item is charged to the byte budget before it is read.
        ChargeBytes(sizeof(Value));
        items.push_back(ReadItem(a, a.type, io, Context{o, nullptr, index}));
    };
    switch (a.repeat) {
        case Repeat::Eos:
            while (!io.Eof()) {
                const std::size_t before = io.pos;
                const int bitsBefore = io.bitsLeft;
                next(static_cast<long>(items.size()));
                // An item that moves neither the byte position nor the bit position would make
                // this loop run for ever, for example a type with no attributes.
                if (io.pos == before && io.bitsLeft == bitsBefore) {
                    Fail(a.id + ": repeat until the end reads nothing");
                }
            }
            break;
        case Repeat::Count: {
            // Capped at kStepBudget. Every item costs at least one step, so a larger count could
            // never finish within the budget.
            const std::size_t n =
                SmallCount(EvalInteger(a.repeatExpression, {o, nullptr, -1}),
                           static_cast<std::size_t>(kStepBudget), a.id + ": repeat count");
            for (std::size_t i = 0; i < n; ++i) {
                next(static_cast<long>(i));
            }
            break;
        }
        default:
            // Repeat-until always reads at least one item. The condition sees that item as `_` and
            // its index as `_index`.
            for (long i = 0;; ++i) {
                next(i);
                if (EvalBool(a.repeatExpression, {o, &items.back(), i})) {
                    break;
                }
            }
    }
    return array;
}

// A list of u1 as a view of its bytes: the same items, steps and failures
// as reading them one by one.
Value FrameParser::ReadByteList(Object* o, const Attribute& a, Stream& io) {
    // Bits left over from a bit field make the end not yet reached, so one
    // item is read and must find a byte.
    const bool bitsPending = io.bitsLeft > 0;
    io.AlignToByte();
    // For repeat-eos, n is every whole byte left.
    std::size_t n = io.Left();
    // With 3 bits left at the very end of the stream, Eof is false, so a one-by-one read would try
    // one item and fail for lack of a byte; n = 1 makes this path fail the same way.
    if (a.repeat == Repeat::Eos && bitsPending && n == 0) {
        n = 1;
    }
    if (a.repeat == Repeat::Count) {
        n = SmallCount(EvalInteger(a.repeatExpression, {o, nullptr, -1}),
                       static_cast<std::size_t>(kStepBudget), a.id + ": repeat count");
    }
    // Charges only the bytes that exist, as a one-by-one read would stop at the first missing
    // byte.
    Charge(static_cast<long>(std::min(n, io.Left())));
    // A count of 10 with 4 bytes left charges 4 steps, moves to the end, and fails through Need
    // with the same message as the item that ran out.
    if (n > io.Left()) {
        io.pos = io.size;
        Need(io, 1, a);
    }
    Value array = NewArray();
    array.array->isBytes = true;
    // A view into the stream's data; no bytes are copied.
    array.array->bytes = io.data + io.pos;
    array.array->byteCount = n;
    io.pos += n;
    return array;
}

Value FrameParser::ReadItem(const Attribute& a, const ReadType& t, Stream& io, const Context& c) {
    Value v = ReadUnchecked(a, t, io, c);
    if (a.valid) {
        Validate(a, v, c);
    }
    return v;
}

// A value `valid` refuses fails the frame, as the generated code's
// validation error does.
void FrameParser::Validate(const Attribute& a, const Value& v, const Context& c) {
    // Each part of the rule that is empty passes. eq, min and max compare v with
    // ValueOperations::Binary, anyOf needs one equal expression, and expr is evaluated with `_`
    // bound to v.
    const Validation& rule = *a.valid;
    const auto holds = [&](const Expression& e, BinaryOp op) {
        return e.Empty() || ValueOperations::Truth(ValueOperations::Binary(op, v, Eval(e, c)));
    };
    bool ok = holds(rule.eq, BinaryOp::Equal) && holds(rule.min, BinaryOp::GreaterEqual) &&
              holds(rule.max, BinaryOp::LessEqual);
    if (ok && !rule.anyOf.empty()) {
        ok = std::any_of(rule.anyOf.begin(), rule.anyOf.end(),
                         [&](const Expression& e) { return holds(e, BinaryOp::Equal); });
    }
    if (ok && !rule.expr.Empty()) {
        ok = EvalBool(rule.expr, Context{c.self, &v, c.index});
    }
    if (!ok) {
        Fail(a.id + ": not valid");
    }
}

Value FrameParser::ReadUnchecked(const Attribute& a, const ReadType& t, Stream& io,
                                 const Context& c) {
    // Each item read costs one step, contents included.
    Charge();
    if (a.hasContents) {
        io.AlignToByte();
        // Contents are compared byte for byte. The message gives the offset where the expected
        // bytes begin.
        Need(io, a.contents.size(), a);
        const std::string_view bytes = io.Take(a.contents.size());
        if (bytes != a.contents) {
            Fail(a.id + ": contents differ at " + std::to_string(io.pos - bytes.size()));
        }
        return Value::Of(Kind::Bytes, std::string(bytes));
    }
    switch (t.kind) {
        case ReadType::Kind::Unsigned:
        case ReadType::Kind::Signed:
        case ReadType::Kind::Float:
            return ReadNumber(a, t, io);
        case ReadType::Kind::Bits:
        // Bits are read without byte alignment, so consecutive bit fields share bytes. Need asks
        // for the whole bytes the width touches.
        case ReadType::Kind::Boolean: {
            Need(io, io.BytesForBits(t.width), a);
            const std::uint64_t bits = io.Bits(t.width);
            return t.kind == ReadType::Kind::Boolean ? Value::Of(bits != 0)
                                                     : Value::Of(Integer::Unsigned(bits));
        }
        case ReadType::Kind::Bytes: {
            // The range is cut first and then processed. Only the resulting bytes are charged to
            // the byte budget.
            const std::string_view bytes = Processed(a, ByteRange(a, t, io, c), c);
            ChargeBytes(bytes.size());
            return Value::Of(Kind::Bytes, std::string(bytes));
        }
        case ReadType::Kind::Text: {
            const std::string_view bytes = Processed(a, ByteRange(a, t, io, c), c);
            ChargeBytes(bytes.size() * 3);
            return Value::Of(Kind::Text, DecodeText(bytes, a.encoding));
        }
        case ReadType::Kind::User: {
            Value v;
            v.kind = Kind::Object;
            // With no size, size-eos or terminator, the type reads on in the same stream.
            // Otherwise it gets a substream over its range, so it cannot read past that range and
            // the parent moves past all of it.
            if (a.size.Empty() && !a.sizeEos && a.terminator < 0) {
                // A type starts on a byte; bits it leaves over carry on into
                // the bit fields that follow it.
                io.AlignToByte();
                v.object = ParseType(t.userType, c.self, io);
            } else {
                // The substream points either into the frame or into a buffer kept by Keep, so it
                // stays readable for the whole frame.
                Stream* sub = NewStream(Processed(a, ByteRange(a, t, io, c), c));
                v.object = ParseType(t.userType, c.self, *sub);
            }
            return v;
        }
        case ReadType::Kind::Switch:
            return ReadSwitch(a, t, io, c);
    }
    // Reached only when t.kind is none of the cases above.
    Fail(a.id + ": nothing to read");
}

Value FrameParser::ReadNumber(const Attribute& a, const ReadType& t, Stream& io) {
    // Numbers always start on a byte, so bits left over from a bit field are dropped here.
    io.AlignToByte();
    Need(io, t.width, a);
    const std::uint64_t raw = io.Unsigned(t.width, t.bigEndian);
    if (t.kind == ReadType::Kind::Unsigned) {
        return Value::Of(Integer::Unsigned(raw));
    }
    if (t.kind == ReadType::Kind::Signed) {
        // Sign extension: for width 2 with raw 0xFFFE, shift is 48; the shifted value is negative
        // as int64, and shifting it back arithmetically gives -2.
        const int shift = 64 - 8 * t.width;
        return Value::Of(Integer(static_cast<std::int64_t>(raw << shift) >> shift));
    }
    // Width 4 is read as a float and widened to double. Any other float width is taken as the bits
    // of a double.
    if (t.width == 4) {
        float f = 0;
        const auto bits = static_cast<std::uint32_t>(raw);
        std::memcpy(&f, &bits, sizeof f);
        return Value::Of(static_cast<double>(f));
    }
    double d = 0;
    std::memcpy(&d, &raw, sizeof d);
    return Value::Of(d);
}

Value FrameParser::ReadSwitch(const Attribute& a, const ReadType& t, Stream& io, const Context& c) {
    const Value on = Eval(t.switchOn, c);
    const SwitchCase* chosen = nullptr;
    for (const SwitchCase& candidate : t.cases) {
        // Keys are compared only when both are numbers or both have the same kind, so an integer
        // key never equals a text. A case without a key expression or key value is never chosen
        // here.
        if (!candidate.keyExpression.Empty() && candidate.key.kind != Kind::None &&
            ((candidate.key.IsNumber() && on.IsNumber()) || candidate.key.kind == on.kind) &&
            ValueOperations::Equal(on, candidate.key)) {
            chosen = &candidate;
            break;
        }
    }
    // The default case is taken only when no keyed case matched.
    if (!chosen && t.defaultCase >= 0) {
        chosen = &t.cases[static_cast<std::size_t>(t.defaultCase)];
    }
    if (chosen) {
        return ReadUnchecked(a, chosen->type, io, c);
    }
    // With no case taken, a sized switch reads its range with a default ReadType, which Pass also
    // counts as giving a value.
    if (!a.size.Empty() || a.sizeEos) {
        ReadType bytes;
        return ReadUnchecked(a, bytes, io, c);
    }
    // No case and no size: nothing is read and the field is absent.
    return Value();
}

std::string_view FrameParser::ByteRange(const Attribute& a, const ReadType& t, Stream& io,
                                        const Context& c) {
    io.AlignToByte();
    // An explicit terminator wins; otherwise a zero-terminated type uses 0, and -1 means none.
    const int terminator = a.terminator >= 0 ? a.terminator : (t.zeroTerminated ? 0 : -1);
    if (!a.size.Empty() || a.sizeEos) {
        std::size_t n = io.Left();
        if (!a.size.Empty()) {
            // The size may not exceed the bytes left: asking for 8 with 5 left fails the frame.
            n = SmallCount(EvalInteger(a.size, c), io.Left(), a.id + ": size");
        }
        // The whole sized range is consumed, even when padding or a terminator cuts the returned
        // bytes shorter.
        std::string_view bytes = io.Take(n);
        if (a.padRight >= 0) {
            while (!bytes.empty() && static_cast<std::uint8_t>(bytes.back()) == a.padRight) {
                bytes.remove_suffix(1);
            }
        }
        // Padding is stripped before the terminator is looked for. A size of 6 over "AB", 0, "C",
        // FF, FF, with pad FF and terminator 0 without include, gives "AB".
        if (terminator >= 0) {
            const std::size_t at = bytes.find(static_cast<char>(terminator));
            if (at != std::string_view::npos) {
                bytes = bytes.substr(0, at + (a.include ? 1 : 0));
            }
        }
        return bytes;
    }
    if (terminator < 0) {
        Fail(a.id + ": no size for the bytes");
    }
    const std::string_view rest(reinterpret_cast<const char*>(io.data + io.pos), io.Left());
    const std::size_t at = rest.find(static_cast<char>(terminator));
    if (at == std::string_view::npos) {
        // Without eosError, a missing terminator takes every byte left.
        if (a.eosError) {
            Fail(a.id + ": no terminator before the end");
        }
        return io.Take(io.Left());
    }
    const std::string_view bytes = rest.substr(0, at + (a.include ? 1 : 0));
    // include and consume act separately: over "AB", 0, "CD", with include off and consume on, the
    // bytes are "AB" and the position moves 3 bytes on.
    io.pos += at + (a.consume ? 1 : 0);
    return bytes;
}

std::string_view FrameParser::Processed(const Attribute& a, std::string_view bytes,
                                        const Context& c) {
    // Unprocessed bytes are returned as the same view; any processing makes a copy that Keep holds
    // for the frame.
    if (a.process == Process::None) {
        return bytes;
    }
    std::string out(bytes);
    const Value key = Eval(a.processArgument, c);
    if (a.process == Process::Xor) {
        // An integer key XORs its low 8 bits into every byte. A bytes key is repeated along the
        // data: a 2-byte key over 3 bytes XORs with its bytes 0, 1, 0.
        if (key.kind == Kind::Integer) {
            const auto k = static_cast<char>(key.integer.Bits() & 0xFF);
            for (char& b : out) {
                b = static_cast<char>(b ^ k);
            }
        } else if (key.kind == Kind::Bytes && !key.text.empty()) {
            for (std::size_t i = 0; i < out.size(); ++i) {
                out[i] = static_cast<char>(out[i] ^ key.text[i % key.text.size()]);
            }
        } else {
            Fail(a.id + ": xor needs a byte or bytes");
        }
        return Keep(std::move(out));
    }
    if (key.kind != Kind::Integer) {
        Fail(a.id + ": a rotation needs a whole number");
    }
    // The amount is the key modulo 8, and a right rotation becomes a left rotation by 8 minus it,
    // so ror 3 equals rol 5. Rotating 0x81 left by 3 gives 0x0C. With amount 0, both shifts are 0
    // and every byte stays as it was.
    const Integer eight(8);
    int amount =
        static_cast<int>(Integer::Modulo(key.integer, eight).value_or(Integer(0)).Signed());
    if (a.process == Process::Ror) {
        amount = (8 - amount) % 8;
    }
    for (char& b : out) {
        const auto v = static_cast<std::uint8_t>(b);
        b = static_cast<char>(static_cast<std::uint8_t>((v << amount) | (v >> ((8 - amount) % 8))));
    }
    return Keep(std::move(out));
}

// ---- instances and members ----

const Value* FrameParser::MemberOf(Object* o, int member) {
    // A member is mostly looked up on objects of one type: the last answer
    // is kept, so a frame rarely scans the definition's member table.
    auto& cached = memberCache_[static_cast<std::size_t>(member)];
    // The entry is refilled whenever the object's type differs from the one last asked for.
    if (cached.first != o->type) {
        cached = {o->type, definition_.SlotOf(member, o->type)};
    }
    const int slot = cached.second;  // a copy: an instance's evaluation may look up others
    // The member is not an attribute of this type.
    if (slot < 0) {
        return nullptr;
    }
    const TypeDefinition& t = definition_.types[static_cast<std::size_t>(o->type)];
    // Slots from seqCount on are instances, evaluated on first use.
    if (static_cast<std::size_t>(slot) >= t.seqCount) {
        return &InstanceValue(o, slot);
    }
    return &o->values[static_cast<std::size_t>(slot)];
}

const Value& FrameParser::InstanceValue(Object* o, int slot) {
    const auto i = static_cast<std::size_t>(slot);
    const Attribute& a = definition_.types[static_cast<std::size_t>(o->type)].attributes[i];
    // kDone returns the kept value. kFailed fails again without another evaluation. kEvaluating
    // means the instance was reached again while being evaluated, directly or through other
    // instances.
    switch (o->state[i]) {
        case kDone:
            return o->values[i];
        case kFailed:
            // Fail never returns, so no case falls through into the next.
            Fail(a.id + " cannot be evaluated for this frame");
        case kEvaluating:
            Fail(a.id + " refers to itself");
        default:
            break;
    }
    // Marked before evaluating, so any path that leads back to this instance is caught as a self
    // reference.
    o->state[i] = kEvaluating;
    try {
        Value v = EvaluateInstance(o, a);
        // What a value instance makes is held until the frame ends.
        if (!a.value.Empty() && (v.kind == Kind::Text || v.kind == Kind::Bytes)) {
            ChargeBytes(v.text.size());
        }
        o->values[i] = std::move(v);
        o->state[i] = kDone;
    } catch (const EvaluationError&) {
        // Later lookups of this instance in the same frame fail at once.
        o->state[i] = kFailed;
        throw;
    }
    return o->values[i];
}

Value FrameParser::EvaluateInstance(Object* o, const Attribute& a) {
    // Instances count towards the nesting depth, so long chains of instances that refer to each
    // other are stopped too.
    Deeper deeper(depth_);
    const Context c{o, nullptr, -1};
    if (!a.condition.Empty() && !EvalBool(a.condition, c)) {
        return Value();
    }
    if (!a.value.Empty()) {
        return Eval(a.value, c);
    }
    Stream* io = o->io;
    // io picks another stream, for example a parent's, whose position the read below moves.
    if (!a.io.Empty()) {
        const Value chosen = Eval(a.io, c);
        if (chosen.kind != Kind::Io) {
            Fail(a.id + ": io must name a stream");
        }
        io = chosen.io;
    }
    if (a.pos.Empty()) {
        return ReadAttribute(o, a, *io);
    }
    // pos may equal the stream's size; any read from there fails for lack of bytes.
    const std::size_t pos = SmallCount(EvalInteger(a.pos, c), io->size, a.id + ": pos");
    // The whole stream is saved, its bit state included, and restored on both success and failure.
    // The sequence that shares the stream then carries on where it stood.
    const Stream saved = *io;
    io->pos = pos;
    io->AlignToByte();
    try {
        Value v = ReadAttribute(o, a, *io);
        *io = saved;
        return v;
    } catch (...) {
        *io = saved;
        throw;
    }
}

// ---- numeric programs ----

bool FrameParser::RunNumeric(const NumericProgram& p, int step, const Context& c,
                             NumericOperand& out) {
    // Steps refer to other steps by index and are evaluated recursively from the root step. A
    // false return means no numeric result, and Eval then evaluates the tree instead.
    const NumericStep& s = p.steps[static_cast<std::size_t>(step)];
    using Op = NumericStep::Op;
    switch (s.op) {
        case Op::Integer:
            out.kind = Kind::Integer;
            out.integer = s.integer;
            return true;
        case Op::Float:
            out.kind = Kind::Float;
            out.number = s.number;
            return true;
        case Op::Boolean:
            return NumericOperations::OfBoolean(s.boolean, out);
        case Op::Slot: {
            const auto slot = static_cast<std::size_t>(s.slot);
            // Same rule as EvalNodeUncharged: slots from seqCount on are instances, evaluated on
            // demand.
            const bool instance =
                slot >= definition_.types[static_cast<std::size_t>(c.self->type)].seqCount;
            return NumericOperations::AsOperand(
                instance ? InstanceValue(c.self, s.slot) : c.self->values[slot], out);
        }
        case Op::Parent:
            out.kind = Kind::Object;
            out.object = c.self->parent;
            // No parent gives false, so the tree evaluation handles _parent instead.
            return out.object != nullptr;
        case Op::Root:
            out.kind = Kind::Object;
            out.object = root_;
            return true;
        case Op::ItemIndex:
            // Outside a repeated attribute _index gives false here, and the tree evaluation
            // reports the error.
            if (c.index < 0) {
                return false;
            }
            out.kind = Kind::Integer;
            out.integer = Integer(c.index);
            return true;
        default:
            // Every other step takes at least one operand.
            return RunOperands(p, s, c, out);
    }
}

bool FrameParser::RunOperands(const NumericProgram& p, const NumericStep& s, const Context& c,
                              NumericOperand& out) {
    using Op = NumericStep::Op;
    NumericOperand a;
    // The first operand is always evaluated; the second only where the operator needs it.
    if (!RunNumeric(p, s.a, c, a)) {
        return false;
    }
    switch (s.op) {
        case Op::Member:
        case Op::Negate:
        case Op::Invert:
        case Op::Not:
            return RunObjectStep(s, a, out);
        case Op::Ternary:
            // A non-boolean condition gives false. Otherwise only the chosen branch is evaluated.
            return a.kind == Kind::Boolean && RunNumeric(p, a.boolean ? s.b : s.c, c, out);
        case Op::And:
        case Op::Or:
            if (a.kind != Kind::Boolean) {
                return false;
            }
            // Short circuit: And with a false first operand gives false, and Or with a true one
            // gives true, without evaluating the second. Otherwise the result is the second
            // operand, which must be boolean.
            if (s.op == Op::And ? !a.boolean : a.boolean) {
                return NumericOperations::OfBoolean(a.boolean, out);
            }
            return RunNumeric(p, s.b, c, out) && out.kind == Kind::Boolean;
        default:
            break;
    }
    NumericOperand b;
    if (!RunNumeric(p, s.b, c, b)) {
        return false;
    }
    return s.op == Op::Subscript ? NumericOperations::Item(a, b, out)
                                 : NumericOperations::Arithmetic(s.binary, a, b, out);
}

// The steps of one operand: a member of an object, or a sign.
bool FrameParser::RunObjectStep(const NumericStep& s, const NumericOperand& a,
                                NumericOperand& out) {
    switch (s.op) {
        // Reached only for Member, Negate, Invert and Not, the ops RunOperands passes here.
        case NumericStep::Op::Member: {
            if (a.kind != Kind::Object) {
                return false;
            }
            const Value* found = MemberOf(a.object, s.member);
            return found != nullptr && NumericOperations::AsOperand(*found, out);
        }
        case NumericStep::Op::Negate:
            if (a.kind == Kind::Integer) {
                return NumericOperations::OfInteger(Integer::Negate(a.integer), out);
            }
            // out is written before the check, but success is reported only for a float; a boolean
            // operand, for instance, gives false.
            out.kind = Kind::Float;
            out.number = -a.number;
            return a.kind == Kind::Float;
        case NumericStep::Op::Invert:
            return a.kind == Kind::Integer &&
                   NumericOperations::OfInteger(Integer::Invert(a.integer), out);
        // Not is the only other op that reaches this switch.
        default:  // Not
            return a.kind == Kind::Boolean && NumericOperations::OfBoolean(!a.boolean, out);
    }
}

// ---- expressions ----

Value FrameParser::Eval(const Expression& e, const Context& c) {
    if (!e.numeric.Empty()) {
        // A program is charged its every step at once, taken or not.
        Charge(static_cast<long>(e.numeric.steps.size()));
        NumericOperand result;
        if (RunNumeric(e.numeric, e.numeric.root, c, result)) {
            switch (result.kind) {
                case Kind::Integer:
                    return Value::Of(result.integer);
                case Kind::Float:
                    return Value::Of(result.number);
                case Kind::Boolean:
                    return Value::Of(result.boolean);
                default:
                    break;  // an object or a list as the whole result
            }
        }
    }
    // Expressions without a program, and programs that gave no numeric result, are evaluated node
    // by node.
    return EvalNode(e, e.root, c);
}

Integer FrameParser::EvalInteger(const Expression& e, const Context& c) {
    const Value v = Eval(e, c);
    // Only an integer passes, so a float such as 2.0 fails as a size or count.
    if (v.kind != Kind::Integer) {
        Fail("'" + e.source + "' is not a whole number");
    }
    return v.integer;
}

bool FrameParser::EvalBool(const Expression& e, const Context& c) {
    return ValueOperations::Truth(Eval(e, c));
}

Value FrameParser::EvalNode(const Expression& e, int node, const Context& c) {
    // Each node costs one step, plus its text or bytes by size through ChargeWork.
    Charge();
    Value v = EvalNodeUncharged(e, node, c);
    ChargeWork(v);
    return v;
}

Value FrameParser::EvalNodeUncharged(const Expression& e, int node, const Context& c) {
    const ExprNode& n = e.nodes[static_cast<std::size_t>(node)];
    using Op = ExprNode::Op;
    switch (n.op) {
        case Op::Literal:
            return n.literal;
        case Op::Slot: {
            const auto slot = static_cast<std::size_t>(n.slot);
            if (slot >= definition_.types[static_cast<std::size_t>(c.self->type)].seqCount) {
                return InstanceValue(c.self, n.slot);
            }
            return c.self->values[slot];
        }
        case Op::Parent:
        case Op::Root:
        // The current object is wrapped as a value, and EvalMember maps the op to its reserved
        // member.
        case Op::Io: {
            Value self;
            self.kind = Kind::Object;
            self.object = c.self;
            return EvalMember(n, self);
        }
        case Op::Item:
            // c.item is set only by ReadRepeated's until check and by Validate's expr.
            if (!c.item) {
                Fail("'_' stands only in repeat-until");
            }
            return *c.item;
        case Op::ItemIndex:
            if (c.index < 0) {
                Fail("'_index' stands only in a repeated attribute");
            }
            return Value::Of(Integer(c.index));
        case Op::Member:
            return EvalMember(n, EvalNode(e, n.a, c));
        case Op::Call:
            return EvalCall(e, n, c);
        case Op::Subscript:
            return ValueOperations::Subscript(EvalNode(e, n.a, c), EvalNode(e, n.b, c));
        case Op::Negate:
            return ValueOperations::Negate(EvalNode(e, n.a, c));
        case Op::Invert:
            return ValueOperations::Invert(EvalNode(e, n.a, c));
        case Op::Not:
            return Value::Of(!ValueOperations::Truth(EvalNode(e, n.a, c)));
        case Op::Binary:
            return ValueOperations::Binary(n.binary, EvalNode(e, n.a, c), EvalNode(e, n.b, c));
        case Op::And:
        case Op::Or:
        case Op::Ternary:
            return EvalLogic(e, n, c);
        case Op::Cast:
            // A cast is evaluated as its operand; no conversion happens here.
            return EvalNode(e, n.a, c);
        default:
            break;
    }
    // Reached only for ops the switch does not handle.
    Fail("an expression with an unbound name");
}

Value FrameParser::EvalLogic(const Expression& e, const ExprNode& n, const Context& c) {
    const bool first = ValueOperations::Truth(EvalNode(e, n.a, c));
    if (n.op == ExprNode::Op::Ternary) {
        return EvalNode(e, first ? n.b : n.c, c);
    }
    // Short circuit as in RunOperands, but any value is taken by its truth, and the result is
    // always a boolean.
    if (n.op == ExprNode::Op::And ? !first : first) {
        return Value::Of(first);
    }
    return Value::Of(ValueOperations::Truth(EvalNode(e, n.b, c)));
}

Value FrameParser::EvalMember(const ExprNode& n, Value target) {
    const int member = n.op == ExprNode::Op::Parent ? kParentMember
                       : n.op == ExprNode::Op::Root ? kRootMember
                       : n.op == ExprNode::Op::Io   ? kIoMember
                                                    : n.member;
    // A target that is not an object gets the member as a method call with no arguments.
    if (target.kind != Kind::Object) {
        return ValueOperations::Call(n.method, target, {});
    }
    Object* o = target.object;
    Value v;
    switch (member) {
        case kParentMember:
            // A missing parent gives a None value rather than a failure.
            v.kind = o->parent ? Kind::Object : Kind::None;
            v.object = o->parent;
            return v;
        case kRootMember:
            v.kind = Kind::Object;
            v.object = root_;
            return v;
        case kIoMember:
            v.kind = Kind::Io;
            v.io = o->io;
            return v;
        default:
            break;
    }
    const Value* found = MemberOf(o, member);
    // Unlike MemberOf, a member the type lacks fails the whole evaluation.
    if (!found) {
        Fail("'" + n.text + "' is not an attribute of " +
             definition_.types[static_cast<std::size_t>(o->type)].name);
    }
    return *found;
}

Value FrameParser::EvalCall(const Expression& e, const ExprNode& n, const Context& c) {
    const Value target = EvalNode(e, n.a, c);
    std::vector<Value> args;
    args.reserve(n.args.size());
    // Arguments are evaluated left to right after the target, each charged through EvalNode.
    for (int arg : n.args) {
        args.push_back(EvalNode(e, arg, c));
    }
    return ValueOperations::Call(n.method, target, args);
}

}  // namespace orvanta::definition
