// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

#include "cli/input/FileInput.h"
#include "formats/FrameListReader.h"
#include "formats/InputFormat.h"
#include "kiss/BeaconSink.h"

namespace orvanta::cli {

// Picks each input's format, as asked for or, for auto, as its content
// shows, and reads the station frame lists; KISS logs go their own way.
class InputFileReader {
  public:
    // `rule`, when given, tells the lists' beacons (a satellite's definition).
    InputFileReader(BeaconSink& sink, InputFormat format, BeaconRule* rule = nullptr)
        : lists_(sink, rule), format_(format) {}

    InputFormat FormatOf(const std::string& path);
    // "satnogs-csv (detected from the content), " in front of a reading
    // report, or "kiss (standard for streams), " when FormatOf looked at
    // no content.
    std::string Note(InputFormat format) const;

    // The reading report's text, the format first; throws ReadError. The
    // list is read block by block as it comes, whatever file it is, and
    // `afterBlock` hears of each block; an interrupt ends the reading.
    std::string ReadList(const std::string& path, InputFormat format,
                         const FileInput::AfterBlock& afterBlock);
    // A frame list read from standard input in the same way; UTF-16 text
    // is one bad line there.
    std::string ReadStandardInput(InputFormat format, const FileInput::AfterBlock& afterBlock);

  private:
    FrameListReader lists_;
    InputFormat format_;
    bool streamed_ = false;  // the file FormatOf saw last is not looked at ahead
};

}  // namespace orvanta::cli
