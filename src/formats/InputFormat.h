// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace orvanta {

// The kinds of input the decoder reads frames from; InputFormats holds
// what each is called, how it is told and how it is read.
enum class InputFormat { Auto, Kiss, SatnogsCsv, Hex, SatnogsJson };

// What a frame list is made of, and so what its bad places are called.
enum class ListPlace { Line, Item };

}  // namespace orvanta
