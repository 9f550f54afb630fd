// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <filesystem>
#include <ostream>

#include "cli/submit/SpoolFile.h"
#include "cli/submit/SubmitWorker.h"
#include "net/HttpClient.h"
#include "net/StopGrace.h"

namespace orvanta::cli {

// What a run that forwards its beacons to a frame database holds for its
// length: the HTTP client, the spool (locked, unless a dry run only reads
// it) and the worker that submits between them. Needs a CurlLibrary alive.
class SubmitSession {
  public:
    // `dryRun`, when set, receives the requests instead of the database.
    // `stop` tells when the run was told to end (Ctrl-C); what is on its
    // way gets StopGrace to arrive. Throws FileError
    // when the spool cannot be read or is in use.
    SubmitSession(FrameSubmitter::Target target, const std::filesystem::path& dataFolder,
                  std::ostream* dryRun, std::ostream& err, SubmitWorker::Stop stop);

    SubmitWorker& Worker() { return worker_; }

  private:
    SubmitWorker::Stop stopped_;
    HttpClient http_;
    SpoolFile spool_;
    SubmitWorker worker_;  // last: its thread uses the others
};

}  // namespace orvanta::cli
