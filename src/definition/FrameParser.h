// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "definition/Definition.h"
#include "definition/FieldValue.h"
#include "definition/ParsedObject.h"
#include "definition/Stream.h"
#include "definition/Value.h"

namespace orvanta::definition {

// Parses frames with one definition. Its storage is kept from frame to frame,
// so a steady stream of frames allocates next to nothing. A definition is
// outside input: every frame is held to a budget of steps and bytes, types
// and instances nest at most kMaxDepth deep, so no definition and no frame
// can hang the program or take unbounded memory. A step on a text or bytes
// costs one more for every kBytesPerStep bytes it makes or copies, and what
// an instance holds counts against the bytes.
class FrameParser {
  public:
    static constexpr int kMaxDepth = 32;
    static constexpr long kStepBudget = 1L << 18;
    static constexpr std::size_t kByteBudget = 8u << 20;
    static constexpr std::size_t kBytesPerStep = 64;
    // Steps between two looks at the stop request.
    static constexpr long kStepsPerStopCheck = 4096;
    using Stop = std::function<bool()>;

    explicit FrameParser(const Definition& definition);
    FrameParser(const FrameParser&) = delete;
    FrameParser& operator=(const FrameParser&) = delete;

    const Definition& Satellite() const { return definition_; }

    // Asked before each frame and every kStepsPerStopCheck steps within
    // one: once it says so, frames fail at once with the reason "stopped",
    // so a run told to end (Ctrl-C, a cancel) never waits on a costly frame.
    void SetStop(Stop stop) { stop_ = std::move(stop); }
    bool Stopped() const { return stop_ && stop_(); }

    // Parses one frame (copied); false when the top type does not parse,
    // with the reason in Failure().
    bool Parse(std::span<const std::uint8_t> frame);
    const std::string& Failure() const { return failure_; }
    // The frame parsed last.
    std::span<const std::uint8_t> Frame() const { return frame_; }

    // Channel `index` of the frame parsed last (which must have parsed).
    FieldValue Field(std::size_t index);

  private:
    struct Context {
        Object* self = nullptr;
        const Value* item = nullptr;  // _ in repeat-until
        long index = -1;              // _index
    };

    Object* NewObject(int type, Object* parent, Stream* io);
    Value NewArray();
    Stream* NewStream(std::string_view bytes);
    std::string_view Keep(std::string bytes);

    Object* ParseType(int type, Object* parent, Stream& io);
    Value ReadAttribute(Object* o, const Attribute& a, Stream& io);
    Value ReadRepeated(Object* o, const Attribute& a, Stream& io);
    Value ReadByteList(Object* o, const Attribute& a, Stream& io);
    Value ReadItem(const Attribute& a, const ReadType& t, Stream& io, const Context& c);
    Value ReadUnchecked(const Attribute& a, const ReadType& t, Stream& io, const Context& c);
    void Validate(const Attribute& a, const Value& v, const Context& c);
    Value ReadNumber(const Attribute& a, const ReadType& t, Stream& io);
    Value ReadSwitch(const Attribute& a, const ReadType& t, Stream& io, const Context& c);
    std::string_view ByteRange(const Attribute& a, const ReadType& t, Stream& io, const Context& c);
    std::string_view Processed(const Attribute& a, std::string_view bytes, const Context& c);
    const Value& InstanceValue(Object* o, int slot);
    Value EvaluateInstance(Object* o, const Attribute& a);
    const Value* MemberOf(Object* o, int member);

    // False where the program gives up: the general evaluation then runs.
    bool RunNumeric(const NumericProgram& p, int step, const Context& c, NumericOperand& out);
    bool RunOperands(const NumericProgram& p, const NumericStep& s, const Context& c,
                     NumericOperand& out);
    bool RunObjectStep(const NumericStep& s, const NumericOperand& a, NumericOperand& out);

    Value Eval(const Expression& e, const Context& c);
    Value EvalNode(const Expression& e, int node, const Context& c);
    Value EvalMember(const ExprNode& n, Value target);
    Value EvalCall(const Expression& e, const ExprNode& n, const Context& c);
    Value EvalLogic(const Expression& e, const ExprNode& n, const Context& c);
    Integer EvalInteger(const Expression& e, const Context& c);
    bool EvalBool(const Expression& e, const Context& c);

    Value EvalNodeUncharged(const Expression& e, int node, const Context& c);
    void Charge(long steps = 1);
    void ChargeWork(const Value& v);
    void ChargeBytes(std::size_t n);
    void Need(const Stream& io, std::size_t n, const Attribute& a);
    FieldValue View(const Value& v) const;

    const Definition& definition_;
    std::vector<std::pair<int, int>> memberCache_;  // by member: the last type and its slot
    std::vector<std::unique_ptr<Object>> objects_;
    std::size_t objectsUsed_ = 0;
    std::vector<std::unique_ptr<ValueArray>> arrays_;
    std::size_t arraysUsed_ = 0;
    std::deque<Stream> streams_;
    std::size_t streamsUsed_ = 0;
    std::deque<std::string> buffers_;
    std::size_t buffersUsed_ = 0;
    std::vector<std::uint8_t> frame_;
    Object* root_ = nullptr;
    std::string failure_;
    long steps_ = 0;
    long nextStopCheck_ = 0;
    Stop stop_;
    std::size_t bytes_ = 0;
    int depth_ = 0;
};

}  // namespace orvanta::definition
