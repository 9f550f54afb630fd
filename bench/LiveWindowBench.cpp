// SPDX-License-Identifier: GPL-3.0-or-later
// The window during a live pass, measured in-process against a KISS TCP
// server on loopback that runs in a thread of its own: how soon a beacon
// shows after its last byte left the server, and whether a flood of
// beacons ever stalls the event loop or makes memory grow.
#include <unistd.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "BeaconBuilder.h"
#include "KissWriter.h"
#include "LoopbackServer.h"
#include "WindowFakes.h"
#include "app/DecoderSession.h"
#include "ui/MainWindow.h"

using namespace orvanta;
using Clock = std::chrono::steady_clock;

namespace {

std::vector<std::uint8_t> Beacon(int marker) {
    tools::BeaconBuilder beacon;
    std::vector<std::uint8_t> bytes;
    tools::KissWriter::AppendFrame(bytes, beacon.Int32(30, marker).Frame());
    return bytes;
}

long ResidentKiB() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmRSS:", 0) == 0) {
            return std::stol(line.substr(6));
        }
    }
    return -1;
}

// A TNC that accepts one client and sends what it is told to, paced, from
// its own thread; it notes when each beacon's last byte was sent.
class PacedTnc {
  public:
    static constexpr int MaxMarker = 200000;

    PacedTnc() : sent_(MaxMarker + 1) {}
    ~PacedTnc() {
        if (thread_.joinable()) {
            thread_.join();
        }
        ::close(client_);
    }

    quint16 Port() const { return static_cast<quint16>(server_.Port()); }
    bool Done() const { return done_; }
    Clock::time_point SentAt(int marker) const { return sent_[marker].load(); }

    // `perTick` beacons every `tick`, for `seconds`, numbered from `first`.
    void Run(int first, int perTick, std::chrono::milliseconds tick, int seconds) {
        done_ = false;
        thread_ = std::thread([=, this] {
            if (client_ < 0) {
                client_ = server_.Accept();
            }
            int marker = first;
            const auto end = Clock::now() + std::chrono::seconds(seconds);
            for (auto next = Clock::now(); next < end; next += tick) {
                std::this_thread::sleep_until(next);
                for (int i = 0; i < perTick && marker <= MaxMarker; ++i, ++marker) {
                    const auto bytes = Beacon(marker);
                    test::LoopbackServer::Send(client_, bytes);
                    sent_[marker] = Clock::now();
                }
            }
            done_ = true;
        });
    }
    void Join() { thread_.join(); }

  private:
    test::LoopbackServer server_;
    int client_ = -1;
    std::vector<std::atomic<Clock::time_point>> sent_;
    std::thread thread_;
    std::atomic<bool> done_{false};
};

void RunUntil(const PacedTnc& tnc) {
    while (!tnc.Done()) {
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
    }
    QElapsedTimer settle;
    settle.start();
    while (settle.elapsed() < 300) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
}

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

void Report(const char* what, double value, const char* unit, double aim) {
    std::printf("  %-46s %9.2f %s  (aim <= %.0f %s) %s\n", what, value, unit, aim, unit,
                value <= aim ? "met" : "MISSED");
}

}  // namespace

int main(int argc, char** argv) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    const int floodSeconds = qEnvironmentVariableIsSet("ORVANTA_BENCH_FLOOD_SECONDS")
                                 ? qEnvironmentVariableIntValue("ORVANTA_BENCH_FLOOD_SECONDS")
                                 : 60;
    QApplication application(argc, argv);
    QTemporaryDir dir;
    test::ScriptedChooser chooser;  // no answers: every dialog is cancelled
    test::RecordingMessages messages;
    app::DecoderSession session;
    Configuration config;
    config.RecordFolder = dir.path().toStdString();
    ui::MainWindow window(session, chooser, messages, config);
    window.show();

    PacedTnc tnc;
    window.ConnectTo({app::TncAddress::Protocol::KissTcp, "127.0.0.1", tnc.Port()});

    // Latency: one beacon every 50 ms; the grid's first box shows its number.
    std::vector<double> latencies;
    auto* marker = window.findChild<QLineEdit*>(QStringLiteral("Text1_0"));
    QObject::connect(marker, &QLineEdit::textChanged, [&](const QString& text) {
        const int n = text.toInt();
        if (n >= 1 && n <= 100) {
            latencies.push_back(
                std::chrono::duration<double, std::milli>(Clock::now() - tnc.SentAt(n)).count());
        }
    });
    tnc.Run(1, 1, std::chrono::milliseconds(50), 5);
    RunUntil(tnc);
    tnc.Join();
    QObject::disconnect(marker, nullptr, nullptr, nullptr);

    // Flood: 1000 beacons a second; a 1 ms timer notes the longest wait.
    qint64 longestGap = 0;
    QElapsedTimer sinceTick;
    QTimer ticker;
    ticker.setInterval(1);
    QObject::connect(&ticker, &QTimer::timeout,
                     [&] { longestGap = std::max(longestGap, sinceTick.restart()); });
    long rssAfterWarmUp = 0;
    QTimer::singleShot(5000, [&] { rssAfterWarmUp = ResidentKiB(); });
    sinceTick.start();
    ticker.start();
    tnc.Run(1000, 10, std::chrono::milliseconds(10), floodSeconds);
    RunUntil(tnc);
    tnc.Join();
    ticker.stop();
    const long rssEnd = ResidentKiB();

    std::printf("Window during a live pass (KISS TCP on loopback):\n");
    Report("last byte sent to beacon on screen (median)", Median(latencies), "ms", 20);
    std::printf("  %-46s %9zu\n", "beacons timed", latencies.size());
    std::printf("  flood: 1000 beacons/s for %d s, %lld beacons in the table, %lld scrolled out\n",
                floodSeconds, static_cast<long long>(session.Table().RecordCount()),
                static_cast<long long>(session.Table().LeftOut()));
    Report("longest event-loop stall during the flood", static_cast<double>(longestGap), "ms", 50);
    std::printf("  %-46s %9ld KiB -> %ld KiB (%+ld KiB)\n", "resident memory, 5 s in -> end",
                rssAfterWarmUp, rssEnd, rssEnd - rssAfterWarmUp);
    return 0;
}
