// SPDX-License-Identifier: GPL-3.0-or-later
// The window's speed with 1000 beacons, measured in-process: medians of
// repeated runs, set against one display frame (16 ms).
#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QScrollBar>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

#include "WindowFakes.h"
#include "WindowSampleLog.h"
#include "WindowTiming.h"
#include "app/DecoderSession.h"
#include "ui/MainWindow.h"

using namespace orvanta;

namespace {

using bench::MedianMs;

// Prints one aligned result line; a median equal to its aim still counts as met.
void Report(const char* what, double ms, double aim) {
    std::printf("  %-34s %8.2f ms  (aim <= %.1f ms) %s\n", what, ms, aim,
                ms <= aim ? "met" : "MISSED");
}

}  // namespace

int main(int argc, char** argv) {
    // Falls back to the offscreen platform so the bench runs without a display, but keeps any
    // platform the caller already chose.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication application(argc, argv);
    QTemporaryDir dir;
    const QString log = bench::WriteSampleLog(dir, 1000);

    test::ScriptedChooser chooser;  // no answers: every dialog is cancelled
    test::RecordingMessages messages;
    app::DecoderSession session;
    // Each of the 15 runs builds, shows and destroys a whole window on the same session, so
    // start-up includes the first paint.
    const double startUp = MedianMs(15, [&](int) {
        ui::MainWindow window(session, chooser, messages);
        window.show();
        QCoreApplication::processEvents();
    });

    // Kept alive for every measurement that follows, so the later medians time changes to one open
    // window.
    ui::MainWindow window(session, chooser, messages);
    window.show();
    // Each run reopens the same log, so all 15 runs read 1000 beacons.
    const double open = MedianMs(15, [&](int) { window.Opener().Open({log}); });
    // Cycles through channels 24 to 63, so consecutive runs always switch to a different channel;
    // run 45, for example, selects 24 + 5 = 29.
    const double channel = MedianMs(51, [&](int i) { window.SelectChannel(24 + i % 40); });
    auto* bars = window.findChild<QCheckBox*>(QStringLiteral("Check1"));
    // Each run draws the line, then the bars again.
    const double barsLine = MedianMs(51,
                                     [&](int) {
                                         // The events between the clicks paint the line before the
                                         // bars come back. Without them only the final state would
                                         // be drawn, and the half taken below would not be one
                                         // switch.
                                         bars->click();
                                         QCoreApplication::processEvents();
                                         bars->click();
                                     }) /
                            2;
    auto* navigator = window.findChild<QScrollBar*>(QStringLiteral("HScroll1"));
    // Values 1 to 101 move the navigator to a new position on every run, so each step really
    // changes the view.
    const double step = MedianMs(101, [&](int i) { navigator->setValue(1 + i); });

    std::printf("Window with %d beacons (medians):\n", session.Table().RecordCount());
    Report("switching channel", channel, 16);
    Report("switching bars and line (each way)", barsLine, 16);
    Report("stepping the navigator", step, 16);
    // Opening is not held to one frame but to 1.5 times the start-up median; a 40 ms start-up, for
    // example, gives an aim of 60 ms.
    Report("opening the log, with the chart", open, 1.5 * startUp);
    std::printf("  %-34s %8.2f ms\n", "window start-up", startUp);
    return 0;
}
