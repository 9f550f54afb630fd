// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/MiddleElision.h"

namespace orvanta::ui {

namespace {

// The first (n + 1) / 2 and last n / 2 characters of `text` around the ellipsis.
QString Kept(const QString& text, qsizetype n) {
    QString head = text.left((n + 1) / 2);
    QString tail = text.right(n / 2);
    if (!head.isEmpty() && head.back().isHighSurrogate()) {
        head.chop(1);
    }
    if (!tail.isEmpty() && tail.front().isLowSurrogate()) {
        tail.remove(0, 1);
    }
    return head + MiddleElision::Ellipsis + tail;
}

}  // namespace

QString MiddleElision::Fit(const QString& text, int width,
                           const std::function<int(const QString&)>& measure) {
    if (measure(text) <= width) {
        return text;
    }
    // The more characters kept, the wider: the most that fit are found by halving.
    qsizetype fits = 0;
    qsizetype tooMany = text.size();
    while (tooMany - fits > 1) {
        const qsizetype middle = (fits + tooMany) / 2;
        if (measure(Kept(text, middle)) <= width) {
            fits = middle;
        } else {
            tooMany = middle;
        }
    }
    return Kept(text, fits);
}

}  // namespace orvanta::ui
