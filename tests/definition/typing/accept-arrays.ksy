# Arrays indexed and summarised; an item's members after an index.
meta:
  id: arrays_ok
  endian: le
  encoding: ASCII
seq:
  - id: cells
    type: u2
    repeat: expr
    repeat-expr: 3
  - id: headers
    type: header
    repeat: expr
    repeat-expr: 2
instances:
  spread:
    value: cells.max - cells.min + cells.first + cells.last + cells[1] + cells.size
  call:
    value: headers[0].call + headers.first.call + headers.last.call
  text:
    value: cells.first.to_s
  all:
    value: 'cells.size > 2 ? cells : cells'

types:
  header:
    seq:
      - id: call
        type: u1
