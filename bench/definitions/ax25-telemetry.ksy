# SPDX-License-Identifier: GPL-3.0-or-later
# A satellite of the usual shape, for measuring the definition interpreter:
# an AX.25 UI header (call signs shifted left one bit) and a telemetry block
# of temperatures and voltages with calibrations, counters, attitude floats
# and status bits; 50 fields in all.
meta:
  id: bench_telemetry
  title: Benchmark telemetry satellite
  endian: le
doc: |
  :field dest_callsign: header.dest.callsign.text
  :field src_callsign: header.src.callsign.text
  :field src_ssid: header.src_ssid.ssid
  :field control: header.ctl
  :field temp_0: telemetry.temp_0
  :field temp_1: telemetry.temp_1
  :field temp_2: telemetry.temp_2
  :field temp_3: telemetry.temp_3
  :field temp_4: telemetry.temp_4
  :field temp_5: telemetry.temp_5
  :field temp_6: telemetry.temp_6
  :field temp_7: telemetry.temp_7
  :field temp_8: telemetry.temp_8
  :field temp_9: telemetry.temp_9
  :field temp_10: telemetry.temp_10
  :field temp_11: telemetry.temp_11
  :field volt_0: telemetry.volt_0
  :field volt_1: telemetry.volt_1
  :field volt_2: telemetry.volt_2
  :field volt_3: telemetry.volt_3
  :field volt_4: telemetry.volt_4
  :field volt_5: telemetry.volt_5
  :field volt_6: telemetry.volt_6
  :field volt_7: telemetry.volt_7
  :field volt_8: telemetry.volt_8
  :field volt_9: telemetry.volt_9
  :field count_0: telemetry.count_0
  :field count_1: telemetry.count_1
  :field count_2: telemetry.count_2
  :field count_3: telemetry.count_3
  :field count_4: telemetry.count_4
  :field count_5: telemetry.count_5
  :field count_6: telemetry.count_6
  :field count_7: telemetry.count_7
  :field attitude_0: telemetry.attitude_0
  :field attitude_1: telemetry.attitude_1
  :field attitude_2: telemetry.attitude_2
  :field attitude_3: telemetry.attitude_3
  :field attitude_4: telemetry.attitude_4
  :field attitude_5: telemetry.attitude_5
  :field flag_0: telemetry.flag_0
  :field flag_1: telemetry.flag_1
  :field flag_2: telemetry.flag_2
  :field flag_3: telemetry.flag_3
  :field flag_4: telemetry.flag_4
  :field flag_5: telemetry.flag_5
  :field flag_6: telemetry.flag_6
  :field flag_7: telemetry.flag_7
  :field mode: telemetry.mode
  :field reboots: telemetry.reboots
seq:
  - id: header
    type: header
  - id: telemetry
    type: telemetry
