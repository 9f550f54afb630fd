// SPDX-License-Identifier: GPL-3.0-or-later
// Arbitrary frames through one definition that uses most of what a
// definition can say: switched frame kinds, bit fields, texts, repeats,
// positioned instances, rotations and arithmetic. Properties: a frame either
// parses or is refused with a reason; every field of a parsed frame is
// given or absent without throwing; a field never differs between two
// parses of the same frame.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "definition/DefinitionReader.h"
#include "definition/FrameParser.h"
#include "export/FieldJson.h"

namespace {

constexpr const char* kDefinition = R"(meta:
  id: fuzzed
  endian: le
doc: |
  :field dest: header.dest
  :field kind: kind
  :field count: payload.count
  :field samples: payload.samples[3]
  :field flag: payload.flag
  :field level: payload.level
  :field scaled: payload.scaled
  :field name: payload.name
  :field words: payload.words[1]
  :field tail: tail
  :field checksum: checksum
  :field ratio: ratio
seq:
  - id: header
    type: header
  - id: kind
    type: u1
    enum: kinds
  - id: payload
    size-eos: true
    type:
      switch-on: kind
      cases:
        'kinds::samples': samples
        'kinds::bits': bits
        'kinds::text': text
instances:
  tail:
    pos: _io.size - 2
    type: u2be
    if: _io.size >= 2
  checksum:
    value: 'header.dest.length * 7 % 5 - (kind.to_i << 3) / -3'
  ratio:
    value: 'tail / (kind.to_i - 1) * 1.5'
enums:
  kinds:
    1: samples
    2: bits
    3: text
types:
  header:
    seq:
      - id: shifted
        size: 3
        process: ror(1)
    instances:
      dest:
        value: shifted.to_s('ASCII')
  samples:
    seq:
      - id: count
        type: u1
      - id: samples
        type: s2
        repeat: expr
        repeat-expr: count
  bits:
    seq:
      - id: flag
        type: b1
      - id: level
        type: b13
      - id: rest
        type: b34
    instances:
      scaled:
        value: 'flag ? level * 0.25 : -level'
  text:
    seq:
      - id: name
        type: strz
        encoding: UTF-8
      - id: words
        type: u1
        repeat: until
        repeat-until: _ == 0 or _io.eof
)";

std::string Fields(orvanta::definition::FrameParser& parser) {
    std::string out;
    for (std::size_t c = 0; c < parser.Satellite().channels.size(); ++c) {
        const auto v = parser.Field(c);
        if (v.Present()) {
            orvanta::FieldJson::AppendValue(out, v);
        }
        out.push_back(',');
    }
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace orvanta::definition;
    static const Definition d = ReadDefinitionText(kDefinition, "fuzzed.ksy");
    static FrameParser parser(d);
    const std::vector<std::uint8_t> frame(data, data + size);
    if (!parser.Parse(frame)) {
        if (parser.Failure().empty()) {
            std::abort();
        }
        return 0;
    }
    const std::string first = Fields(parser);
    if (!parser.Parse(frame) || Fields(parser) != first) {
        std::abort();  // the same frame must decode the same way
    }
    return 0;
}
