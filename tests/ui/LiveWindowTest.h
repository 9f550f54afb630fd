// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The window following a TNC: a KISS TCP server of the test's own on
// loopback sends beacons while the window runs its event loop.
#include <QComboBox>
#include <QPushButton>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTcpSocket>
#include <sstream>

#include "BadTncAddresses.h"
#include "WindowFixture.h"
#include "app/TncAddress.h"
#include "limits/LimitsFileReader.h"
#include "live/AgwHeader.h"
#include "model/Backoff.h"
#include "ui/TncDialog.h"

namespace orvanta::test {

// Appends count KISS frames to one buffer, each holding firstMarker + i through Int32(30, ...);
// for example, (4, 2) gives markers 4 and 5. The window shows the marker in its first value box.
inline QByteArray KissBeacons(int firstMarker, int count) {
    std::vector<std::uint8_t> bytes;
    tools::BeaconBuilder beacon;
    for (int i = 0; i < count; ++i) {
        tools::KissWriter::AppendFrame(bytes, beacon.Int32(30, firstMarker + i).Frame());
    }
    // The QByteArray takes its own copy of the bytes, so the vector may go out of scope.
    return {reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size())};
}

// A 'K' message of an AGWPE server: port/command byte and the frame.
inline QByteArray AgwBeacon(int marker) {
    // The header's DataLength is the size of the frame, and the frame bytes follow the header
    // directly, with nothing between them.
    tools::BeaconBuilder beacon;
    const auto& frame = beacon.Int32(30, marker).Frame();
    AgwHeader header;
    header.DataKind = 'K';
    header.DataLength = static_cast<std::uint32_t>(frame.size());
    std::vector<std::uint8_t> bytes;
    header.AppendTo(bytes);
    bytes.insert(bytes.end(), frame.begin(), frame.end());
    return {reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size())};
}

// Answers the connect dialog with a fixed choice, or cancels.
class FixedTncChooser : public app::TncChooser {
  public:
    // Offered keeps the last address passed in, so a test can see what the dialog would have
    // shown; an empty Answer acts as Cancel.
    std::optional<app::TncAddress> Choose(const app::TncAddress& last) override {
        Offered = last;
        return Answer;
    }
    std::optional<app::TncAddress> Answer;
    std::optional<app::TncAddress> Offered;
};

// Each test gets a fresh window with its recording and config folders inside the scratch folder,
// and a TCP server on a free loopback port. Connect makes the window dial that server and keeps
// the accepted socket in client_, which Send writes to.
class LiveWindowTest : public QObject, protected WindowFixture {
    Q_OBJECT

  private slots:
    void init() {
        // Test mode keeps QStandardPaths away from the user's real folders.
        QStandardPaths::setTestModeEnabled(true);
        dir_ = std::make_unique<ScratchDir>();
        Configuration config;
        config.RecordFolder = (dir_->path() + QStringLiteral("/recordings")).toStdString();
        config.Folders.Config = (dir_->path() + QStringLiteral("/config")).toStdString();
        SetUpWindow(config);
        window_->show();
        // No test waits out the real back-off; the status line still tells
        // each wait as "1 s", rounded up.
        window_->Live().SetReconnectWaits(
            Backoff{std::chrono::milliseconds(10), 2, std::chrono::milliseconds(80)});
        // shown_ collects each status text at each StatusChanged signal, so short-lived texts such
        // as a 10 ms countdown can still be checked afterwards.
        shown_.clear();
        QObject::connect(&window_->Live(), &app::LiveSession::StatusChanged, window_.get(),
                         [this] { shown_ << Text("Text4"); });
        // With no port given, listen takes any free port, and serverPort() reports it later.
        QVERIFY(server_.listen(QHostAddress::LocalHost));
    }

    // client_ is a child of server_, so here it is only forgotten, never deleted.
    void cleanup() {
        window_.reset();
        client_ = nullptr;
        server_.close();
        dir_.reset();
    }

