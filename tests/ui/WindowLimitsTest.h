// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <sstream>

#include "WindowFixture.h"
#include "limits/LimitsFileReader.h"

namespace orvanta::test {

inline LimitTable LimitsOf(const std::string& text) {
    std::istringstream in(text);
    return LimitsFileReader::Parse(in, "limits.ini");
}

// Channel 0 carries each beacon's marker: limits on it colour its box.
inline const std::string kMarkerLimits = "[abs SD log block]\namber_high = 120\nred_high = 150\n";

// Values out of bounds as the operator sees them: coloured boxes in the
// grid and the charted channel's limits as lines.
class WindowLimitsTest : public QObject, protected WindowFixture {
    Q_OBJECT

  private slots:
    void init() {
        SetUpWindow();
        window_->SetLimits(LimitsOf(kMarkerLimits));
    }

    void cleanup() {
        window_.reset();
        dir_.reset();
    }

    void boxesFollowTheNavigator() {
        OpenWithDialog({WriteFrames("pass.kss", {Marker(100), Marker(130), Marker(151)})});
        const QColor white(Qt::white);
        QCOMPARE(Background(0), white);
        Navigator()->setValue(2);
        QCOMPARE(Background(0), QColor(255, 196, 64));
        QCOMPARE(TextColor(0), QColor(Qt::black));
        QCOMPARE(Background(1), white);  // a channel without limits
        Navigator()->setValue(3);
        QCOMPARE(Background(0), QColor(255, 112, 112));
        Navigator()->setValue(1);
        QCOMPARE(Background(0), white);
    }

    // The charted box stays light yellow, the limit shown by its text.
    void theSelectedBoxKeepsItsColour() {
        OpenWithDialog({WriteFrames("pass.kss", {Marker(151)})});
        window_->SelectChannel(0);
        QCOMPARE(Background(0), QColor(255, 255, 192));
        QCOMPARE(TextColor(0), QColor(190, 0, 0));
        window_->SelectChannel(3);
        QCOMPARE(Background(0), QColor(255, 112, 112));
        QCOMPARE(TextColor(0), QColor(Qt::black));
        // An open that decodes nothing leaves no box coloured.
        OpenWithDialog({WriteLog({"empty.kss", 0, 1, ""})});
        QCOMPARE(Background(0), QColor(Qt::white));
    }

    void theChartDrawsTheChartedChannelsLimits() {
        OpenWithDialog({WriteFrames("pass.kss", {Marker(100), Marker(151)})});
        QVERIFY(Chart()->LimitLines().Shown().isEmpty());  // channel 3 has none
        window_->SelectChannel(0);
        const auto lines = Chart()->LimitLines().Shown();
        QCOMPARE(lines.size(), 2);
        QCOMPARE(lines[0].State, LimitState::AmberHigh);
        QCOMPARE(lines[0].Value, 120.0);
        QCOMPARE(lines[1].State, LimitState::RedHigh);
        QCOMPARE(lines[1].Value, 150.0);
        window_->SelectChannel(1);
        QVERIFY(Chart()->LimitLines().Shown().isEmpty());
    }

    // Limits that come after the beacons colour them at once.
    void newLimitsApplyToWhatIsShown() {
        SetUpWindow();
        OpenWithDialog({WriteFrames("pass.kss", {Marker(151)})});
        QCOMPARE(Background(0), QColor(Qt::white));
        window_->SetLimits(LimitsOf(kMarkerLimits));
        QCOMPARE(Background(0), QColor(255, 112, 112));
        window_->SetLimits(LimitTable());
        QCOMPARE(Background(0), QColor(Qt::white));
    }

    // An unsound limits file is told at start, beside what conf.ini had to say.
    void startUpNotesShareTheStatusLine() {
        Configuration config;
        config.Notes = {
            "/opt/orvanta/conf.ini: only its first 1 MiB was read",
            "/opt/orvanta/limits.ini: line 4: \"6,5\" is not a number; no limits apply"};
        SetUpWindow(config);
        QCOMPARE(Text("Text4"),
                 QStringLiteral("/opt/orvanta/conf.ini: only its first 1 MiB was read · "
                                "/opt/orvanta/limits.ini: line 4: \"6,5\" is not a number; no "
                                "limits apply"));
    }

    // Logs named on the command line are opened at once: the notes stay
    // in front of the open's summary, and leave with the next status.
    void startUpNotesStayWithTheFirstOpensSummary() {
        Configuration config;
        config.Notes = {
            "/opt/orvanta/limits.ini: line 4: \"6,5\" is not a number; no limits apply"};
        SetUpWindow(config);
        const QString log = WriteLog({"pass.kss", 2, 1, ""});
        window_->Opener().Open({log});
        const QString summary = log + QStringLiteral(": 2 beacons, 0 time stamps, 0 other frames");
        QCOMPARE(Text("Text4"), QStringLiteral("/opt/orvanta/limits.ini: line 4: \"6,5\" is not a "
                                               "number; no limits apply · ") +
                                    summary);
        QCOMPARE(Find<QLineEdit>("Text4")->toolTip(), Text("Text4"));  // too long for the line
        window_->Opener().Open({log});
        QCOMPARE(Text("Text4"), summary);
    }

    // Following a TNC from the start keeps them after the connection's state.
    void startUpNotesStayBesideALivePass() {
        Configuration config;
        config.Notes = {"/opt/orvanta/conf.ini: only its first 1 MiB was read"};
        config.RecordFolder = (dir_->path() + QStringLiteral("/recordings")).toStdString();
        SetUpWindow(config);
        window_->ConnectTo({app::TncAddress::Protocol::KissTcp, "127.0.0.1", 9});
        QVERIFY2(Text("Text4").endsWith(
                     QStringLiteral(" · /opt/orvanta/conf.ini: only its first 1 MiB was read")),
                 qPrintable(Text("Text4")));
        window_->DisconnectTnc();
    }

  private:
    static tools::BeaconBuilder Marker(int value) {
        tools::BeaconBuilder b;
        b.Int32(30, value);
        return b;
    }
    QColor Background(int channel) {
        return Find<QLineEdit>(QStringLiteral("Text1_%1").arg(channel))
            ->palette()
            .color(QPalette::Base);
    }
    QColor TextColor(int channel) {
        return Find<QLineEdit>(QStringLiteral("Text1_%1").arg(channel))
            ->palette()
            .color(QPalette::Text);
    }
};

}  // namespace orvanta::test
