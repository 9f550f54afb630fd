// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <filesystem>
#include <ostream>

#include "cli/FrameSubmitter.h"
#include "cli/SpoolFile.h"
#include "net/HttpClient.h"

namespace orvanta::cli {

// What a run that forwards its beacons to a frame database holds for its
// length: the HTTP client, the spool (locked, unless a dry run only reads
// it) and the submitter between them. Needs a CurlLibrary alive.
class SubmitSession {
  public:
    // `dryRun`, when set, receives the requests instead of the database.
    // Throws FileError when the spool cannot be read or is in use.
    SubmitSession(FrameSubmitter::Target target, const std::filesystem::path& dataFolder,
                  std::ostream* dryRun, std::ostream& err);

    FrameSubmitter& Submitter() { return submitter_; }

  private:
    HttpClient http_;
    SpoolFile spool_;
    FrameSubmitter submitter_;
};

}  // namespace orvanta::cli
