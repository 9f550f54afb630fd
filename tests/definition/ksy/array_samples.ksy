# SPDX-License-Identifier: GPL-3.0-or-later
#
# A frame of repeated readings: a counted list of (x, y) samples, levels up
# to an end marker, events up to the one with code zero, and 16-bit words to
# the end of the frame. Channels name single elements (`samples[1].x`) and
# expressions index the lists, so which channels exist depends on how long
# each list is in the frame.
meta:
  id: array_samples
  title: Counted, terminated and open-ended lists
  endian: le
doc: |
  A test definition of the definition interpreter.
  :field count: count
  :field sample_count: sample_count
  :field x0: samples[0].x
  :field y0: samples[0].y
  :field x1: samples[1].x
  :field x2: samples[2].x
  :field y2: samples[2].y
  :field power0: samples[0].power
  :field power2: samples[2].power
  :field first_of_parent: samples[1].first_x
  :field last_x: last_x
  :field level0: levels[0]
  :field level1: levels[1]
  :field level3: levels[3]
  :field level_count: level_count
  :field level_sum: level_sum
  :field event0_code: events[0].code
  :field event0_value: events[0].value
  :field event1_code: events[1].code
  :field event1_value: events[1].value
  :field event_count: event_count
  :field word0: words[0]
  :field word1: words[1]
  :field word4: words[4]
  :field word_count: word_count
  :field matrix_1_2: grid.rows[1].cells[2]
  :field matrix_row_sum: grid.rows[0].sum
seq:
  - id: count
    type: u1
  - id: samples
    type: sample
    repeat: expr
    repeat-expr: count
  - id: levels
    type: u1
    repeat: until
    repeat-until: _ == 0xff
  - id: events
    type: event
    repeat: until
    repeat-until: _.code == 0
  - id: grid
    type: grid
  - id: words
    type: u2
    repeat: eos
instances:
  sample_count:
    value: samples.size
  last_x:
    value: samples[count - 1].x
    -caption: Last x
  level_count:
    value: levels.size
  level_sum:
    value: levels[0] + levels[1] + levels[levels.size - 1]
  event_count:
    value: events.size
  word_count:
    value: words.size
types:
  sample:
    seq:
      - id: x
        type: s2
        -caption: X
        -unit: mG
      - id: y
        type: s2
    instances:
      power:
        value: x * x + y * y
      first_x:
        value: _parent.samples[0].x
  event:
    seq:
      - id: code
        type: u1
      - id: value
        type: s2be
        if: code != 0
  grid:
    seq:
      - id: row_count
        type: u1
      - id: rows
        type: row
        repeat: expr
        repeat-expr: row_count
  row:
    seq:
      - id: cells
        type: u1
        repeat: expr
        repeat-expr: _parent._parent.count + 1
    instances:
      sum:
        value: cells[0] + cells[1] + cells[2]
