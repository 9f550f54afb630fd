# Switches on integers, texts and booleans with keys of their type.
meta:
  id: switch_ok
  endian: le
  encoding: ASCII
seq:
  - id: kind
    type: u1
  - id: tag
    type: str
    size: 2
  - id: flag
    type: b1
  - id: by_kind
    type:
      switch-on: kind
      cases:
        1: u1
        -1: u2
        _: u4
  - id: by_tag
    type:
      switch-on: tag
      cases:
        '"ab"': u1
  - id: by_flag
    type:
      switch-on: flag
      cases:
        true: u1
        false: u2
