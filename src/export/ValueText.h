// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>

#include "model/DisplayRule.h"

namespace orvanta {

// The texts a value is shown and exported as. Each takes the decimal
// separator of the user's number settings. A NaN is "NaN" and infinities
// are "Inf" and "-Inf" in every form.
class ValueText {
  public:
    // Rounded half to even, plain digits, ASCII "-".
    static std::string Integer(double value);
    // Picture "0.00": rounded half away from zero on the value's
    // 15-significant-digit decimal form, as the original number formatting did.
    static std::string TwoDecimals(double value, std::string_view decimalSeparator);
    // "OFF" for 0, "ON" for 1, otherwise the integer text.
    static std::string OnOff(double value);
    static std::string Display(double value, DisplayRule rule, std::string_view decimalSeparator);

    // What C's "%.15g" prints, with the given separator (chart values, CSV).
    static std::string General(double value, std::string_view decimalSeparator);
    static void AppendGeneral(std::string& out, double value, std::string_view decimalSeparator);
    // The general form with "." at `out`, at most 31 characters; returns its end.
    static char* WriteGeneral(char* out, double value);

    // The special texts, or nullptr for a finite value.
    static const char* NonFiniteText(double value);
};

}  // namespace orvanta
