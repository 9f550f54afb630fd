# SPDX-License-Identifier: GPL-3.0-or-later
#
# A packet of a small satellite's bus: a 32-bit big-endian header of bit
# fields (priority, addresses, ports, four one-bit flags), then a payload
# chosen by the destination port: power system status, attitude state,
# packed status bits (some in a type of their own that ends inside a byte),
# or raw bytes. The power system's board writes its
# block little-endian inside the big-endian packet. Bit fields wider than
# 32 bits sit in a block read at a fixed position, apart from the rest.
meta:
  id: csp_telemetry
  title: Bus packet with a bit-field header
  endian: be
doc: |
  A test definition of the definition interpreter.
  :field priority: header.priority
  :field source: header.source
  :field destination: header.destination
  :field dest_port: header.dest_port
  :field src_port: header.src_port
  :field reserved: header.reserved
  :field hmac: header.hmac
  :field xtea: header.xtea
  :field rdp: header.rdp
  :field crc: header.crc
  :field is_urgent: header.is_urgent
  :field bus_voltage: payload.bus_voltage
  :field bus_current: payload.bus_current
  :field boot_count: payload.boot_count
  :field energy_counter: payload.energy_counter
  :field serial: payload.serial
  :field board_uptime: payload.board.uptime
  :field board_temp: payload.board.temp
  :field board_offset: payload.board.offset
  :field board_serial: payload.board.serial
  :field board_energy: payload.board.energy
  :field q0: payload.quaternion[0]
  :field q3: payload.quaternion[3]
  :field sun_angle: payload.sun_angle
  :field rate_x: payload.rate_x
  :field rate_x_dps: payload.rate_x_dps
  :field acs_mode: payload.mode
  :field acs_mode_ok: payload.mode_ok
  :field st_enabled: payload.enabled
  :field st_level: payload.level
  :field st_code: payload.code
  :field st_channel: payload.channel
  :field st_counter: payload.counter
  :field st_stamp: payload.stamp
  :field st_word: payload.word
  :field st_last: payload.last
  :field st_before_pair: payload.before_pair
  :field st_pair_high: payload.pair.high
  :field st_pair_low: payload.pair.low
  :field st_after_pair: payload.after_pair
  :field st_checksum: payload.checksum
  :field wide_40: payload.wide.w40
  :field wide_24: payload.wide.w24
  :field wide_64: payload.wide.w64
  :field raw: payload.data
seq:
  - id: header
    type: csp_header
  - id: payload
    type:
      switch-on: header.dest_port
      cases:
        10: eps_status
        11: adcs_state
        12: status_bits
        _: raw_payload
types:
  csp_header:
    seq:
      - id: priority
        type: b2
        -caption: Priority
      - id: source
        type: b5
      - id: destination
        type: b5
      - id: dest_port
        type: b6
      - id: src_port
        type: b6
      - id: reserved
        type: b4
      - id: hmac
        type: b1
      - id: xtea
        type: b1
      - id: rdp
        type: b1
      - id: crc
        type: b1
    instances:
      is_urgent:
        value: priority == 0
  eps_status:
    seq:
      - id: bus_voltage
        type: u2
        -caption: Bus voltage
        -unit: mV
      - id: bus_current
        type: s2
        -unit: mA
      - id: boot_count
        type: u4
      - id: energy_counter
        type: s8
        -caption: Energy counter
        -unit: mJ
      - id: serial
        type: u8
      - id: board
        type: board_block
    types:
      # The power board's own block, written little-endian.
      board_block:
        meta:
          endian: le
        seq:
          - id: uptime
            type: u4
          - id: temp
            type: s2
            -unit: °C
          - id: offset
            type: s4
          - id: serial
            type: u8
          - id: energy
            type: s8
  adcs_state:
    seq:
      - id: quaternion
        type: f4
        repeat: expr
        repeat-expr: 4
      - id: sun_angle
        type: f8
        -caption: Sun angle
        -unit: rad
        -decimals: 4
      - id: rate_x
        type: s4
      - id: mode
        type: u1
        enum: acs_mode
    instances:
      rate_x_dps:
        value: rate_x * 0.01
        -unit: °/s
        -decimals: 2
      mode_ok:
        value: mode == acs_mode::detumble or mode == acs_mode::pointing
    enums:
      acs_mode:
        1: detumble
        2: pointing
        3: spin
  status_bits:
    seq:
      - id: enabled
        type: b1
      - id: level
        type: b3
      - id: code
        type: b7
      - id: channel
        type: b12
      - id: counter
        type: b16
      - id: stamp
        type: b24
      - id: word
        type: b32
      - id: last
        type: b1
      - id: before_pair
        type: b4
      # A type of its own starts at the next byte (the four bits after
      # `before_pair` are skipped), but ends where its bits end:
      # `after_pair` takes the three bits left in the pair's byte.
      - id: pair
        type: nibble_pair
      - id: after_pair
        type: b3
      - id: checksum
        type: u1
    instances:
      wide:
        pos: 4
        type: wide_bits
  nibble_pair:
    seq:
      - id: high
        type: b3
      - id: low
        type: b2
  wide_bits:
    seq:
      - id: w40
        type: b40
      - id: w24
        type: b24
      - id: w64
        type: b64
  raw_payload:
    seq:
      - id: data
        size-eos: true
