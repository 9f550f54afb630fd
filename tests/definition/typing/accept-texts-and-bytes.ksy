# Texts joined and compared, bytes compared, indexed and decoded.
meta:
  id: texts_ok
  endian: le
  encoding: ASCII
seq:
  - id: name
    type: str
    size: 3
  - id: raw
    size: 2
  - id: tail
    type: strz
instances:
  joined:
    value: name + "-" + tail
  ordered:
    value: name < tail and raw >= [1, 2]
  magic:
    value: raw == [0xca, 0xfe]
  first_byte:
    value: raw[0] + raw.first + raw.last + raw.min + raw.max + raw.size + raw.length
  decoded:
    value: raw.to_s('ASCII').length
  cut:
    value: name.reverse + name.substring(0, 1)
  number:
    value: name.to_i + tail.to_i(16) + name.to_i()
  either:
    value: 'name == "abc" ? raw : [1, 2]'
