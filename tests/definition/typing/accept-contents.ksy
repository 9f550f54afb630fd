# contents as a text, a quoted number and a list.
meta:
  id: contents_ok
  endian: le
  encoding: ASCII
seq:
  - id: word
    contents: ok
  - id: quoted
    contents: '65'
  - id: list
    contents: [0x41, "B", 67]
