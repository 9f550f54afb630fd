// SPDX-License-Identifier: GPL-3.0-or-later
// How soon the window's open ends once the operator cancels it, on inputs
// that never end by themselves or take long to read: an endless device, a
// huge sparse log, and pipes that never bring a byte. Each open is cancelled
// a while after it started; the time from the cancel to the open command
// having finished is set against the aim of 100 ms.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "WindowFakes.h"
#include "app/DecoderSession.h"
#include "ui/MainWindow.h"

using namespace orvanta;

namespace {

constexpr int kRuns = 7;
constexpr int kCancelAfterMs = 150;
// Late enough for the progress window to be on the screen.
constexpr int kLateCancelAfterMs = 500;
constexpr double kAimMs = 100;
constexpr qint64 kSparseSize = 5LL << 30;

struct Case {
    const char* What;
    QString Path;
    const char* Action = "CancelReading";
    int CancelAfterMs = kCancelAfterMs;
};

// Opens the case's file through the open command, triggers its action after
// a while, and returns the milliseconds from the trigger until the command
// has finished.
double CancelledOpenMs(ui::MainWindow& window, const Case& c) {
    QElapsedTimer sinceCancel;
    QTimer cancel;  // goes with this run, should the open end by itself
    cancel.setSingleShot(true);
    QObject::connect(&cancel, &QTimer::timeout, &window, [&] {
        sinceCancel.start();
        window.findChild<QAction*>(QString::fromLatin1(c.Action))->trigger();
    });
    cancel.start(c.CancelAfterMs);
    window.Opener().Open({c.Path});
    if (!sinceCancel.isValid()) {
        return -1;  // the open ended before it could be cancelled
    }
    return static_cast<double>(sinceCancel.nsecsElapsed()) / 1e6;
}

void Measure(ui::MainWindow& window, const Case& c) {
    std::vector<double> times;
    for (int i = 0; i < kRuns; ++i) {
        times.push_back(CancelledOpenMs(window, c));
    }
    std::sort(times.begin(), times.end());
    if (times.front() < 0) {
        std::printf("  %-44s ended by itself before the cancel\n", c.What);
        return;
    }
    const double median = times[times.size() / 2];
    const double slowest = times.back();
    std::printf("  %-44s median %7.2f ms, slowest %7.2f ms  (aim <= %.0f ms) %s\n", c.What, median,
                slowest, kAimMs, slowest <= kAimMs ? "met" : "MISSED");
}

// File > Exit ends the application's event loop, so it is measured once and
// last, as the operator meets it: an open started inside the running
// application, Exit chosen while it reads, the time until exec() returns.
void MeasureExit(QApplication& application, ui::MainWindow& window, const QString& path) {
    QElapsedTimer sinceExit;
    QTimer::singleShot(0, &window, [&] { window.Opener().Open({path}); });
    QTimer::singleShot(kCancelAfterMs, &window, [&] {
        sinceExit.start();
        window.findChild<QAction*>(QStringLiteral("MenuFileExit"))->trigger();
    });
    application.exec();
    const double ms = static_cast<double>(sinceExit.nsecsElapsed()) / 1e6;
    std::printf("  %-44s %7.2f ms, one run            (aim <= %.0f ms) %s\n",
                "/dev/zero, ended by File > Exit", ms, kAimMs, ms <= kAimMs ? "met" : "MISSED");
}

bool MakeSparse(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.resize(kSparseSize);
}

bool MakeFifo(const QString& path) {
    return ::mkfifo(QFile::encodeName(path).constData(), 0600) == 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication application(argc, argv);
    QTemporaryDir dir;  // the sparse log and the pipes go with it
    const QString sparse = dir.filePath(QStringLiteral("huge.kss"));
    const QString silent = dir.filePath(QStringLiteral("silent.kss"));
    const QString unopened = dir.filePath(QStringLiteral("unopened.kss"));
    if (!MakeSparse(sparse) || !MakeFifo(silent) || !MakeFifo(unopened)) {
        std::fprintf(stderr, "cannot prepare the inputs in %s\n", qPrintable(dir.path()));
        return 1;
    }
    // A writer that never writes and never closes: opened for reading and
    // writing, the pipe does not wait for a partner.
    const int writer = ::open(QFile::encodeName(silent).constData(), O_RDWR | O_CLOEXEC);

    test::ScriptedChooser chooser;
    test::RecordingMessages messages;
    app::DecoderSession session;
    ui::MainWindow window(session, chooser, messages);
    window.show();
    QCoreApplication::processEvents();

    std::printf("Cancelling an open %d ms after it started unless told (%d runs each):\n",
                kCancelAfterMs, kRuns);
    const QString zero = QStringLiteral("/dev/zero");
    const Case cases[] = {
        {"/dev/zero", zero},
        {"5 GiB sparse log", sparse},
        {"pipe whose writer never writes", silent},
        {"pipe no one opens for writing", unopened},
        {"/dev/zero, progress window shown", zero, "CancelReading", kLateCancelAfterMs},
    };
    for (const Case& c : cases) {
        Measure(window, c);
    }
    MeasureExit(application, window, zero);
    ::close(writer);
    return 0;
}
