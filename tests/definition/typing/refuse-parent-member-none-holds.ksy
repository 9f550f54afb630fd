# _parent may be either holder, and neither has the member.
# refused at: types.inner.instances.v.value
meta:
  id: parent_none
  endian: le
  encoding: ASCII
seq:
  - id: a
    type: left
  - id: b
    type: right
types:
  left:
    seq:
      - id: x
        type: u1
      - id: in
        type: inner
  right:
    seq:
      - id: y
        type: u1
      - id: in
        type: inner
  inner:
    seq:
      - id: z
        type: u1
    instances:
      v:
        value: _parent.w
