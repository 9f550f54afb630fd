// SPDX-License-Identifier: GPL-3.0-or-later
// "conf.ini" over arbitrary bytes. Properties: reading never fails, reading
// twice gives the same result, and a file without "=" changes nothing.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "settings/ConfigurationReader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    using orvanta::Configuration;
    namespace ConfigurationReader = orvanta::ConfigurationReader;
    Configuration once;
    once.ImageFolder = "/default/";
    ConfigurationReader::Apply(text, once);
    Configuration twice = once;
    ConfigurationReader::Apply(text, twice);
    if (once.ImageFolder != twice.ImageFolder || once.ScreenshotShown != twice.ScreenshotShown) {
        std::abort();
    }
    if (text.find('=') == std::string::npos &&
        (once.ImageFolder != "/default/" || !once.ScreenshotShown)) {
        std::abort();
    }
    return 0;
}