    void followsTheNewestBeaconAndRecordsWhatWasShown() {
        // After three beacons with markers 1 to 3, the window follows the newest, so the counter
        // reads #3 / 3 and the first value 3. Label5 holds a 19-character stamp such as 2018-05-29
        // 11:04:50.
        Connect();
        Send(KissBeacons(1, 3));
        QTRY_COMPARE(Text("Text2"), QStringLiteral("#3 / 3"));
        QCOMPARE(Value(0), QStringLiteral("3"));
        QVERIFY2(Text("Text4").startsWith(QStringLiteral("connected to 127.0.0.1:")),
                 qPrintable(Text("Text4")));
        QCOMPARE(Text("Label5").size(), 19);  // the arrival time, as a stamp shows
        // The recording's name ends in Z.kss, and it becomes the session's input file. Read back
        // after disconnecting, it holds the same three records that were shown.
        const QString recording = window_->Live().RecordingPath();
        QVERIFY(QFileInfo(recording).fileName().endsWith(QStringLiteral("Z.kss")));
        QCOMPARE(session_->CurrentInputFile(), recording);
        QVERIFY2(Text("Text4").contains(QStringLiteral(" · recording to ") + recording),
                 qPrintable(Text("Text4")));

        window_->DisconnectTnc();
        QCOMPARE(Text("Text4"), QStringLiteral("disconnected · recorded in ") + recording);
        app::DecoderSession reread;
        reread.Read(recording);
        QCOMPARE(reread.Table().RecordCount(), 3);
        for (int n = 1; n <= 3; ++n) {
            QVERIFY(reread.Table().Record(n) == session_->Table().Record(n));
        }
    }

    void stepsBackAndCountsWhatArrives() {
        // Stepping back to #1 stops the following: two more beacons keep #1 on screen and are
        // counted in the status line. Back on the newest, #5, the next beacon is followed again
        // and nothing is counted.
        Connect();
        Send(KissBeacons(1, 3));
        QTRY_COMPARE(Text("Text2"), QStringLiteral("#3 / 3"));
        Navigator()->setValue(1);
        Send(KissBeacons(4, 2));
        QTRY_COMPARE(Text("Text2"), QStringLiteral("#1 / 5"));
        QCOMPARE(Value(0), QStringLiteral("1"));
        QVERIFY2(Text("Text4").contains(QStringLiteral("2 new beacons")),
                 qPrintable(Text("Text4")));
        Navigator()->setValue(5);
        Send(KissBeacons(6, 1));
        QTRY_COMPARE(Text("Text2"), QStringLiteral("#6 / 6"));
        QVERIFY(!Text("Text4").contains(QStringLiteral("new beacon")));
    }

    // The newest 1000 stay; the one on screen stays on screen as older ones
    // scroll out.
    void keepsTheNewestThousand() {
        // With beacon 500 on screen, 7 more beacons push out the 7 oldest. The same beacon then
        // moves from #500 to #493 with its value still 500, and record 1000 holds marker 1007.
        Connect();
        Send(KissBeacons(1, 1000));
        QTRY_COMPARE(Text("Text2"), QStringLiteral("#1000 / 1000"));
        Navigator()->setValue(500);
        QCOMPARE(Value(0), QStringLiteral("500"));
        Send(KissBeacons(1001, 7));
        QTRY_VERIFY2(Text("Text4").contains(QStringLiteral("7 older beacons scrolled out")),
                     qPrintable(Text("Text4")));
        QCOMPARE(Value(0), QStringLiteral("500"));
        QCOMPARE(Text("Text2"), QStringLiteral("#493 / 1000"));
        QCOMPARE(session_->Table().Record(1000).Values[0], 1007.0);
    }

    // A TNC that goes away is found again by itself; nothing arrives twice.
    void reconnectsAfterTheTncWentAway() {
        // abort drops the connection at once, and the window shows a countdown before it dials
        // again. The 10 ms wait shows as 1 s, and the next beacon, marker 3, becomes #3 without
        // the first two arriving again.
        Connect();
        Send(KissBeacons(1, 2));
        QTRY_COMPARE(Text("Text2"), QStringLiteral("#2 / 2"));
        client_->abort();
        QTRY_VERIFY2(WasShown(QStringLiteral("reconnecting in 1 s")), qPrintable(Text("Text4")));
        QTRY_VERIFY_WITH_TIMEOUT(
            server_.hasPendingConnections() || server_.waitForNewConnection(50), 5000);
        client_ = server_.nextPendingConnection();
        Send(KissBeacons(3, 1));
        QTRY_COMPARE(Text("Text2"), QStringLiteral("#3 / 3"));
        QCOMPARE(Value(0), QStringLiteral("3"));
    }

