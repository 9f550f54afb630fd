# SPDX-License-Identifier: GPL-3.0-or-later
#
# A beacon in an AX.25 frame, from the destination address on (no flags, no
# checksum), in the shape most satellite definitions share: call signs
# shifted left one bit (read back with ror(1)), repeater addresses until the
# one whose extension bit is set, control and protocol bytes, then a payload
# whose first byte says which of three bodies follows. Fields of the other
# bodies are absent, so the channels present change from frame to frame.
meta:
  id: ax25_beacon
  title: AX.25 beacon with housekeeping, whole-orbit and message payloads
  endian: le
doc: |
  A test definition of the definition interpreter.
  :field dest_callsign: frame.header.dest.callsign_ror.callsign
  :field dest_ssid: frame.header.dest.ssid
  :field src_callsign: frame.header.src.callsign_ror.callsign
  :field src_ssid: frame.header.src.ssid
  :field repeater_count: frame.header.repeater_count
  :field repeater_1: frame.header.repeaters[0].callsign_ror.callsign
  :field repeater_2: frame.header.repeaters[1].callsign_ror.callsign
  :field repeater_2_ssid: frame.header.repeaters[1].ssid
  :field control: frame.header.control
  :field pid: frame.header.pid
  :field kind: frame.payload.kind
  :field is_housekeeping: is_housekeeping
  :field batt_voltage: frame.payload.body.batt_voltage
  :field batt_current: frame.payload.body.batt_current
  :field obc_temp: frame.payload.body.obc_temp
  :field mode: frame.payload.body.mode
  :field safe_mode: frame.payload.body.in_safe_mode
  :field heater: frame.payload.body.heater_on
  :field mode_name: mode_name
  :field wod_sequence: frame.payload.body.sequence
  :field wod_sample_0: frame.payload.body.samples[0]
  :field wod_sample_3: frame.payload.body.samples[3]
  :field wod_uptime: frame.payload.body.uptime
  :field message: frame.payload.body.text
  :field unknown_bytes: frame.payload.body.data
  :field unknown_length: frame.payload.body.length
seq:
  - id: frame
    type: ax25_frame
instances:
  is_housekeeping:
    value: frame.payload.kind == frame_kind::housekeeping
  mode_name:
    value: >-
      frame.payload.body.as<housekeeping>.mode == housekeeping::obc_mode::safe ? "safe"
      : frame.payload.body.as<housekeeping>.mode == housekeeping::obc_mode::nominal ? 'nominal'
      : "idle or other"
    -caption: OBC mode
enums:
  frame_kind:
    0x01: housekeeping
    0x02: whole_orbit
    0x10: message
types:
  ax25_frame:
    seq:
      - id: header
        type: ax25_header
      - id: payload
        type: beacon_payload
        if: header.has_pid
  ax25_header:
    seq:
      - id: dest
        type: address
      - id: src
        type: address
      - id: repeaters
        type: address
        repeat: until
        repeat-until: _.is_last
        if: not src.is_last
      - id: control
        type: u1
      - id: pid
        type: u1
        if: has_pid
    instances:
      # I frames (bit 0 clear) and UI frames (0x03, poll bit aside) carry
      # a protocol byte.
      has_pid:
        value: (control & 0x01) == 0 or (control & 0xef) == 0x03
      repeater_count:
        value: 'src.is_last ? 0 : repeaters.size'
  address:
    seq:
      - id: callsign_ror
        size: 6
        process: ror(1)
        type: callsign
      - id: ssid_mask
        type: u1
    instances:
      ssid:
        value: (ssid_mask & 0x1e) >> 1
        -caption: SSID
      is_last:
        value: (ssid_mask & 0x01) == 0x01
  callsign:
    seq:
      - id: callsign
        type: str
        size: 6
        encoding: ASCII
        -caption: Call sign
  beacon_payload:
    seq:
      - id: kind
        type: u1
        enum: frame_kind
      - id: body
        type:
          switch-on: kind
          cases:
            frame_kind::housekeeping: housekeeping
            frame_kind::whole_orbit: whole_orbit
            frame_kind::message: message
            _: unknown_body
  housekeeping:
    seq:
      - id: batt_voltage_raw
        type: u2
      - id: batt_current
        type: s2
        -caption: Battery current
        -unit: mA
        -decimals: 0
      - id: obc_temp_raw
        type: s1
      - id: mode
        type: u1
        enum: obc_mode
        -caption: OBC mode
      - id: flags
        type: u1
    instances:
      batt_voltage:
        value: batt_voltage_raw * 0.001
        -caption: Battery voltage
        -unit: V
        -decimals: 3
      obc_temp:
        value: obc_temp_raw / 2.0
        -caption: OBC temperature
        -unit: °C
        -decimals: 1
      in_safe_mode:
        value: mode == obc_mode::safe
      heater_on:
        value: (flags & 0x01) != 0
    enums:
      obc_mode:
        0: idle
        1: nominal
        2: safe
  whole_orbit:
    seq:
      - id: sequence
        type: u2be
      - id: samples
        type: u1
        repeat: expr
        repeat-expr: 4
      - id: uptime
        type: u4
        -caption: Uptime
        -unit: s
  message:
    seq:
      - id: text
        type: str
        size-eos: true
        encoding: UTF-8
        -caption: Message
  unknown_body:
    seq:
      - id: data
        size-eos: true
    instances:
      length:
        value: data.size
