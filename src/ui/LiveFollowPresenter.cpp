// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/LiveFollowPresenter.h"

#include <QAction>
#include <QLineEdit>
#include <QScrollBar>
#include <QSignalBlocker>
#include <algorithm>

#include "app/LiveStatus.h"
#include "ui/LiveFollowView.h"

namespace orvanta::ui {

namespace {

// A new beacon shows at once, but a flood of them repaints at most this often.
constexpr int kRefreshMilliseconds = 40;

}  // namespace

LiveFollowPresenter::LiveFollowPresenter(app::LiveBeacons& beacons, LiveFollowView& view,
                                         Widgets widgets, const QString& configFolder,
                                         const QString& recordFolder, QWidget* dialogParent)
    : beacons_(beacons),
      view_(view),
      widgets_(widgets),
      tncChoices_(configFolder),
      live_(beacons, recordFolder) {
    dialogTncChooser_.SetParent(dialogParent);
    refresh_.setSingleShot(true);
    connect(&refresh_, &QTimer::timeout, this, &LiveFollowPresenter::RefreshView);
    connect(&live_, &app::LiveSession::BeaconsArrived, this, &LiveFollowPresenter::OnBeacons);
    connect(&live_, &app::LiveSession::StatusChanged, this, &LiveFollowPresenter::ShowStatus);
    connect(&live_, &app::LiveSession::Began, this, &LiveFollowPresenter::OnBegan);
}

void LiveFollowPresenter::ConnectToTnc() {
    if (const auto chosen = tncChooser_->Choose(tncChoices_.Load())) {
        tncChoices_.Save(*chosen);
        ConnectTo(*chosen);
    }
}

// Like an open, a live session replaces what is shown, but only once the
// TNC answers (OnBegan): until then the log on screen stays and the status
// line tells how the attempts go. The files of an open in progress are not
// read further.
void LiveFollowPresenter::ConnectTo(const app::TncAddress& address) {
    view_.StopOpen();
    composed_ = widgets_.Status->text();
    message_ =
        view_.TakeStartNotes();  // kept after the connection's state until something else is said
    live_.Start(address);
    widgets_.Disconnect->setEnabled(true);
    ShowStatus();
}

// Connected: the pass starts from an empty table and grid.
void LiveFollowPresenter::OnBegan() {
    unseen_ = 0;
    followNewest_ = true;
    view_.ShowNewPass();
}

// A pass that never connected leaves the window as it was.
void LiveFollowPresenter::Disconnect() {
    const bool begun = live_.Begun();
    live_.Stop();
    widgets_.Disconnect->setEnabled(false);
    if (begun) {
        RefreshView();
    }
}

void LiveFollowPresenter::OnNavigatorShown(int position, int count) {
    if (!live_.Begun()) {
        return;
    }
    followNewest_ = position == count;
    if (followNewest_ && unseen_ > 0) {
        unseen_ = 0;
        ShowStatus();
    }
}

// While the navigator is on the newest beacon it follows each new one; when
// the operator has stepped back, the same beacon stays on screen even as
// older ones scroll out, and the status line counts what came since.
void LiveFollowPresenter::OnBeacons(int added, int scrolledOut) {
    view_.ShiftChartRows(scrolledOut);
    if (followNewest_) {
        unseen_ = 0;
    } else {
        unseen_ += added;
        QScrollBar* navigator = widgets_.Navigator;
        const QSignalBlocker quiet(navigator);
        navigator->setValue(std::max(1, navigator->value() - scrolledOut));
    }
    if (!refresh_.isActive()) {
        const qint64 since = lastRefresh_.isValid() ? lastRefresh_.elapsed() : -1;
        const bool recent = since >= 0 && since < kRefreshMilliseconds;
        refresh_.start(recent ? kRefreshMilliseconds - static_cast<int>(since) : 0);
    }
}

void LiveFollowPresenter::RefreshView() {
    lastRefresh_.start();
    const int count = beacons_.Held();
    if (followNewest_ && count > 0) {
        const QSignalBlocker quiet(widgets_.Navigator);
        widgets_.Navigator->setRange(1, count);
        widgets_.Navigator->setValue(count);
    }
    view_.RefreshNavigator();
    view_.RedrawChart();
    ShowStatus();
}

// The connection state stays in front; what an export or an open said
// meanwhile follows it.
void LiveFollowPresenter::ShowStatus() {
    QLineEdit* status = widgets_.Status;
    if (status->text() != composed_) {
        message_ = status->text();
    }
    app::LiveStatus state = live_.Status();
    state.Unseen = unseen_;
    composed_ = state.Text();
    if (!message_.isEmpty()) {
        composed_ += QStringLiteral(" · ") + message_;
    }
    status->setText(composed_);
    widgets_.Disconnect->setEnabled(live_.Active());
}

}  // namespace orvanta::ui
