# SPDX-License-Identifier: GPL-3.0-or-later
# A satellite whose telemetry block is read as a list of bytes and every
# channel computed from it by a value instance, as many satellites' frames
# are described: an AX.25 UI header, then 103 bytes as `u1` items; 45 fields.
meta:
  id: bench_byte_block
  title: Benchmark telemetry from a byte block
  endian: le
doc: |
  :field dest_callsign: header.dest.callsign.text
  :field src_callsign: header.src.callsign.text
  :field control: header.ctl
  :field temp_0: temp_0
  :field temp_1: temp_1
  :field temp_2: temp_2
  :field temp_3: temp_3
  :field temp_4: temp_4
  :field temp_5: temp_5
  :field temp_6: temp_6
  :field temp_7: temp_7
  :field temp_8: temp_8
  :field temp_9: temp_9
  :field temp_10: temp_10
  :field temp_11: temp_11
  :field volt_0: volt_0
  :field volt_1: volt_1
  :field volt_2: volt_2
  :field volt_3: volt_3
  :field volt_4: volt_4
  :field volt_5: volt_5
  :field volt_6: volt_6
  :field volt_7: volt_7
  :field volt_8: volt_8
  :field volt_9: volt_9
  :field count_0: count_0
  :field count_1: count_1
  :field count_2: count_2
  :field count_3: count_3
  :field count_4: count_4
  :field count_5: count_5
  :field count_6: count_6
  :field count_7: count_7
  :field flag_0: flag_0
  :field flag_1: flag_1
  :field flag_2: flag_2
  :field flag_3: flag_3
  :field flag_4: flag_4
  :field flag_5: flag_5
  :field flag_6: flag_6
  :field flag_7: flag_7
  :field mode: mode
  :field current: current
  :field power: power
  :field checksum_ok: checksum_ok
seq:
  - id: header
    type: header
  - id: block
    type: u1
    repeat: eos
instances:
  temp_0:
    value: (block[1] << 8 | block[0]) * 0.01 - 40
    -unit: degC
  temp_1:
    value: (block[3] << 8 | block[2]) * 0.01 - 40
    -unit: degC
  temp_2:
    value: (block[5] << 8 | block[4]) * 0.01 - 40
    -unit: degC
  temp_3:
    value: (block[7] << 8 | block[6]) * 0.01 - 40
    -unit: degC
  temp_4:
    value: (block[9] << 8 | block[8]) * 0.01 - 40
    -unit: degC
  temp_5:
    value: (block[11] << 8 | block[10]) * 0.01 - 40
    -unit: degC
  temp_6:
    value: (block[13] << 8 | block[12]) * 0.01 - 40
    -unit: degC
  temp_7:
    value: (block[15] << 8 | block[14]) * 0.01 - 40
    -unit: degC
  temp_8:
    value: (block[17] << 8 | block[16]) * 0.01 - 40
    -unit: degC
  temp_9:
    value: (block[19] << 8 | block[18]) * 0.01 - 40
    -unit: degC
  temp_10:
    value: (block[21] << 8 | block[20]) * 0.01 - 40
    -unit: degC
  temp_11:
    value: (block[23] << 8 | block[22]) * 0.01 - 40
    -unit: degC
  volt_0:
    value: (block[24] << 8 | block[25]) * 0.001
    -unit: V
  volt_1:
    value: (block[26] << 8 | block[27]) * 0.001
    -unit: V
  volt_2:
    value: (block[28] << 8 | block[29]) * 0.001
    -unit: V
  volt_3:
    value: (block[30] << 8 | block[31]) * 0.001
    -unit: V
  volt_4:
    value: (block[32] << 8 | block[33]) * 0.001
    -unit: V
  volt_5:
    value: (block[34] << 8 | block[35]) * 0.001
    -unit: V
  volt_6:
    value: (block[36] << 8 | block[37]) * 0.001
    -unit: V
  volt_7:
    value: (block[38] << 8 | block[39]) * 0.001
    -unit: V
  volt_8:
    value: (block[40] << 8 | block[41]) * 0.001
    -unit: V
  volt_9:
    value: (block[42] << 8 | block[43]) * 0.001
    -unit: V
  count_0:
    value: block[44] + block[45] * 256 + block[46] * 65536 + block[47] * 16777216
  count_1:
    value: block[48] + block[49] * 256 + block[50] * 65536 + block[51] * 16777216
  count_2:
    value: block[52] + block[53] * 256 + block[54] * 65536 + block[55] * 16777216
  count_3:
    value: block[56] + block[57] * 256 + block[58] * 65536 + block[59] * 16777216
  count_4:
    value: block[60] + block[61] * 256 + block[62] * 65536 + block[63] * 16777216
  count_5:
    value: block[64] + block[65] * 256 + block[66] * 65536 + block[67] * 16777216
  count_6:
    value: block[68] + block[69] * 256 + block[70] * 65536 + block[71] * 16777216
  count_7:
    value: block[72] + block[73] * 256 + block[74] * 65536 + block[75] * 16777216
  flag_0:
    value: (block[76] >> 0) & 1 == 1
  flag_1:
    value: (block[76] >> 1) & 1 == 1
  flag_2:
    value: (block[76] >> 2) & 1 == 1
  flag_3:
    value: (block[76] >> 3) & 1 == 1
  flag_4:
    value: (block[76] >> 4) & 1 == 1
  flag_5:
    value: (block[76] >> 5) & 1 == 1
  flag_6:
    value: (block[76] >> 6) & 1 == 1
  flag_7:
    value: (block[76] >> 7) & 1 == 1
  mode:
    value: block[77] & 0x0f
  current:
    value: 'block[78] > 127 ? (block[78] - 256) * 12.5 : block[78] * 12.5'
    -unit: mA
  power:
    value: volt_0 * current / 1000
    -unit: W
  checksum_ok:
    value: block[102] == (block[100] ^ block[101])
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
        type: u1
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
