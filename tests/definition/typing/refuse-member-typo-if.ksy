# A mistyped member in an if.
# refused at: seq[1].if
meta:
  id: typo_if
  endian: le
  encoding: ASCII
seq:
  - id: header
    type: header
  - id: body
    size: 2
    if: header.cal == 1

types:
  header:
    seq:
      - id: call
        type: u1
