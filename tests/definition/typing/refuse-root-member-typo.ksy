# _root has no such attribute.
# refused at: instances.v.value
meta:
  id: root_typo
  endian: le
  encoding: ASCII
seq:
  - id: count
    type: u1
instances:
  v:
    value: _root.cuont
