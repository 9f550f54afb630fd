# A value naming a member its type does not have.
# refused at: instances.v.value
meta:
  id: typo_value
  endian: le
  encoding: ASCII
seq:
  - id: header
    type: header
instances:
  v:
    value: header.cal

types:
  header:
    seq:
      - id: call
        type: u1
