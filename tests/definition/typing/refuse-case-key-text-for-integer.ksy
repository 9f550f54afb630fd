# A text case key for an integer switch-on.
# refused at: seq[1].type.cases."ab"
meta:
  id: text_key
  endian: le
  encoding: ASCII
seq:
  - id: kind
    type: u1
  - id: body
    type:
      switch-on: kind
      cases:
        '"ab"': u2
