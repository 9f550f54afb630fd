# SPDX-License-Identifier: GPL-3.0-or-later
#
# The Orvanta beacon as data: the same 76 channels the program decodes with
# its compiled-in channel table, with the same captions, units, number of
# decimals shown and calibrations, value for value.
#
# What the parser is handed is the radio frame: the KISS frame with its
# command byte taken off, 186 bytes. The program's channel table counts
# positions from 1 with the KISS command byte at position 1, so a table
# position p is offset p - 2 here; each field below names both.
#
# Layout of the 186 bytes:
#   0 ..  15  AX.25 UI frame header: destination and source address
#             (six call-sign characters shifted left one bit, then the SSID
#             byte), control 0x03, protocol id 0xF0
#  16 ..  21  not read by the program
#  22 ..  25  on-board clock, signed 32-bit seconds from 2000-01-01 12:00:00
#  26 ..  27  not read by the program
#  28 .. 181  the channels: command and data handling, radio, power system,
#             battery, payload (INMS) and attitude control (ADCS), with a few
#             bytes in between that the program does not read
# 182 .. 185  not read by the program
#
# Every number is little-endian. Raw readings are read in `seq`; a channel
# with a calibration is a `value` instance over its raw reading, written as
# the calibration sheet writes it (same constants, same order of operations),
# so that evaluated in doubles it gives the program's value to the last bit.
# Readings are integers and the constants decimals, so every product of a
# reading and a constant is a double product; the powers of a reading in the
# thermistor and board-temperature formulas are products of integers, exact
# in doubles as well (a 16-bit reading cubed stays below 2^53).
#
# Each channel's presentation sits on the attribute its `:field` path ends
# at: `-caption` is the caption shown in the grid and exported, `-unit` its
# unit (absent for channels without one) and `-decimals` how many decimals
# the value box shows (0 for whole numbers; also 0 for the two on/off
# channels, which show OFF for 0, ON for 1 and any other reading as a whole
# number).
meta:
  id: orvanta
  title: Orvanta satellite beacon (186-byte radio frame)
  license: GPL-3.0-or-later
  endian: le
doc: |
  The satellite's telemetry beacon, one AX.25 UI frame of 186 bytes, decoded
  into the program's 76 channels, listed here in channel order.
  :field abs_sd_log_block: abs_sd_log_block
  :field sd_offset_events: sd_offset_events
  :field sd_offset_sci: sd_offset_sci
  :field sd_offset_hk: sd_offset_hk
  :field sd_offset_wod: sd_offset_wod
  :field cdh_info: cdh_info
  :field power_states: power_states
  :field cmd_counts: cmd_counts
  :field acc_cmdcount: acc_cmdcount
  :field rej_cmdcount: rej_cmdcount
  :field last_cmdstatus: last_cmdstatus
  :field last_cmdopcode: last_cmdopcode
  :field err_counts: err_counts
  :field sd_card_info: sd_card_info
  :field table_status: table_status
  :field rcon_status: rcon_status
  :field sc_mode: sc_mode
  :field radio_temp: radio_temp
  :field radio_rssi_time: radio_rssi_time
  :field radio_rssi: radio_rssi
  :field bytes_received: bytes_received
  :field bytes_sent: bytes_sent
  :field amp_level: amp_level
  :field cdh_temp: cdh_temp
  :field cdh_5v: cdh_5v
  :field cdh_batt_volt: cdh_batt_volt
  :field eps_8v4_volt: eps_8v4_volt
  :field eps_5v_volt: eps_5v_volt
  :field eps_3v3_volt: eps_3v3_volt
  :field eps_8v4_curr: eps_8v4_curr
  :field eps_5v_curr: eps_5v_curr
  :field eps_3v3_curr: eps_3v3_curr
  :field pv1_volt: pv1_volt
  :field pv2_volt: pv2_volt
  :field pv1_curr: pv1_curr
  :field pv2_curr: pv2_curr
  :field batt_temp_1: batt_temp_1
  :field batt_temp_2: batt_temp_2
  :field battery_heater: battery_heater
  :field battery_monitor: battery_monitor
  :field temp_1: temp_1
  :field temp_2: temp_2
  :field temp_3: temp_3
  :field batt_volt: batt_volt
  :field batt_charge_curr: batt_charge_curr
  :field batt_drain_curr: batt_drain_curr
  :field 8v4_conv_temp: conv_8v4_temp
  :field 3v3_5v_conv_temp: conv_3v3_5v_temp
  :field fg_cell_voltage: fg_cell_voltage
  :field fg_charge_state: fg_charge_state
  :field fg_charge_rate: fg_charge_rate
  :field inms_5v_bus: inms_5v_bus
  :field inms_3v5_bus: inms_3v5_bus
  :field inms_5v_curr: inms_5v_curr
  :field inms_3v5_curr: inms_3v5_curr
  :field inms_temp: inms_temp
  :field radio_temp_2: radio_temp_2
  :field adcs_status: adcs_status
  :field adcs_errmask: adcs_errmask
  :field adcs_cpu_temp: adcs_cpu_temp
  :field adcs_pos_x: adcs_pos_x
  :field adcs_pos_y: adcs_pos_y
  :field adcs_pos_z: adcs_pos_z
  :field adcs_velo_x: adcs_velo_x
  :field adcs_velo_y: adcs_velo_y
  :field adcs_velo_z: adcs_velo_z
  :field adcs_att_b0: adcs_att_b0
  :field adcs_att_b1: adcs_att_b1
  :field adcs_att_b2: adcs_att_b2
  :field adcs_att_b3: adcs_att_b3
  :field adcs_rolldot: adcs_rolldot
  :field adcs_pitchdot: adcs_pitchdot
  :field adcs_yawdot: adcs_yawdot
  :field adcs_load_succ: adcs_load_succ
  :field adcs_load_fail: adcs_load_fail
  :field adcs_img_pkts: adcs_img_pkts
