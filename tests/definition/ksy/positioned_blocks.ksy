# SPDX-License-Identifier: GPL-3.0-or-later
#
# A frame read partly by position: a header of bit fields gives the length
# of a body read as a block of its own, the frame's length chooses how the
# rest is read, a flag (a boolean) chooses the reading of the body, and
# values are picked from fixed offsets of the whole frame, even from inside
# the body, as definitions do for a checksum at the end or a byte they need
# before the field that holds it.
meta:
  id: positioned_blocks
  title: Positions, streams and frame lengths
  endian: le
doc: |
  A test definition of the definition interpreter.
  :field version: header.version
  :field flagged: header.flagged
  :field spare: header.spare
  :field body_length: header.body_length
  :field frame_size: frame_size
  :field checksum: checksum
  :field second_byte: second_byte
  :field body_size: body.block_size
  :field body_first: body.first
  :field body_root_byte: body.root_byte
  :field body_header_length: body.header_length
  :field flagged_value: body.reading.scaled
  :field plain_value: body.reading.plain
  :field reading_kind: body.reading.kind
  :field depth_two: body.reading.grandparent_version
  :field header_end: body.start_in_frame
  :field short_a: tail.a
  :field long_word: tail.word
  :field long_rest: tail.rest
  :field padding: padding
  :field marker: marker
  :field last_pair: last_pair.value
seq:
  - id: header
    type: header
  - id: body
    size: header.body_length
    type: body
  - id: padding
    size: (4 - _io.pos % 4) % 4
  - id: marker
    type: u1
    if: _io.pos < 8
  - id: tail
    type:
      switch-on: _io.size
      cases:
        8: short_tail
        12: short_tail
        _: long_tail
instances:
  frame_size:
    value: _io.size
    -caption: Frame length
    -unit: B
  checksum:
    pos: _io.size - 2
    type: u2be
    -caption: Checksum
  second_byte:
    pos: 1
    type: u1
  last_pair:
    pos: _io.size - 2
    type: pair
types:
  header:
    seq:
      - id: version
        type: b4
      - id: flagged
        type: b1
      - id: spare
        type: b3
      - id: body_length
        type: u1
  body:
    seq:
      - id: first
        type: u1
      - id: reading
        type:
          switch-on: _parent.header.flagged
          cases:
            true: flagged_reading
            false: plain_reading
    instances:
      block_size:
        value: _io.size
      root_byte:
        pos: 0
        io: _root._io
        type: u1
      header_length:
        value: _root.header.body_length
      start_in_frame:
        value: _root._io.pos - _io.size
  flagged_reading:
    seq:
      - id: raw
        type: s2
    instances:
      scaled:
        value: raw * 0.5
        -unit: dB
        -decimals: 1
      kind:
        value: '"flagged"'
      grandparent_version:
        value: _parent._parent.header.version
  plain_reading:
    seq:
      - id: plain
        type: u1
    instances:
      kind:
        value: "'plain'"
      grandparent_version:
        value: _parent._parent.header.version
  short_tail:
    seq:
      - id: a
        type: u1
  long_tail:
    seq:
      - id: word
        type: u4
      - id: rest
        size-eos: true
  pair:
    seq:
      - id: hi
        type: u1
      - id: lo
        type: u1
    instances:
      value:
        value: hi * 256 + lo
