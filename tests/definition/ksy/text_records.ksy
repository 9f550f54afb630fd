# SPDX-License-Identifier: GPL-3.0-or-later
#
# A record of texts as ground stations and small payloads send them: a
# fixed magic, a zero-terminated station name, a UTF-8 note whose length is
# given before it, comma- and semicolon-terminated numbers in decimal and
# hexadecimal text, a name padded inside a fixed size, blocks scrambled with
# xor and rotations, a two-letter tag that chooses the record's body, and a
# free text to the end of the frame.
meta:
  id: text_records
  title: Texts, terminators and scrambled blocks
  endian: be
doc: |
  A test definition of the definition interpreter.
  :field station: station
  :field station_length: station_length
  :field note_length: note_length
  :field note: note
  :field count_text: count_text
  :field count: count
  :field count_doubled: count_doubled
  :field hex_text: hex_text
  :field hex_value: hex_value
  :field padded_name: padded_name
  :field scrambled: scrambled
  :field scrambled_word: scrambled_word
  :field rotated_left: rotated_left
  :field rotated_right: rotated_right
  :field key_label: keyed.label
  :field key_number: keyed.number
  :field tag: tag
  :field tag_is_tm: tag_is_tm
  :field tm_voltage: body.voltage
  :field tm_reading: tm_reading
  :field ev_code: body.code
  :field ev_text: body.text
  :field other_bytes: body.data
  :field trailer: trailer
seq:
  - id: magic
    contents: 'TR'
  - id: version
    contents: [0x01]
  - id: station
    type: strz
    encoding: ASCII
    -caption: Station
  - id: note_length
    type: u1
  - id: note
    type: str
    size: note_length - 1
    encoding: UTF-8
  - id: count_text
    type: str
    terminator: 0x2c
    encoding: ASCII
  - id: hex_text
    type: str
    terminator: 0x3b
    encoding: ASCII
  - id: padded_name
    type: str
    size: 8
    terminator: 0
    encoding: ASCII
  - id: scrambled
    size: 4
    process: xor(0x5a)
  - id: rotated_left
    size: 2
    process: rol(3)
  - id: rotated_right
    size: 2
    process: ror(5)
  - id: keyed
    size: 5
    process: xor([0x10, 0x20, 0x30])
    type: keyed_block
  - id: tag
    type: str
    size: 2
    encoding: ASCII
  - id: body
    type:
      switch-on: tag
      cases:
        '"TM"': tm_body
        "'EV'": ev_body
        _: other_body
  - id: trailer
    type: str
    size-eos: true
    encoding: UTF-8
instances:
  station_length:
    value: station.length
  count:
    value: count_text.to_i
    -caption: Count
  count_doubled:
    value: count * 2
  hex_value:
    value: hex_text.to_i(16)
    -caption: Hex value
  scrambled_word:
    value: (scrambled[0] << 8) | scrambled[1]
  tag_is_tm:
    value: tag == "TM"
  tm_reading:
    value: 'tag == "TM" ? body.as<tm_body>.voltage * 0.01 : -1.0'
    -unit: V
    -decimals: 2
types:
  keyed_block:
    seq:
      - id: label
        type: str
        size: 3
        encoding: ASCII
      - id: number
        type: u2
  tm_body:
    seq:
      - id: voltage
        type: u2
        -unit: cV
  ev_body:
    seq:
      - id: code
        type: u1
      - id: text
        type: strz
        encoding: UTF-8
  other_body:
    seq:
      - id: data
        size: 2