    // The client asks for raw monitoring; each 'K' message is one frame.
    void followsAnAgwpeServer() {
        // 36 is the length of an AGWPE header, and the client must send at least two. Byte 4 of
        // the first one is its kind, and 'k' asks for raw frames.
        window_->ConnectTo({app::TncAddress::Protocol::Agw, "127.0.0.1", server_.serverPort()});
        QTRY_VERIFY(server_.hasPendingConnections() || server_.waitForNewConnection(10));
        client_ = server_.nextPendingConnection();
        QTRY_VERIFY(client_->bytesAvailable() >= 2 * 36);
        const QByteArray asked = client_->readAll();
        QCOMPARE(asked.at(4), 'k');
        // Two 'K' messages in one write become two beacons, 41 and then 42, and the newest is
        // shown.
        Send(AgwBeacon(41) + AgwBeacon(42));
        QTRY_COMPARE(Text("Text2"), QStringLiteral("#2 / 2"));
        QCOMPARE(Value(0), QStringLiteral("42"));
    }

    // Whatever pieces the bytes come in: one at a time, a huge frame first.
    void takesAByteAtATimeAndSurvivesAHugeFrame() {
        Connect();
        // A 10 MiB frame between two KISS FEND bytes (0xC0) comes first. Then the two beacons
        // arrive one byte per write, with events processed in between, and they must still give #2
        // / 2.
        QByteArray huge(10 * 1024 * 1024, 'x');
        huge.prepend('\xC0').append('\xC0');
        Send(huge);
        const QByteArray beacons = KissBeacons(1, 2);
        for (char byte : beacons) {
            Send(QByteArray(1, byte));
            QCoreApplication::processEvents();
        }
        QTRY_COMPARE(Text("Text2"), QStringLiteral("#2 / 2"));
        QCOMPARE(Value(0), QStringLiteral("2"));
    }

    void aRefusedConnectionIsRetriedWithTheReason() {
        // Closing the server frees its port, so the connection is refused and the reason appears
        // in brackets after the countdown. No connection was ever made, so disconnecting shows
        // plain "disconnected" and leaves no recording path.
        const quint16 port = server_.serverPort();
        server_.close();
        window_->ConnectTo({app::TncAddress::Protocol::KissTcp, "127.0.0.1", port});
        const QString told =
            QStringLiteral("127.0.0.1:%1: reconnecting in 1 s (Connection refused)").arg(port);
        QTRY_VERIFY2(WasShown(told), qPrintable(shown_.join(QLatin1Char('\n'))));
        window_->DisconnectTnc();
        QCOMPARE(Text("Text4"), QStringLiteral("disconnected"));  // nothing was recorded
        QVERIFY(window_->Live().RecordingPath().isEmpty());
    }

    // Until the TNC answers, the log on screen stays: failed attempts leave
    // the grid, the navigator, the chart and the files the exports are
    // named after as they were, the status line counting down to the next
    // attempt with the reason; the pass replaces the log once connected.
    void theShownLogStaysUntilTheConnectionIsMade() {
        // The log holds 10 beacons whose values start at 40, so #2 shows 41 and #3 shows 42. Chart
        // marker row 1 matches #2 on screen.
        const QString log = WriteLog({"shown.kss", 10, 40, "2018-05-29 11:04:50"});
        OpenWithDialog({log});
        Navigator()->setValue(2);
        Chart()->ZoomToPixels(Chart()->RowPoint(1).x(), Chart()->RowPoint(6).x());
        QVERIFY(Chart()->Zoomed());
        const quint16 port = server_.serverPort();
        server_.close();
        window_->ConnectTo({app::TncAddress::Protocol::KissTcp, "127.0.0.1", port});
        const QString refused =
            QStringLiteral("127.0.0.1:%1: reconnecting in 1 s (Connection refused)").arg(port);
        // At least two refusals must have been shown, so the state is checked across several
        // retries and not just after the first.
        QTRY_VERIFY2(shown_.count(refused) >= 2, qPrintable(shown_.join(QLatin1Char('\n'))));
        QVERIFY2(Text("Text4").startsWith(QStringLiteral("127.0.0.1:%1: ").arg(port)),
                 qPrintable(Text("Text4")));
        QVERIFY(window_->Live().Active());
        QCOMPARE(Text("Text2"), QStringLiteral("#2 / 10"));
        QCOMPARE(Value(0), QStringLiteral("41"));
        QCOMPARE(Text("Label5"), QStringLiteral("2018-05-29 11:04:50"));
        QCOMPARE(Chart()->RowCount(), 10);
        QCOMPARE(Chart()->MarkerRow(), 1);
        QVERIFY(Chart()->Zoomed());
        QCOMPARE(session_->CurrentInputFile(), log);
        QVERIFY(!QFileInfo::exists(dir_->path() + QStringLiteral("/recordings")));
        Navigator()->setValue(3);  // the log can still be read meanwhile
        QCOMPARE(Value(0), QStringLiteral("42"));

        // Listening again on the same port lets the next retry connect. The log is then replaced
        // by the empty live pass, #0 / 0 and unzoomed, whose input file is the recording.
        QVERIFY(server_.listen(QHostAddress::LocalHost, port));
        QTRY_VERIFY(server_.hasPendingConnections() || server_.waitForNewConnection(10));
        client_ = server_.nextPendingConnection();
        QTRY_COMPARE(Text("Text2"), QStringLiteral("#0 / 0"));
        QVERIFY(!Chart()->Zoomed());
        QCOMPARE(session_->CurrentInputFile(), window_->Live().RecordingPath());
        Send(KissBeacons(1, 2));
        QTRY_COMPARE(Text("Text2"), QStringLiteral("#2 / 2"));
        QCOMPARE(Value(0), QStringLiteral("2"));
    }

