# Casts to integers and to types.
meta:
  id: casts_ok
  endian: le
  encoding: ASCII
seq:
  - id: a
    type: u1
  - id: h
    type: header
instances:
  wide:
    value: a.as<u4> + 1
  call:
    value: h.as<header>.call

types:
  header:
    seq:
      - id: call
        type: u1
