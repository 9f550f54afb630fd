// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace orvanta::cli {

// A program started with standard input, output or error closed would hand
// that number to the first file or socket it opens, and then write its
// messages or output into it. Opening each closed one on /dev/null first
// keeps them where a caller expects them.
namespace StandardDescriptors {

// Call before anything else is opened.
void OpenClosedOnDevNull();

}  // namespace StandardDescriptors

}  // namespace orvanta::cli
