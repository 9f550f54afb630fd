# Enums compared with their own values, switched on with enum keys.
meta:
  id: enum_ok
  endian: le
  encoding: ASCII
seq:
  - id: mode
    type: u1
    enum: mode
  - id: body
    type:
      switch-on: mode
      cases:
        mode::safe: u1
        mode::nominal: u2
instances:
  safe:
    value: mode == mode::safe
  code:
    value: mode.to_i + 1
  chosen:
    value: 'mode == mode::safe ? mode::nominal : mode'
  as_enum:
    value: code - 1
    enum: mode
  same:
    value: as_enum != mode::safe
enums:
  mode:
    1: safe
    2: nominal
