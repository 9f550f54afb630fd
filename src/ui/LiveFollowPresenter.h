// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QString>
#include <QTimer>
#include <cstdint>

#include "app/LiveBeacons.h"
#include "app/LiveSession.h"
#include "app/TncAddress.h"
#include "app/TncChoiceStore.h"
#include "app/TncChooser.h"
#include "ui/DialogTncChooser.h"

class QAction;
class QLineEdit;
class QScrollBar;
class QWidget;

namespace orvanta::ui {

class LiveFollowView;

// A window's side of a live pass, the same for the built-in beacon and a
// satellite defined by data: where to connect, what the navigator follows
// as beacons arrive, and the connection's state in the status line.
class LiveFollowPresenter : public QObject {
    Q_OBJECT

  public:
    // The widgets the pass drives; they outlive the presenter.
    struct Widgets {
        QScrollBar* Navigator = nullptr;
        QLineEdit* Status = nullptr;
        QAction* Disconnect = nullptr;
    };

    // `configFolder` keeps the last TNC chosen, `recordFolder` the pass's
    // recordings; the connect dialog opens over `dialogParent`.
    LiveFollowPresenter(app::LiveBeacons& beacons, LiveFollowView& view, Widgets widgets,
                        const QString& configFolder, const QString& recordFolder,
                        QWidget* dialogParent);

    // "Connect to TNC…" asks where, ConnectTo() goes there directly,
    // Disconnect() ends the pass.
    void ConnectToTnc();
    void ConnectTo(const app::TncAddress& address);
    void Disconnect();
    app::LiveSession& Session() { return live_; }
    const app::LiveSession& Session() const { return live_; }
    // Tests answer the connect dialog themselves.
    void SetTncChooser(app::TncChooser& chooser) { tncChooser_ = &chooser; }

    // The navigator shows beacon `position` of `count`: on the newest, the
    // view follows the pass again.
    void OnNavigatorShown(int position, int count);

  private:
    void OnBegan();
    void OnBeacons(int added, int scrolledOut);
    void RefreshView();
    void ShowStatus();

    app::LiveBeacons& beacons_;
    LiveFollowView& view_;
    Widgets widgets_;
    DialogTncChooser dialogTncChooser_;
    app::TncChooser* tncChooser_ = &dialogTncChooser_;
    app::TncChoiceStore tncChoices_;
    app::LiveSession live_;
    QTimer refresh_;  // at most one view refresh per frame time
    QElapsedTimer lastRefresh_;
    bool followNewest_ = true;
    std::int64_t unseen_ = 0;  // beacons after the one on screen
    QString composed_;         // what the live status last put in the status line
    QString message_;          // what else was said there meanwhile
};

}  // namespace orvanta::ui
