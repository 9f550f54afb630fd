// SPDX-License-Identifier: GPL-3.0-or-later
// The history chart's speed with 1000 beacons and four channels charted at
// once (one and three drawn over it), measured in-process: median and
// slowest of repeated runs, set against one display frame (16 ms) and, for
// the hover text, 5 ms.
#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <vector>

#include "WindowFakes.h"
#include "WindowSampleLog.h"
#include "app/DecoderSession.h"
#include "ui/MainWindow.h"
#include "ui/chart/ChannelChart.h"

using namespace orvanta;

namespace {

struct Timing {
    double Median;
    double Slowest;
};

// `paint`: the time includes painting what changed, as the operator waits for it.
Timing Measure(int runs, bool paint, const std::function<void(int)>& run) {
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer timer;
        timer.start();
        run(i);
        if (paint) {
            QCoreApplication::processEvents();
        }
        times.push_back(static_cast<double>(timer.nsecsElapsed()) / 1e6);
    }
    std::sort(times.begin(), times.end());
    return {times[times.size() / 2], times.back()};
}

void Report(const char* what, Timing t, double aim) {
    std::printf("  %-30s median %7.2f ms  slowest %7.2f ms  (aim < %.0f ms) %s\n", what, t.Median,
                t.Slowest, aim, t.Median < aim ? "met" : "MISSED");
}

}  // namespace

int main(int argc, char** argv) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication application(argc, argv);
    QTemporaryDir dir;
    const QString log = bench::WriteSampleLog(dir, 1000);

    test::ScriptedChooser chooser;
    test::RecordingMessages messages;
    app::DecoderSession session;
    ui::MainWindow window(session, chooser, messages);
    window.show();
    window.Opener().Open({log});
    // Volts, a temperature and a counter: the units differ, so two right axes.
    constexpr int kCharted = 24;
    window.SelectChannel(kCharted);
    for (int other : {25, 17, 0}) {
        window.AddChannel(other);
    }
    QCoreApplication::processEvents();
    auto* chart = window.findChild<ui::ChannelChart*>(QStringLiteral("MSChart1"));
    const int channels = 1 + chart->Overlays().Count();

    const Timing redraw = Measure(51, true, [&](int) { window.DrawChannelChart(kCharted); });
    auto* box = window.findChild<QCheckBox*>(QStringLiteral("Check1"));
    box->click();
    const Timing lineRedraw = Measure(51, true, [&](int) { window.DrawChannelChart(kCharted); });
    box->click();
    chart->SetTimeAxis(true);
    const Timing timeRedraw = Measure(51, true, [&](int) { window.DrawChannelChart(kCharted); });
    chart->SetTimeAxis(false);
    // In and out in turn, around a quarter of the axis, so each step does the same work.
    const double at = chart->RowPoint(250).x();
    const Timing zoom =
        Measure(101, true, [&](int i) { chart->ZoomAround(i % 2 == 0 ? 0.8 : 1.25, at); });
    chart->ResetZoom();
    const Timing tip = Measure(1001, false, [&](int i) {
        const QString text = chart->TipAt(chart->RowPoint(i % chart->RowCount()));
        if (text.isEmpty()) {
            std::abort();  // a row without a hover text measures nothing
        }
    });

    std::printf("Chart with %d beacons, %d channels charted:\n", session.Table().RecordCount(),
                channels);
    Report("full redraw, bars", redraw, 16);
    Report("full redraw, line", lineRedraw, 16);
    Report("full redraw, bars on time axis", timeRedraw, 16);
    Report("zoom step", zoom, 16);
    Report("hover text", tip, 5);
    return 0;
}
