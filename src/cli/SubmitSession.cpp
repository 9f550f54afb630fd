// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/SubmitSession.h"

#include "net/FormEncoding.h"

namespace orvanta::cli {

// Members are built in declaration order: http_, then spool_, then submitter_. Both the spool_
// reference and the http_ used by the lambda therefore exist before the submitter is built. A dry
// run opens the spool read-only.
SubmitSession::SubmitSession(FrameSubmitter::Target target, const std::filesystem::path& dataFolder,
                             std::ostream* dryRun, std::ostream& err)
    : spool_(dataFolder, dryRun != nullptr),
      submitter_(
          std::move(target), spool_,
          [this](const std::string& url, const std::string& body) {
              // Captures this, so the poster is valid only while the session lives.
              return http_.Post(url, body, FormEncoding::ContentType);
          },
          dryRun, err) {}

}  // namespace orvanta::cli
