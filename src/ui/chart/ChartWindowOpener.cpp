// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/chart/ChartWindowOpener.h"

#include <QAction>
#include <utility>

#include "ui/DialogChartFileChooser.h"
#include "ui/chart/ChannelChart.h"
#include "ui/chart/ChartWindow.h"

namespace orvanta::ui {

// Parented to the owner window, so Qt deletes the opener with it; the menu entry and the title's
// double-click both end in Open().
ChartWindowOpener::ChartWindowOpener(Parts parts) : QObject(parts.Owner), parts_(std::move(parts)) {
    connect(parts_.MenuEntry, &QAction::triggered, this, &ChartWindowOpener::Open);
    ChartWindow::OpenOnDoubleClick(*parts_.Title, [this] { Open(); });
}

void ChartWindowOpener::Open() {
    // window_ is a QPointer and the window deletes itself on close, so after a close it reads null
    // and the next Open() builds a fresh window.
    if (window_ == nullptr) {
        window_ = new ChartWindow(*parts_.Chart, parts_.TitleText, parts_.Owner);
        connect(window_, &ChartWindow::SaveAsked, this, &ChartWindowOpener::SaveOwnChart);
    }
    window_->ShowInFront();
}

// The save dialog stands over the chart's window, which stays in front.
void ChartWindowOpener::SaveOwnChart() {
    // While Save runs, Picture() encodes the window's chart; resetting pictured_ afterwards sends
    // later saves back to the owner's chart.
    pictured_ = &window_->Chart();
    parts_.Dialog->SetParent(window_);
    parts_.Save();
    parts_.Dialog->SetParent(parts_.Owner);
    pictured_ = nullptr;
}

// Outside SaveOwnChart this is the owner window's own chart.
QByteArray ChartWindowOpener::Picture(app::ChartPictureFormat format) const {
    return (pictured_ != nullptr ? pictured_ : parts_.Chart)->Picture(format, parts_.TitleText());
}

}  // namespace orvanta::ui
