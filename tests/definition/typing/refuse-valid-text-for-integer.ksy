# A text as the valid value of an integer.
# refused at: seq[1].valid
meta:
  id: valid_text
  endian: le
  encoding: ASCII
seq:
  - id: name
    type: str
    size: 2
  - id: count
    type: u1
    valid: name
