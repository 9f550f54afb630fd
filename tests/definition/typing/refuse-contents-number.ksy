# contents: 65 is a number, neither a text nor a list of bytes.
# refused at: seq[0].contents
meta:
  id: contents_number
  endian: le
  encoding: ASCII
seq:
  - id: magic
    contents: 65
