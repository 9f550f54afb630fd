# _io, _root and _parent, and a type's own _io and _parent.
meta:
  id: streams_ok
  endian: le
  encoding: ASCII
seq:
  - id: count
    type: u1
  - id: header
    type: header
instances:
  left:
    value: '_io.size - _io.pos + (_io.eof ? 1 : 0) + _root.count'
  inner_pos:
    value: header._io.pos + header._parent.count + header.back
  again:
    io: header._io
    pos: 0
    type: u1
types:
  header:
    seq:
      - id: call
        type: u1
    instances:
      back:
        value: _parent.count + _root.header.call
