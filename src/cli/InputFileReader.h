// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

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

    // The reading report's text, the format first; throws ReadError.
    std::string ReadList(const std::string& path, InputFormat format);
    // A frame list read from all of `text` (standard input read to its end).
    std::string ReadText(std::string_view text, InputFormat format);

  private:
    FrameListReader lists_;
    InputFormat format_;
    bool streamed_ = false;  // the file FormatOf saw last is not looked at ahead
};

}  // namespace orvanta::cli