# The field names are the channels' keys in the program's other outputs: the
# caption in lower case, every run of other characters than a-z and 0-9 made
# one "_", and "_2" for a caption met before (the second "Radio Temp"). Two
# of them begin with a digit, which an attribute id may not, so their
# attributes are conv_8v4_temp and conv_3v3_5v_temp.
seq:
  # Only a frame of exactly 186 bytes is this beacon. For any other length
  # this attribute asks for one byte more than the whole frame holds, so the
  # parse fails at once, before any channel is read, however short or long
  # the frame is; for a 186-byte frame it is skipped and reads nothing.
  - id: not_a_beacon
    size: _io.size + 1
    if: _io.size != 186

  # ---- AX.25 header (table positions 2 to 17) ----
  # Destination and source: six call-sign characters, each shifted left one
  # bit, then the SSID byte (bit 0 set on the last address). The program
  # shows them only in the beacon's address line, not as channels.
  - id: destination_address
    size: 7
  - id: source_address
    size: 7
  # 0x03: an unnumbered information (UI) frame.
  - id: control
    type: u1
  # 0xF0: no layer 3 protocol.
  - id: protocol_id
    type: u1
  # Offsets 16 to 21 (positions 18 to 23).
  - id: unread_16
    size: 6
  # Offset 22 (position 24): the on-board clock, seconds from
  # 2000-01-01 12:00:00 without leap seconds; shown beside the beacon, not
  # as a channel.
  - id: obc_seconds
    type: s4
  # Offsets 26 and 27 (positions 28 and 29).
  - id: unread_26
    size: 2

  # ---- Command and data handling: the SD card log and commands ----
  # Offset 28 (position 30): channel 0.
  - id: abs_sd_log_block
    type: s4
    -caption: "abs SD log block"
    -decimals: 0
  # Offset 32 (position 34): channel 1.
  - id: sd_offset_events
    type: s4
    -caption: "SD Offset Events"
    -decimals: 0
  # Offset 36 (position 38): channel 2.
  - id: sd_offset_sci
    type: s4
    -caption: "SD Offset SCI"
    -decimals: 0
  # Offset 40 (position 42): channel 3.
  - id: sd_offset_hk
    type: s4
    -caption: "SD Offset HK"
    -decimals: 0
  # Offset 44 (position 46): channel 4.
  - id: sd_offset_wod
    type: s4
    -caption: "SD Offset WOD"
    -decimals: 0
  # Offset 48 (position 50): channel 5.
  - id: cdh_info
    type: u1
    -caption: "CDH Info"
    -decimals: 0
  # Offset 49 (position 51): channel 6.
  - id: power_states
    type: u1
    -caption: "Power States"
    -decimals: 0
  # Offset 50 (position 52): channel 7.
  - id: cmd_counts
    type: u2
    -caption: "Cmd Counts"
    -decimals: 0
  # Offset 52 (position 54): channel 8.
  - id: acc_cmdcount
    type: u2
    -caption: "acc CmdCount"
    -decimals: 0
  # Offset 54 (position 56): channel 9.
  - id: rej_cmdcount
    type: u2
    -caption: "rej CmdCount"
    -decimals: 0
  # Offset 56 (position 58): channel 10.
  - id: last_cmdstatus
    type: u1
    -caption: "last CmdStatus"
    -decimals: 0
  # Offset 57 (position 59): channel 11.
  - id: last_cmdopcode
    type: u1
    -caption: "last CmdOpCode"
    -decimals: 0
  # Offsets 58 and 59 (positions 60 and 61) are not read: channel 12,
  # "Err Counts", is shown but not sent, and stays 0 (see err_counts below).
  - id: unread_58
    size: 2
  # Offset 60 (position 62): channel 13.
  - id: sd_card_info
    type: u1
    -caption: "SD Card Info"
    -decimals: 0
  # Offset 61 (position 63): channel 14.
  - id: table_status
    type: u1
    -caption: "Table Status"
    -decimals: 0
  # Offset 62 (position 64): channel 15.
  - id: rcon_status
    type: u2
    -caption: "RCON Status"
    -decimals: 0
  # Offset 64 (position 66): channel 16.
  - id: sc_mode
    type: u1
    -caption: "SC Mode"
    -decimals: 0

  # ---- Radio ----
  # Offset 65 (position 67): channel 17, signed, whole degrees.
  - id: radio_temp
    type: s2
    -caption: "Radio Temp"
    -unit: "C"
    -decimals: 0
  # Offset 67 (position 69): channel 18.
  - id: radio_rssi_time
    type: u2
    -caption: "Radio RSSI (time)"
    -decimals: 0
  # Offset 69 (position 71).
  - id: unread_69
    size: 1
  # Offset 70 (position 72): channel 19.
  - id: radio_rssi
    type: u1
    -caption: "Radio RSSI"
    -decimals: 0
  # Offset 71 (position 73): channel 20, signed.
  - id: bytes_received
    type: s4
    -caption: "Bytes received"
    -decimals: 0
  # Offset 75 (position 77): channel 21, signed.
  - id: bytes_sent
    type: s4
    -caption: "Bytes sent"
    -decimals: 0
  # Offset 79 (position 81): channel 22.
  - id: amp_level
    type: u1
    -caption: "Amp Level"
    -decimals: 0

  # ---- Command and data handling: its own temperature and supplies ----
  # Offset 80 (position 82): channel 23, shown as read.
  - id: cdh_temp
    type: u1
    -caption: "CDH Temp"
    -decimals: 0
  # Offset 81 (position 83): channel 24, see cdh_5v.
  - id: cdh_5v_raw
    type: u1
  # Offset 82 (position 84): channel 25, see cdh_batt_volt.
  - id: cdh_batt_volt_raw
    type: u1

  # ---- Power system: converter rails and solar panels ----
  # Offsets 83 to 85 (positions 85 to 87): channels 26 to 28, the 8.4 V,
  # 5 V and 3.3 V rails' voltages.
  - id: eps_8v4_volt_raw
    type: u1
  - id: eps_5v_volt_raw
    type: u1
  - id: eps_3v3_volt_raw
    type: u1
  # Offsets 86 to 88 (positions 88 to 90): channels 29 to 31, the same
  # rails' currents.
  - id: eps_8v4_curr_raw
    type: u1
  - id: eps_5v_curr_raw
    type: u1
  - id: eps_3v3_curr_raw
    type: u1
  # Offsets 89 and 90 (positions 91 and 92): channels 32 and 33, the two
  # panels' voltages.
  - id: pv1_volt_raw
    type: u1
  - id: pv2_volt_raw
    type: u1
  # Offsets 91 and 92 (positions 93 and 94): channels 34 and 35, their
  # currents.
  - id: pv1_curr_raw
    type: u1
  - id: pv2_curr_raw
    type: u1

  # ---- Battery ----
  # Offsets 93 and 95 (positions 95 and 97): channels 36 and 37, the two
  # battery thermistors' 16-bit readings.
  - id: batt_temp_1_raw
    type: u2
  - id: batt_temp_2_raw
    type: u2
  # Offset 97 (position 99): channel 38, 0 off and 1 on.
  - id: battery_heater
    type: u1
    -caption: "Battery Heater"
    -decimals: 0
  # Offset 98 (position 100): channel 39, 0 off and 1 on.
  - id: battery_monitor
    type: u1
    -caption: "Battery Monitor"
    -decimals: 0
  # Offsets 99 and 100 (positions 101 and 102): channels 40 and 41, two
  # board temperature sensors.
  - id: temp_1_raw
    type: u1
  - id: temp_2_raw
    type: u1
  # Offset 101 (position 103) is not read: channel 42, "Temp #3", is shown
  # but not sent, and stays 0 (see temp_3 below).
  - id: unread_101
    size: 1
  # Offset 102 (position 104): channel 43.
  - id: batt_volt_raw
    type: u1
  # Offsets 103 and 104 (positions 105 and 106): channels 44 and 45.
  - id: batt_charge_curr_raw
    type: u1
  - id: batt_drain_curr_raw
    type: u1
  # Offsets 105 and 106 (positions 107 and 108): channels 46 and 47, the
  # converters' temperatures, shown as read.
  - id: conv_8v4_temp
    type: u1
    -caption: "8V4 Conv Temp"
    -unit: "C"
    -decimals: 0
  - id: conv_3v3_5v_temp
    type: u1
    -caption: "3V3/5V Conv Temp"
    -unit: "C"
    -decimals: 0
  # Offsets 107 to 109 (positions 109 to 111): channels 48 to 50, the fuel
  # gauge's readings, shown as read.
  - id: fg_cell_voltage
    type: u1
    -caption: "FG Cell Voltage"
    -decimals: 0
  - id: fg_charge_state
    type: u1
    -caption: "FG Charge State"
    -decimals: 0
  - id: fg_charge_rate
    type: u1
    -caption: "FG Charge Rate"
    -decimals: 0

  # ---- Payload (INMS) ----
  # Offsets 110 and 111 (positions 112 and 113): channels 51 and 52, bus
  # voltages on the power system's rail scale.
  - id: inms_5v_bus_raw
    type: u1
  - id: inms_3v5_bus_raw
    type: u1
  # Offsets 112 and 113 (positions 114 and 115): channels 53 and 54.
  - id: inms_5v_curr_raw
    type: u1
  - id: inms_3v5_curr_raw
    type: u1
  # Offset 114 (position 116): channel 55.
  - id: inms_temp_raw
    type: u1

  # ---- Radio, once more ----
  # Offset 115 (position 117): channel 56, the second "Radio Temp", a
  # signed byte of whole degrees.
  - id: radio_temp_2
    type: s1
    -caption: "Radio Temp"
    -unit: "C"
    -decimals: 0

  # ---- Attitude control (ADCS) ----
  # Offset 116 (position 118): channel 57.
  - id: adcs_status
    type: u1
    -caption: "ADCS Status"
    -decimals: 0
  # Offset 117 (position 119): channel 58, signed; decoded and exported but
  # given no place in the window's grid.
  - id: adcs_errmask
    type: s4
    -caption: "ADCS errMask"
    -decimals: 0
  # Offsets 121 to 124 (positions 123 to 126).
  - id: unread_121
    size: 4
  # Offset 125 (position 127): channel 59, hundredths of a degree.
  - id: adcs_cpu_temp_raw
    type: u2
  # Offsets 127 to 178 (positions 129 to 180): channels 60 to 72, IEEE 754
  # single-precision numbers, each widened to a double as it is.
  # Position, velocity, attitude quaternion and body rates.
  - id: adcs_pos_x
    type: f4
    -caption: "ADCS Pos X"
    -decimals: 2
  - id: adcs_pos_y
    type: f4
    -caption: "ADCS Pos Y"
    -decimals: 2
  - id: adcs_pos_z
    type: f4
    -caption: "ADCS Pos Z"
    -decimals: 2
  - id: adcs_velo_x
    type: f4
    -caption: "ADCS Velo X"
    -decimals: 2
  - id: adcs_velo_y
    type: f4
    -caption: "ADCS Velo Y"
    -decimals: 2
  - id: adcs_velo_z
    type: f4
    -caption: "ADCS Velo Z"
    -decimals: 2
  # The first caption is written with "_", the other three with a blank.
  - id: adcs_att_b0
    type: f4
    -caption: "ADCS Att_B0"
    -decimals: 2
  - id: adcs_att_b1
    type: f4
    -caption: "ADCS Att B1"
    -decimals: 2
  - id: adcs_att_b2
    type: f4
    -caption: "ADCS Att B2"
    -decimals: 2
  - id: adcs_att_b3
    type: f4
    -caption: "ADCS Att B3"
    -decimals: 2
  - id: adcs_rolldot
    type: f4
    -caption: "ADCS Rolldot"
    -decimals: 2
  - id: adcs_pitchdot
    type: f4
    -caption: "ADCS Pitchdot"
    -decimals: 2
  - id: adcs_yawdot
    type: f4
    -caption: "ADCS Yawdot"
    -decimals: 2
  # Offsets 179 to 181 (positions 181 to 183): channels 73 to 75.
  - id: adcs_load_succ
    type: u1
    -caption: "ADCS load succ"
    -decimals: 0
  - id: adcs_load_fail
    type: u1
    -caption: "ADCS load fail"
    -decimals: 0
  - id: adcs_img_pkts
    type: u1
    -caption: "ADCS Img pkts"
    -decimals: 0

  # Offsets 182 to 185 (positions 184 to 187): the frame's last four bytes,
  # not read by the program. Reading them makes the seq cover the whole
  # frame.
  - id: unread_182
    size: 4

