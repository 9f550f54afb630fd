# ?: of one type, of two types, of booleans.
meta:
  id: ternary_ok
  endian: le
  encoding: ASCII
seq:
  - id: a
    type: u1
  - id: h
    type: header
  - id: flag
    type: b1
instances:
  one:
    value: 'a == 1 ? h : _root.h'
  two:
    value: 'a == 1 ? h : _root'
  yes:
    value: 'a == 1 ? flag : true'

types:
  header:
    seq:
      - id: call
        type: u1
