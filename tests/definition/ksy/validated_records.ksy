# SPDX-License-Identifier: GPL-3.0-or-later
# Records whose readings the definition checks with `valid`: a version from
# a list, a level within bounds that depend on the version, a fixed marker
# byte and an even count. A frame that breaks any of them is not one of
# this satellite's.
meta:
  id: validated_records
  title: Validated records
  endian: be
doc: |
  :field version: version
  :field level: level
  :field marker: marker
  :field count: count
  :field scaled: scaled
seq:
  - id: version
    type: u1
    valid:
      any-of: [1, 2, 4]
  - id: level
    type: u2
    valid:
      min: 10
      max: version * 1000
  - id: marker
    size: 1
    valid: '[0x55]'
  - id: count
    type: u1
    valid:
      expr: _ % 2 == 0
instances:
  scaled:
    value: level * version / 4.0