instances:
  # ---- The two channels shown but not sent ----
  # Always 0, as the program shows them: a whole number for "Err Counts",
  # a two-decimal number for "Temp #3".
  err_counts:
    value: 0
    -caption: "Err Counts"
    -decimals: 0
  temp_3:
    value: 0.0
    -caption: "Temp #3"
    -unit: "C"
    -decimals: 2

  # ---- Calibrations ----
  # Each written as the calibration sheet writes it. A reading times a
  # constant is one double product; "1000 * (a * x - b)" is evaluated as
  # written, the bracket first, never multiplied out.
  cdh_5v:
    value: cdh_5v_raw * 0.02589
    -caption: "CDH 5V"
    -unit: "V"
    -decimals: 2
  cdh_batt_volt:
    value: cdh_batt_volt_raw * 0.26011
    -caption: "CDH Batt Volt"
    -unit: "V"
    -decimals: 2
  # The converter rails and the payload's buses share one scale.
  eps_8v4_volt:
    value: eps_8v4_volt_raw * 0.064
    -caption: "EPS 8V4 Volt"
    -unit: "V"
    -decimals: 2
  eps_5v_volt:
    value: eps_5v_volt_raw * 0.064
    -caption: "EPS 5V Volt"
    -unit: "V"
    -decimals: 2
  eps_3v3_volt:
    value: eps_3v3_volt_raw * 0.064
    -caption: "EPS 3V3 Volt"
    -unit: "V"
    -decimals: 2
  # The power system's current sensors: the three rails and both panels.
  eps_8v4_curr:
    value: 1000 * (0.01625 * eps_8v4_curr_raw - 0.01764)
    -caption: "EPS 8V4 Curr"
    -unit: "mA"
    -decimals: 2
  eps_5v_curr:
    value: 1000 * (0.01625 * eps_5v_curr_raw - 0.01764)
    -caption: "EPS 5V Curr"
    -unit: "mA"
    -decimals: 2
  eps_3v3_curr:
    value: 1000 * (0.01625 * eps_3v3_curr_raw - 0.01764)
    -caption: "EPS 3V3 Curr"
    -unit: "mA"
    -decimals: 2
  pv1_volt:
    value: pv1_volt_raw * 0.128
    -caption: "PV1 Volt"
    -unit: "V"
    -decimals: 2
  pv2_volt:
    value: pv2_volt_raw * 0.128
    -caption: "PV2 Volt"
    -unit: "V"
    -decimals: 2
  pv1_curr:
    value: 1000 * (0.01625 * pv1_curr_raw - 0.01764)
    -caption: "PV1 Curr"
    -unit: "mA"
    -decimals: 2
  pv2_curr:
    value: 1000 * (0.01625 * pv2_curr_raw - 0.01764)
    -caption: "PV2 Curr"
    -unit: "mA"
    -decimals: 2
  # The battery thermistor's cubic, evaluated left to right with the square
  # and the cube of the reading as products (never a power function). The
  # sheet writes the last two constants as 2.3235e-05 and 3.3826e-09; they
  # are the same numbers written out.
  batt_temp_1:
    value: >-
      87.577443 - 0.0742229228 * batt_temp_1_raw
      + 0.000023235 * (batt_temp_1_raw * batt_temp_1_raw)
      - 0.0000000033826 * (batt_temp_1_raw * batt_temp_1_raw * batt_temp_1_raw)
    -caption: "Batt Temp #1"
    -unit: "C"
    -decimals: 2
  batt_temp_2:
    value: >-
      87.577443 - 0.0742229228 * batt_temp_2_raw
      + 0.000023235 * (batt_temp_2_raw * batt_temp_2_raw)
      - 0.0000000033826 * (batt_temp_2_raw * batt_temp_2_raw * batt_temp_2_raw)
    -caption: "Batt Temp #2"
    -unit: "C"
    -decimals: 2
  # The board temperature sensors' quadratic.
  temp_1:
    value: -239.5 + 0.2983 * temp_1_raw + 0.01392 * (temp_1_raw * temp_1_raw)
    -caption: "Temp #1"
    -unit: "C"
    -decimals: 2
  temp_2:
    value: -239.5 + 0.2983 * temp_2_raw + 0.01392 * (temp_2_raw * temp_2_raw)
    -caption: "Temp #2"
    -unit: "C"
    -decimals: 2
  batt_volt:
    value: batt_volt_raw * 0.062745098
    -caption: "Batt Volt"
    -unit: "V"
    -decimals: 2
  batt_charge_curr:
    value: 1000 * (0.06 * batt_charge_curr_raw - 0.18)
    -caption: "Batt Charge Curr"
    -unit: "mA"
    -decimals: 2
  batt_drain_curr:
    value: 1000 * (0.06 * batt_drain_curr_raw - 0.18)
    -caption: "Batt Drain Curr"
    -unit: "mA"
    -decimals: 2
  inms_5v_bus:
    value: inms_5v_bus_raw * 0.064
    -caption: "INMS 5V Bus"
    -unit: "V"
    -decimals: 2
  inms_3v5_bus:
    value: inms_3v5_bus_raw * 0.064
    -caption: "INMS 3V5 Bus"
    -unit: "V"
    -decimals: 2
  inms_5v_curr:
    value: 1000 * (0.0085 * inms_5v_curr_raw - 0.0073)
    -caption: "INMS 5V Curr"
    -unit: "mA"
    -decimals: 2
  inms_3v5_curr:
    value: 1000 * (0.0085 * inms_3v5_curr_raw - 0.0073)
    -caption: "INMS 3V5 Curr"
    -unit: "mA"
    -decimals: 2
  inms_temp:
    value: 1.844099 * inms_temp_raw - 273.15
    -caption: "INMS Temp"
    -unit: "C"
    -decimals: 2
  # The attitude computer sends hundredths of a degree; the window shows the
  # value as a whole number.
  adcs_cpu_temp:
    value: adcs_cpu_temp_raw * 0.01
    -caption: "ADCS CPU Temp"
    -unit: "C"
    -decimals: 0