    // Disconnect before the TNC ever answered: the log is still there.
    void disconnectingBeforeAConnectionKeepsTheLog() {
        // Disconnecting while retrying leaves the opened log showing #1 / 2 with value 7, and
        // disables the Disconnect menu entry.
        OpenWithDialog({WriteLog({"shown.kss", 2, 7, ""})});
        const quint16 port = server_.serverPort();
        server_.close();
        window_->ConnectTo({app::TncAddress::Protocol::KissTcp, "127.0.0.1", port});
        QTRY_VERIFY(WasShown(QStringLiteral("Connection refused")));
        window_->DisconnectTnc();
        QVERIFY(!window_->Live().Active());
        QCOMPARE(Text("Text2"), QStringLiteral("#1 / 2"));
        QCOMPARE(Value(0), QStringLiteral("7"));
        QCOMPARE(Text("Text4"), QStringLiteral("disconnected"));
        QVERIFY(!Find<QAction>(QStringLiteral("MenuFileDisconnect"))->isEnabled());
    }

    void theConnectDialogRemembersTheLastChoice() {
        FixedTncChooser chooser;
        window_->SetTncChooser(chooser);
        chooser.Answer =
            app::TncAddress{app::TncAddress::Protocol::KissTcp, "127.0.0.1", server_.serverPort()};
        window_->ConnectToTnc();
        QTRY_VERIFY(window_->Live().Active());
        window_->DisconnectTnc();
        chooser.Answer.reset();
        window_->ConnectToTnc();
        QCOMPARE(chooser.Offered->Url(),
                 QStringLiteral("kiss://127.0.0.1:%1").arg(server_.serverPort()));
        QVERIFY2(!window_->Live().Active(), "a cancelled dialog connects nowhere");
    }

    // What the command line refuses, the dialog refuses too: Connect stays
    // off and the reason names the address.
    void theConnectDialogRefusesAnAddressThatCannotWork() {
        // The dialog starts from an AGW address on ::1, shown with the IPv6 host in brackets. Each
        // bad address must disable Connect, give no parsed address and show a reason that starts
        // with the text and a colon and fits within the dialog.
        ui::TncDialog dialog(app::TncAddress{app::TncAddress::Protocol::Agw, "::1", 8000});
        auto* address = dialog.findChild<QLineEdit*>(QStringLiteral("address"));
        auto* problem = dialog.findChild<QLabel*>(QStringLiteral("problem"));
        auto* protocol = dialog.findChild<QComboBox*>(QStringLiteral("protocol"));
        // Finds the button by its text, &Connect, ampersand included; qFatal ends the program if
        // there is none.
        const auto connectButton = [&dialog] {
            for (auto* button : dialog.findChildren<QPushButton*>()) {
                if (button->text() == QStringLiteral("&Connect")) {
                    return button;
                }
            }
            qFatal("no Connect button");
        };
        QCOMPARE(address->text(), QStringLiteral("[::1]:8000"));
        QVERIFY(connectButton()->isEnabled());
        dialog.show();  // shown, not run: nothing waits on it
        for (const auto& bad : BadTncAddresses) {
            address->setText(QString::fromUtf8(bad.text));
            // The whole reason shows, wrapped within the dialog.
            QTRY_VERIFY2(problem->height() >= problem->heightForWidth(problem->width()),
                         qPrintable(problem->text()));
            QVERIFY2(dialog.rect().contains(problem->geometry()), qPrintable(problem->text()));
            QVERIFY2(!connectButton()->isEnabled(), bad.text);
            QVERIFY2(!dialog.Reading().Address, bad.text);
            QVERIFY2(problem->text().startsWith(QString::fromUtf8(bad.text) + QStringLiteral(": ")),
                     qPrintable(problem->text()));
            QVERIFY2(problem->text().contains(QString::fromUtf8(bad.problem)),
                     qPrintable(problem->text()));
        }
        // Blanks around the address are accepted. Switching to KISS TCP moves port 8000 to 8001,
        // while a port the operator typed, 9000, stays when the protocol changes.
        address->setText(QStringLiteral(" modem.local:8000 "));
        QVERIFY(connectButton()->isEnabled());
        QCOMPARE(problem->text(), QString());
        protocol->setCurrentIndex(0);  // KISS TCP: the usual port follows
        QCOMPARE(address->text(), QStringLiteral("modem.local:8001"));
        QCOMPARE(dialog.Reading().Address,
                 (app::TncAddress{app::TncAddress::Protocol::KissTcp, "modem.local", 8001}));
        address->setText(QStringLiteral("modem.local:9000"));
        protocol->setCurrentIndex(1);  // a port of the operator's own stays
        QCOMPARE(address->text(), QStringLiteral("modem.local:9000"));
    }

