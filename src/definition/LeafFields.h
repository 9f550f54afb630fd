// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>

#include "definition/Definition.h"
#include "definition/ExpressionBinder.h"

namespace orvanta::definition {

// A definition whose doc has no `:field` line, as most written outside the
// station network are, still shows what it reads: every value becomes a
// channel named by its path (`header.src_call`, `cells[2].volts`), in the
// definition's order, its caption, unit and decimals those of its attribute.
//
// - Attributes of a user type are expanded in its place; each case type of
//   a switch too (its values present in frames of that case), a path that
//   two cases share being one channel. A switch that may read a value
//   itself (a case of a plain type, or bytes when no case is taken) is a
//   channel too. Value instances are channels; their kind is known per frame.
// - Magic `contents` and attributes without an id are left out.
// - A list of a literal count gives each item; one whose count varies by
//   frame gives its first kVaryingListItems items, so that every beacon of a
//   run has the same channels (CSV header, JSON keys).
// - A type within itself is not expanded again. At most kMaxLeafFields
//   channels are made, each path at most kMaxLeafPath characters, and the
//   walk stops after kMaxLeafVisits attributes and items, so a definition of
//   nested lists or long names cannot make millions or take long; a note
//   says what is left out.
inline constexpr long kVaryingListItems = 16;
inline constexpr std::size_t kMaxLeafFields = 1024;
inline constexpr std::size_t kMaxLeafPath = 256;
inline constexpr long kMaxLeafVisits = 1L << 18;

void AddLeafFields(ExpressionBinder& binder, Definition& definition);

}  // namespace orvanta::definition
