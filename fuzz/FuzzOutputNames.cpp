// SPDX-License-Identifier: GPL-3.0-or-later
// Output names over arbitrary paths. Properties: the folders are kept, the
// extension is the export's, and a picture's name is a plain ".bmp" name in
// the image folder.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "export/OutputNames.h"

namespace {

void Check(bool ok) {
    if (!ok) {
        std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string input(reinterpret_cast<const char*>(data), size);
    namespace OutputNames = orvanta::OutputNames;
    const std::size_t slash = input.rfind('/');
    const std::string folder = slash == std::string::npos ? "" : input.substr(0, slash + 1);

    const std::string replaced = OutputNames::ReplaceExtension(input, ".tlm");
    Check(replaced.ends_with(".tlm") && replaced.starts_with(folder));
    Check(OutputNames::ReportPath(input) == replaced);
    const std::string picture = OutputNames::PictureName(input);
    Check(picture.ends_with(".bmp") && picture.find('/') == std::string::npos);
    Check(OutputNames::PicturePath("/shots/", input) == "/shots/" + picture);
    return 0;
}
