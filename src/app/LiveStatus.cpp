// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/LiveStatus.h"

#include <QStringList>

namespace orvanta::app {

namespace {

QString Count(std::int64_t n, const char* one, const char* many) {
    return QString::number(n) + QLatin1Char(' ') + QLatin1String(n == 1 ? one : many);
}

}  // namespace

QString LiveStatus::Text() const {
    QStringList parts{QString::fromStdString(Connection.StatusText())};
    // The operator finds the pass again by the recording's name; one that
    // could not be written is named by its problem instead.
    if (!Recording.isEmpty() && RecordingProblem.isEmpty()) {
        const bool open = Connection.What != LiveState::Kind::Disconnected;
        parts << (open ? QStringLiteral("recording to ") : QStringLiteral("recorded in ")) +
                     Recording;
    }
    if (Unseen > 0) {
        parts << Count(Unseen, "new beacon", "new beacons");
    }
    if (ScrolledOut > 0) {
        parts << Count(ScrolledOut, "older beacon scrolled out (in the recording)",
                       "older beacons scrolled out (in the recording)");
    }
    if (!RecordingProblem.isEmpty()) {
        parts << QStringLiteral("not recording: ") + RecordingProblem;
    }
    return parts.join(QStringLiteral(" · "));
}

}  // namespace orvanta::app