    void openingFilesEndsTheLiveSession() {
        // Opening a log ends the live session and shows that log's single beacon.
        Connect();
        Send(KissBeacons(1, 2));
        QTRY_COMPARE(Text("Text2"), QStringLiteral("#2 / 2"));
        const QString log = WriteLog({"after.kss", 1, 77, ""});
        OpenWithDialog({log});
        QVERIFY(!window_->Live().Active());
        QCOMPARE(Value(0), QStringLiteral("77"));
        QCOMPARE(Text("Text2"), QStringLiteral("#1 / 1"));
    }

    void aRecordingThatCannotBeWrittenIsReportedAndDecodingGoesOn() {
        // A plain file named as the recording folder cannot hold a recording. Exactly one message
        // says so, beacons are still decoded and shown, and the status line says nothing is being
        // recorded.
        QFile blocker(dir_->path() + QStringLiteral("/not-a-folder"));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        Configuration config;
        config.RecordFolder = blocker.fileName().toStdString();
        SetUpWindow(config);
        Connect();
        QTRY_COMPARE(messages_->Shown.size(), std::size_t{1});
        QVERIFY2(messages_->Shown[0].Text.contains(QStringLiteral("could not be written")),
                 qPrintable(messages_->Shown[0].Text));
        Send(KissBeacons(1, 1));
        QTRY_COMPARE(Text("Text2"), QStringLiteral("#1 / 1"));
        QVERIFY(Text("Text4").contains(QStringLiteral("not recording")));
    }

    void limitsColourEachNewBeacon() {
        // The limits make abs SD log block red above 150: the value 150 leaves the box white, and
        // 151 colours its base 255,112,112.
        std::istringstream limits("[abs SD log block]\nred_high = 150\n");
        window_->SetLimits(LimitsFileReader::Parse(limits, "limits.ini"));
        auto* box = Find<QLineEdit>(QStringLiteral("Text1_0"));
        Connect();
        Send(KissBeacons(150, 1));
        QTRY_COMPARE(Text("Text2"), QStringLiteral("#1 / 1"));
        QCOMPARE(box->palette().color(QPalette::Base), QColor(Qt::white));
        Send(KissBeacons(151, 1));
        QTRY_COMPARE(Text("Text2"), QStringLiteral("#2 / 2"));
        QCOMPARE(box->palette().color(QPalette::Base), QColor(255, 112, 112));
    }

  private:
    // Dials the test server, accepts the window's socket into client_ and waits until the status
    // line starts with "connected".
    void Connect() {
        window_->ConnectTo({app::TncAddress::Protocol::KissTcp, "127.0.0.1", server_.serverPort()});
        QTRY_VERIFY(server_.hasPendingConnections() || server_.waitForNewConnection(10));
        client_ = server_.nextPendingConnection();
        QVERIFY(client_ != nullptr);
        QTRY_VERIFY(Text("Text4").startsWith(QStringLiteral("connected")));
    }

    // flush writes out at once whatever the socket can send; the window reads the bytes when the
    // next QTRY loop processes events.
    void Send(const QByteArray& bytes) {
        client_->write(bytes);
        client_->flush();
    }

    // Every status line shown: a wait of a few milliseconds is easily missed
    // by looking now and then.
    bool WasShown(const QString& part) const {
        return std::any_of(shown_.begin(), shown_.end(),
                           [&part](const QString& text) { return text.contains(part); });
    }

    QTcpServer server_;
    // Set by Connect or by accepting a reconnection, and owned by server_.
    QTcpSocket* client_ = nullptr;
    // Every status text reported since init, in the order it was shown.
    QStringList shown_;
};

}  // namespace orvanta::test
