// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <vector>

#include "definition/Definition.h"
#include "definition/FieldValue.h"

namespace orvanta {

// The one type each field of a satellite definition has in the database.
// The database refuses a point whose field has another type than the
// field's earlier points (5i after 2.5, 18446744073709551615u after 5i), so
// a field keeps one type for the whole run, taken from what the definition
// reads:
// - integers of every width are written as signed integers ("5i"), which
//   every server takes (a 1.x server refuses "u"); an unsigned 64-bit value
//   of 2^63 or more has no such text and is left out of its line, as a NaN
//   is;
// - floats as floats, b1 as booleans, texts and bytes as strings;
// - a switch whose cases read numbers of both kinds as floats, and one
//   whose cases read anything else besides as strings;
// - a value instance, whose type only its values tell, takes the type of
//   the first value the run writes (Open until then).
enum class InfluxFieldType : std::uint8_t { Open, Integer, Float, Boolean, String };

namespace InfluxFieldTypes {

// Each channel's type as the definition fixes it, in channel order.
std::vector<InfluxFieldType> Of(const definition::Definition& satellite);

// The type an Open field takes from its first value.
InfluxFieldType OfValue(const definition::FieldValue& value);

}  // namespace InfluxFieldTypes

}  // namespace orvanta
