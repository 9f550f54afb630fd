// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>

#include "model/DisplayRule.h"

namespace orvanta {

// The texts a value is shown and exported as. Each takes the decimal
// separator of the user's number settings. A NaN is "NaN" and infinities
// are "Inf" and "-Inf" in every form.
namespace ValueText {

// Rounded half to even, plain digits, ASCII "-".
std::string Integer(double value);
// Picture "0.00": rounded half away from zero on the value's
// 15-significant-digit decimal form, as the original number formatting did.
std::string TwoDecimals(double value, std::string_view decimalSeparator);
// "OFF" for 0, "ON" for 1, otherwise the integer text.
std::string OnOff(double value);
std::string Display(double value, DisplayRule rule, std::string_view decimalSeparator);

// What C's "%.15g" prints, with the given separator (chart values, CSV).
std::string General(double value, std::string_view decimalSeparator);
void AppendGeneral(std::string& out, double value, std::string_view decimalSeparator);
// The general form with "." at `out`, which needs room for 31 characters:
// any of them may be written, the text's end is returned.
char* WriteGeneral(char* out, double value);

// The special texts, or nullptr for a finite value.
const char* NonFiniteText(double value);

}  // namespace ValueText

}  // namespace orvanta
