// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/submit/SubmitSession.h"

#include "net/FormEncoding.h"

namespace orvanta::cli {

// The worker and the client stop together, a moment after the run is told.
SubmitSession::SubmitSession(FrameSubmitter::Target target, const std::filesystem::path& dataFolder,
                             std::ostream* dryRun, std::ostream& err, SubmitWorker::Stop stop)
    : stopped_(StopGrace::Of(std::move(stop))),
      http_(HttpClient::Timeouts{}, stopped_),
      spool_(dataFolder, dryRun != nullptr),
      worker_(
          std::move(target), spool_,
          [this](const std::string& url, const std::string& body) {
              return http_.Post(url, body, FormEncoding::ContentType);
          },
          dryRun, err, stopped_) {}

}  // namespace orvanta::cli
