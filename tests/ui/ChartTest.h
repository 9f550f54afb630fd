// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "WindowFixture.h"

namespace orvanta::test {

// The history chart as the operator works with it: linked to the navigator.
class ChartTest : public QObject, protected WindowFixture {
    Q_OBJECT

  private slots:
    // Qt Test runs init before each test slot and cleanup after it, so every slot gets a new,
    // shown window.
    void init() {
        SetUpWindow();
        window_->show();
    }

    void cleanup() {
        // The window is released before dir_, the folder its logs were written to.
        window_.reset();
        dir_.reset();
    }

    void markerFollowsTheNavigator() {
        QVERIFY(!Chart()->MarkerShown());
        OpenWithDialog({WriteLog({"m.kss", 5, 1, "2018-05-29 11:04:50"})});
        // Rows are counted from 0 while the navigator counts from 1: navigator value 4 puts the
        // marker on row 3.
        QCOMPARE(Chart()->MarkerRow(), 0);
        QVERIFY(Chart()->MarkerShown());
        Navigator()->setValue(4);
        QCOMPARE(Chart()->MarkerRow(), 3);
        // Check1 switches between bars and a line; the marker has to survive the redraw this
        // causes.
        QTest::mouseClick(Find<QCheckBox>("Check1"), Qt::LeftButton);
        QVERIFY2(Chart()->MarkerShown(), "a redraw keeps the marker");
        // Opening a log without beacons hides the marker again.
        OpenWithDialog({WriteLog({"empty.kss", 0, 1, ""})});
        QVERIFY(!Chart()->MarkerShown());
    }

    // Runs the click test once with bars and once after Check1 has switched to a line.
    void clickOnARowMovesTheNavigator_data() {
        QTest::addColumn<bool>("bars");
        QTest::newRow("bars") << true;
        QTest::newRow("line") << false;
    }

    void clickOnARowMovesTheNavigator() {
        QFETCH(bool, bars);
        OpenWithDialog({WriteLog({"c.kss", 60, 100, "2018-05-29 11:04:50"})});
        if (!bars) {
            QTest::mouseClick(Find<QCheckBox>("Check1"), Qt::LeftButton);
        }
        // A click on row 41 sets the navigator to 42 and updates the counter text, the shown value
        // and the marker to match.
        QTest::mouseClick(Chart()->Plot(), Qt::LeftButton, {}, Chart()->RowPoint(41));
        QCOMPARE(Navigator()->value(), 42);
        QCOMPARE(Text("Text2"), QStringLiteral("#42 / 60"));
        QCOMPARE(Value(0), QStringLiteral("141"));
        QCOMPARE(Chart()->MarkerRow(), 41);
        // Beside the axis rectangle nothing is picked.
        QTest::mouseClick(Chart()->Plot(), Qt::LeftButton, {}, QPoint(1, 1));
        QCOMPARE(Navigator()->value(), 42);
    }

    void hoverTextDescribesTheBeacon() {
        tools::BeaconBuilder b;
        // Two equal beacons are written; channel 17 is selected so the tooltip's last line names
        // that channel.
        OpenWithDialog({WriteFrames(QStringLiteral("h.kss"), {b, b}, "2018-05-29 11:04:50")});
        window_->SelectChannel(17);
        // The tip for row 1 has four lines: the 1-based row number, the receive time, the OBC
        // time, and the channel with the same value Value(17) shows. A point outside the axes
        // gives an empty tip.
        const QString tip = Chart()->TipAt(Chart()->RowPoint(1));
        const QStringList lines = tip.split(QLatin1Char('\n'));
        QCOMPARE(lines.size(), 4);
        QCOMPARE(lines[0], QStringLiteral("#2"));
        QCOMPARE(lines[1], QStringLiteral("RX Time 2018-05-29 11:04:50"));
        QVERIFY(lines[2].startsWith(QStringLiteral("OBC Time ")));
        QCOMPARE(lines[3], QStringLiteral("Radio Temp: %1 C").arg(Value(17)));
        QVERIFY(Chart()->TipAt(QPoint(1, 1)).isEmpty());
    }

  private:
};

}  // namespace orvanta::test
