# A mistyped member in size.
# refused at: seq[1].size
meta:
  id: typo_size
  endian: le
  encoding: ASCII
seq:
  - id: header
    type: header
  - id: body
    size: header.cal

types:
  header:
    seq:
      - id: call
        type: u1