types:
  header:
    seq:
      - id: dest
        type: address
      - id: dest_ssid
        type: u1
      - id: src
        type: address
      - id: src_ssid
        type: ssid_byte
      - id: ctl
        type: u1
      - id: pid
        type: u1
  address:
    seq:
      - id: callsign
        size: 6
        type: callsign
        process: ror(1)
  callsign:
    seq:
      - id: text
        type: str
        size-eos: true
        encoding: ASCII
  ssid_byte:
    seq:
      - id: byte
        type: u1
    instances:
      ssid:
        value: (byte & 0x0f << 1) >> 1
  telemetry:
    seq:
      - id: temp_raw_0
        type: s2
      - id: temp_raw_1
        type: s2
      - id: temp_raw_2
        type: s2
      - id: temp_raw_3
        type: s2
      - id: temp_raw_4
        type: s2
      - id: temp_raw_5
        type: s2
      - id: temp_raw_6
        type: s2
      - id: temp_raw_7
        type: s2
      - id: temp_raw_8
        type: s2
      - id: temp_raw_9
        type: s2
      - id: temp_raw_10
        type: s2
      - id: temp_raw_11
        type: s2
      - id: volt_raw_0
        type: u2
      - id: volt_raw_1
        type: u2
      - id: volt_raw_2
        type: u2
      - id: volt_raw_3
        type: u2
      - id: volt_raw_4
        type: u2
      - id: volt_raw_5
        type: u2
      - id: volt_raw_6
        type: u2
      - id: volt_raw_7
        type: u2
      - id: volt_raw_8
        type: u2
      - id: volt_raw_9
        type: u2
      - id: count_0
        type: u4
      - id: count_1
        type: u4
      - id: count_2
        type: u4
      - id: count_3
        type: u4
      - id: count_4
        type: u4
      - id: count_5
        type: u4
      - id: count_6
        type: u4
      - id: count_7
        type: u4
      - id: attitude_0
        type: f4
      - id: attitude_1
        type: f4
      - id: attitude_2
        type: f4
      - id: attitude_3
        type: f4
      - id: attitude_4
        type: f4
      - id: attitude_5
        type: f4
      - id: flag_0
        type: b1
      - id: flag_1
        type: b1
      - id: flag_2
        type: b1
      - id: flag_3
        type: b1
      - id: flag_4
        type: b1
      - id: flag_5
        type: b1
      - id: flag_6
        type: b1
      - id: flag_7
        type: b1
      - id: mode
        type: b4
        enum: modes
      - id: reboots
        type: b12
    instances:
      temp_0:
        value: temp_raw_0 * 0.01 - 40
        -unit: degC
        -decimals: 2
      temp_1:
        value: temp_raw_1 * 0.01 - 40
        -unit: degC
        -decimals: 2
      temp_2:
        value: temp_raw_2 * 0.01 - 40
        -unit: degC
        -decimals: 2
      temp_3:
        value: temp_raw_3 * 0.01 - 40
        -unit: degC
        -decimals: 2
      temp_4:
        value: temp_raw_4 * 0.01 - 40
        -unit: degC
        -decimals: 2
      temp_5:
        value: temp_raw_5 * 0.01 - 40
        -unit: degC
        -decimals: 2
      temp_6:
        value: temp_raw_6 * 0.01 - 40
        -unit: degC
        -decimals: 2
      temp_7:
        value: temp_raw_7 * 0.01 - 40
        -unit: degC
        -decimals: 2
      temp_8:
        value: temp_raw_8 * 0.01 - 40
        -unit: degC
        -decimals: 2
      temp_9:
        value: temp_raw_9 * 0.01 - 40
        -unit: degC
        -decimals: 2
      temp_10:
        value: temp_raw_10 * 0.01 - 40
        -unit: degC
        -decimals: 2
      temp_11:
        value: temp_raw_11 * 0.01 - 40
        -unit: degC
        -decimals: 2
      volt_0:
        value: volt_raw_0 * 0.0025
        -unit: V
        -decimals: 3
      volt_1:
        value: volt_raw_1 * 0.0025
        -unit: V
        -decimals: 3
      volt_2:
        value: volt_raw_2 * 0.0025
        -unit: V
        -decimals: 3
      volt_3:
        value: volt_raw_3 * 0.0025
        -unit: V
        -decimals: 3
      volt_4:
        value: volt_raw_4 * 0.0025
        -unit: V
        -decimals: 3
      volt_5:
        value: volt_raw_5 * 0.0025
        -unit: V
        -decimals: 3
      volt_6:
        value: volt_raw_6 * 0.0025
        -unit: V
        -decimals: 3
      volt_7:
        value: volt_raw_7 * 0.0025
        -unit: V
        -decimals: 3
      volt_8:
        value: volt_raw_8 * 0.0025
        -unit: V
        -decimals: 3
      volt_9:
        value: volt_raw_9 * 0.0025
        -unit: V
        -decimals: 3
enums:
  modes:
    0: safe
    1: nominal
    2: science
