// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <qcustomplot.h>

#include <unistd.h>

#include <QDirIterator>
#include <QPointer>
#include <QSet>
#include <QSignalSpy>
#include <QWheelEvent>
#include <QXmlStreamReader>
#include <cmath>
#include <iterator>
#include <string>

#include "WindowFixture.h"
#include "ui/chart/ChartWindow.h"

namespace orvanta::test {

// The history chart as the operator works with it: linked to the navigator.
class ChartTest : public QObject, protected WindowFixture {
    Q_OBJECT

  private slots:
    // QtTest runs every slot on one suite object, so the chooser member lives across tests.
    // Clearing it here drops any answer or offered names left by the test before.
    void init() {
        SetUpWindow();
        window_->SetChartFileChooser(chartChooser_);
        chartChooser_ = {};
        window_->show();
    }

    // The window is destroyed before the scratch folder that holds the logs it opened.
    void cleanup() {
        window_.reset();
        dir_.reset();
    }

    // The navigator counts beacons from 1 and the marker counts rows from 0, so navigator 4 is
    // marker row 3.
    void markerFollowsTheNavigator() {
        QVERIFY(!Chart()->MarkerShown());
        OpenWithDialog({WriteLog({"m.kss", 5, 1, "2018-05-29 11:04:50"})});
        QCOMPARE(Chart()->MarkerRow(), 0);
        QVERIFY(Chart()->MarkerShown());
        Navigator()->setValue(4);
        QCOMPARE(Chart()->MarkerRow(), 3);
        // Check1 switches between bars and line. The redraw it causes must bring the marker back.
        QTest::mouseClick(Find<QCheckBox>("Check1"), Qt::LeftButton);
        QVERIFY2(Chart()->MarkerShown(), "a redraw keeps the marker");
        // Opening a log with no beacons leaves nothing to mark.
        OpenWithDialog({WriteLog({"empty.kss", 0, 1, ""})});
        QVERIFY(!Chart()->MarkerShown());
    }

    void clickOnARowMovesTheNavigator_data() {
        QTest::addColumn<bool>("bars");
        QTest::newRow("bars") << true;
        QTest::newRow("line") << false;
    }

    void clickOnARowMovesTheNavigator() {
        QFETCH(bool, bars);
        // Bars are the default, so the line row clicks Check1 to switch to the line.
        OpenWithDialog({WriteLog({"c.kss", 60, 100, "2018-05-29 11:04:50"})});
        if (!bars) {
            QTest::mouseClick(Find<QCheckBox>("Check1"), Qt::LeftButton);
        }
        // Row 41 is the 42nd of 60 beacons. The expected channel-0 reading of 141 is 100 + 41.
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
        // Two beacons from one builder are identical, so the tip's lines depend only on the row
        // and channel.
        OpenWithDialog({WriteFrames(QStringLiteral("h.kss"), {b, b}, "2018-05-29 11:04:50")});
        window_->SelectChannel(17);
        const QString tip = Chart()->TipAt(Chart()->RowPoint(1));
        const QStringList lines = tip.split(QLatin1Char('\n'));
        QCOMPARE(lines.size(), 4);
        QCOMPARE(lines[0], QStringLiteral("#2"));
        QCOMPARE(lines[1], QStringLiteral("RX Time 2018-05-29 11:04:50"));
        QVERIFY(lines[2].startsWith(QStringLiteral("OBC Time ")));
        QCOMPARE(lines[3], QStringLiteral("Radio Temp: %1 C").arg(Value(17)));
        // A point off the axis rectangle has no beacon and gives an empty tip.
        QVERIFY(Chart()->TipAt(QPoint(1, 1)).isEmpty());
    }

    void hoverTextListsEveryChartedChannel() {
        tools::BeaconBuilder first, second;
        // The two beacons differ in the fields read back below, so each tip line shows which
        // beacon it came from.
        first.Int32(30, 7).Int16(67, -3).Byte(83, 200);
        second.Int32(30, 8).Int16(67, 21).Byte(83, 100);
        OpenWithDialog({WriteFrames(QStringLiteral("o.kss"), {first, second})});
        const QString firstVolts = Value(24);
        Navigator()->setValue(2);
        const QString secondVolts = Value(24);
        QVERIFY(firstVolts != secondVolts);
        window_->SelectChannel(17);
        // Ctrl+click adds the channels as overlays. They appear in the tip in the order added,
        // after the charted channel.
        for (const char* other : {"Option1_0", "Option1_24"}) {
            QTest::mouseClick(Find<QRadioButton>(QString::fromLatin1(other)), Qt::LeftButton,
                              Qt::ControlModifier);
        }
        const QStringList lines = Chart()->TipAt(Chart()->RowPoint(1)).split(QLatin1Char('\n'));
        QCOMPARE(lines.size(), 6);
        QCOMPARE(lines[0], QStringLiteral("#2"));
        QCOMPARE(lines[3], QStringLiteral("Radio Temp: 21 C"));
        QCOMPARE(lines[4], QStringLiteral("abs SD log block: 8"));
        QCOMPARE(lines[5], QStringLiteral("CDH 5V: %1 V").arg(secondVolts));
        // Each line tells the beacon under the pointer, not the one in the grid.
        QVERIFY(
            Chart()
                ->TipAt(Chart()->RowPoint(0))
                .endsWith(QStringLiteral("\nRadio Temp: -3 C\nabs SD log block: 7\nCDH 5V: %1 V")
                              .arg(firstVolts)));
        // Back to one channel, one value.
        window_->SelectChannel(17);
        // Selecting the charted channel again clears the overlays, so the tip is back to four
        // lines.
        QCOMPARE(Chart()->TipAt(Chart()->RowPoint(1)).split(QLatin1Char('\n')).size(), 4);
    }

    void wheelZoomsAroundThePointerAndValuesFollow() {
        OpenWithDialog({WriteLog({"z.kss", 100, 1, "2018-05-29 11:04:50"})});
        window_->SelectChannel(0);  // channel 0 holds 1 to 100
        const QPoint at = Chart()->RowPoint(25);
        // Three notches zoom by 0.8³ ≈ 0.51, so about 51 of the 100 rows stay in view.
        Wheel(at, 120 * 3);
        QVERIFY(Chart()->Zoomed());
        const ui::KeyRange view = Chart()->View();
        QVERIFY2(view.Span() < 60, "three notches show about half");
        QVERIFY(view.Contains(25));
        QCOMPARE(Chart()->RowAt(at), 25);  // the row under the pointer stays there
        QVERIFY2(YAxis()->range().upper < 100, "the value axis spans the rows shown");
        QVERIFY(Chart()->TickPositions().size() >= 2);
        // Twenty notches out multiply the span by 1.25²⁰ ≈ 87, which stops at the full range.
        Wheel(at, -120 * 20);
        QVERIFY2(!Chart()->Zoomed(), "zooming far out ends in the whole data");
        // Bars hold zero, so values 1 to 100 get 0 to 100 + 5% of 100 = 105.
        QCOMPARE(YAxis()->range().upper, 105.0);
    }

    void dragPansAndIsNoClick() {
        OpenWithDialog({WriteLog({"p.kss", 100, 1, "2018-05-29 11:04:50"})});
        // Five notches zoom by 0.8⁵ ≈ 0.33, so there is room to pan either way.
        Wheel(Chart()->RowPoint(50), 120 * 5);
        const ui::KeyRange before = Chart()->View();
        const QPoint from = Chart()->RowPoint(50);
        // Dragging right by 60 px moves the view to earlier keys with its span unchanged, and
        // picks no row.
        Drag(from, from + QPoint(60, 0), Qt::NoModifier);
        const ui::KeyRange after = Chart()->View();
        QVERIFY2(after.Low < before.Low, "dragging right shows earlier rows");
        QCOMPARE(after.Span(), before.Span());
        QCOMPARE(Navigator()->value(), 1);
        // A click on a zoomed chart picks the row under it.
        QTest::mouseClick(Chart()->Plot(), Qt::LeftButton, {}, Chart()->RowPoint(45));
        QCOMPARE(Navigator()->value(), 46);
    }

    void shiftDragZoomsToTheStretch() {
        OpenWithDialog({WriteLog({"s.kss", 100, 1, "2018-05-29 11:04:50"})});
        // A Shift-drag from row 70 back to row 40 zooms to that stretch in either order. Navigator
        // 1 shows it picked nothing.
        Drag(Chart()->RowPoint(70), Chart()->RowPoint(40), Qt::ShiftModifier);
        QVERIFY(Chart()->Zoomed());
        QVERIFY(std::abs(Chart()->View().Low - 40) < 1);
        QVERIFY(std::abs(Chart()->View().High - 70) < 1);
        QCOMPARE(Navigator()->value(), 1);
    }

    void doubleClickAndHomeShowAll() {
        OpenWithDialog({WriteLog({"h.kss", 100, 1, "2018-05-29 11:04:50"})});
        Wheel(Chart()->RowPoint(50), 360);
        // A double-click resets the zoom without moving the navigator.
        QTest::mouseDClick(Chart()->Plot(), Qt::LeftButton, {}, Chart()->RowPoint(50));
        QVERIFY(!Chart()->Zoomed());
        QCOMPARE(Navigator()->value(), 1);
        Wheel(Chart()->RowPoint(50), 360);
        Chart()->Plot()->setFocus();
        // Home needs the keyboard focus on the plot itself.
        QTest::keyClick(Chart()->Plot(), Qt::Key_Home);
        QVERIFY(!Chart()->Zoomed());
        QCOMPARE(Navigator()->value(), 1);  // Home is the chart's, not the navigator's
        // A new open shows its beacons whole.
        Wheel(Chart()->RowPoint(50), 360);
        // Opening a new log resets any zoom.
        OpenWithDialog({WriteLog({"n.kss", 30, 1, "2018-05-29 11:04:50"})});
        QVERIFY(!Chart()->Zoomed());
    }

    // A double-click comes as a click, the double-click and a release: the
    // zoom is reset, and the navigator stays where it was before.
    void aDoubleClickOnlyResetsTheZoom_data() {
        QTest::addColumn<bool>("bars");
        QTest::newRow("bars") << true;
        QTest::newRow("line") << false;
    }

    void aDoubleClickOnlyResetsTheZoom() {
        QFETCH(bool, bars);
        OpenWithDialog({WriteLog({"d.kss", 100, 1, "2018-05-29 11:04:50"})});
        if (!bars) {
            // Bars are the default, so the line row switches with Check1 first.
            QTest::mouseClick(Find<QCheckBox>("Check1"), Qt::LeftButton);
        }
        QTest::mouseClick(Chart()->Plot(), Qt::LeftButton, {}, Chart()->RowPoint(20));
        QCOMPARE(Navigator()->value(), 21);
        Wheel(Chart()->RowPoint(50), 360);
        const QPoint at = Chart()->RowPoint(50);
        // A real double-click arrives as a press and release, a double-click event, and a release.
        // The first click alone would pick row 51. The test requires the navigator, status text
        // and marker to stay on beacon 21 once the double-click follows.
        QTest::mouseClick(Chart()->Plot(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(Chart()->Plot(), Qt::LeftButton, {}, at);
        QTest::mouseRelease(Chart()->Plot(), Qt::LeftButton, {}, at);
        QVERIFY(!Chart()->Zoomed());
        QCOMPARE(Navigator()->value(), 21);
        QCOMPARE(Text("Text2"), QStringLiteral("#21 / 100"));
        QCOMPARE(Chart()->MarkerRow(), 20);
        // A later single click picks again.
        QTest::mouseClick(Chart()->Plot(), Qt::LeftButton, {}, Chart()->RowPoint(70));
        QCOMPARE(Navigator()->value(), 71);
    }

    // Home reaches the chart after a wheel zoom or a drag, without a click first.
    void wheelAndDragGiveTheChartTheFocus_data() {
        QTest::addColumn<bool>("drag");
        QTest::newRow("wheel") << false;
        QTest::newRow("drag") << true;
    }

    void wheelAndDragGiveTheChartTheFocus() {
        QFETCH(bool, drag);
        // Focus checks need an active window. Offscreen runs wait until it is active.
        QApplication::setActiveWindow(window_.get());
        QVERIFY(QTest::qWaitForWindowActive(window_.get()));
        OpenWithDialog({WriteLog({"f.kss", 100, 1, "2018-05-29 11:04:50"})});
        auto* selector = Find<QRadioButton>("Option1_3");
        // The test starts from focus on a channel selector, so that a Home key missing the chart
        // would reach the selector.
        selector->setFocus(Qt::TabFocusReason);
        QCOMPARE(QApplication::focusWidget(), selector);
        if (drag) {
            // The drag row first zooms so the view has room to pan. Focus then goes back to the
            // selector, so only the drag itself can move it to the chart.
            Chart()->ZoomToPixels(Chart()->RowPoint(20).x(), Chart()->RowPoint(60).x());
            selector->setFocus(Qt::TabFocusReason);
            const QPoint from = Chart()->RowPoint(40);
            Drag(from, from + QPoint(30, 0), Qt::NoModifier);
        } else {
            Wheel(Chart()->RowPoint(50), 360);
        }
        QVERIFY(Chart()->Zoomed());
        QCOMPARE(QApplication::focusWidget(), Chart()->Plot());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Home);
        QVERIFY(!Chart()->Zoomed());
        // Channel 3 still being current shows that Home went to the chart and not to the selector
        // group.
        QCOMPARE(window_->CurrentChannel(), 3);
    }

    // A bare chart, not in the window, so the test controls each Draw directly.
    void newBeaconsKeepTheZoomUnlessItShowedTheNewest() {
        ui::ChannelChart chart;
        chart.resize(600, 250);
        chart.show();
        const QVector<double> hundred = Ramp(100);
        chart.Draw(true, hundred, QVector<QString>(100));
        // Rows 20 to 40 neither show all nor touch the newest, so growth to 110 must leave the
        // view alone.
        chart.ZoomToPixels(chart.RowPoint(20).x(), chart.RowPoint(40).x());
        const ui::KeyRange middle = chart.View();
        chart.Draw(true, Ramp(110), QVector<QString>(110));
        QCOMPARE(chart.View(), middle);
        // A pan of -10000 px goes past the end. The view stops at the newest row, high 109.5.
        chart.PanPixels(-10000);  // to the newest
        QCOMPARE(chart.View().High, 109.5);
        // Now ending at the newest, the view follows ten new rows to 119.5 with its span kept.
        chart.Draw(true, Ramp(120), QVector<QString>(120));
        QCOMPARE(chart.View().High, 119.5);
        QCOMPARE(chart.View().Span(), middle.Span());
        // Once the table is full the oldest leave: a view elsewhere stays on its beacons.
        chart.PanPixels(10000);
        const ui::KeyRange start = chart.View();
        // ShiftRows(5) reports five oldest rows dropped. The view moves 5 keys earlier to stay on
        // its beacons, but not below -0.5.
        chart.ShiftRows(5);
        chart.Draw(true, Ramp(120), QVector<QString>(120));
        QCOMPARE(chart.View().Low, std::max(-0.5, start.Low - 5));
    }

    void timeAxisFromTheBoxOrTheMenu() {
        auto* box = Find<QCheckBox>("Check2");
        // The accelerator ampersand is removed before comparing the box's label.
        QCOMPARE(box->text().remove(QLatin1Char('&')), QStringLiteral("T"));
        QVERIFY(!box->isChecked());
        QVERIFY2(!box->geometry().intersects(Find<QCheckBox>("Check1")->geometry()),
                 "T stands beside B");
        QAction* menu = TimeAction();
        QCOMPARE(menu->text(), QStringLiteral("Time axis"));
        OpenWithDialog({WriteLog({"t.kss", 3, 1, "2018-05-29 11:04:50"})});
        // The box and the menu action stay in step both ways: the box checks the action here, and
        // the action unchecks the box below.
        box->click();
        QVERIFY(Chart()->ShowsTime());
        QVERIFY(menu->isChecked());
        QCOMPARE(Plot()->xAxis->label(), QStringLiteral("Reception time (UTC)"));
        QVERIFY(
            Chart()->TickLabels().join(QLatin1Char(' ')).contains(QStringLiteral("2018-05-29")));
        menu->trigger();
        QVERIFY(!Chart()->ShowsTime());
        QVERIFY(!box->isChecked());
        // Back on rows, the key axis has no title, and its first tick shows the first beacon's
        // time of day.
        QVERIFY2(Plot()->xAxis->label().isEmpty(), "the row axis has no title");
        QCOMPARE(Chart()->TickLabels().first(), QStringLiteral("11:04:50"));
    }

    void timeAxisBreaksTheLineBetweenPasses() {
        // The two logs are about 85 minutes apart, far beyond the 300 s that joins a line, so the
        // line breaks between them.
        OpenWithDialog({WriteLog({"a.kss", 3, 1, "2018-05-29 11:04:50"}),
                        WriteLog({"b.kss", 2, 10, "2018-05-29 12:30:00"})});
        window_->SelectChannel(0);
        QTest::mouseClick(Find<QCheckBox>("Check1"), Qt::LeftButton);  // line
        TimeAction()->trigger();
        const auto* data = Plot()->graph(0)->data().data();
        // Data points 0 to 2 hold the first pass's 1, 2 and 3. Point 3 is the NaN break, and point
        // 4 starts the second pass at 10.
        QCOMPARE(data->size(), 6);  // five beacons and the break between the passes
        QCOMPARE(data->at(2)->value, 3.0);
        QVERIFY(std::isnan(data->at(3)->value));
        QCOMPARE(data->at(4)->value, 10.0);
        // A click picks the beacon at its time; the rows of the second pass share one.
        QTest::mouseClick(Chart()->Plot(), Qt::LeftButton, {}, Chart()->RowPoint(3));
        QCOMPARE(Navigator()->value(), 4);
        // Zoomed into the first pass, its beacons fill the axis.
        Chart()->ZoomToPixels(Chart()->RowPoint(0).x() - 30, Chart()->RowPoint(0).x() + 30);
        QVERIFY(Chart()->View().Span() < Chart()->FullRange().Span() / 4);
        QVERIFY(Plot()->yAxis->range().upper < 5);
    }

    // A pass of one beacon has no line to draw; it shows as a point of the
    // line's colour, on the time axis and for an overlaid channel too.
    void aBeaconAloneInItsPassShowsAsAPoint() {
        // The middle log's one beacon, row 3 with value 10, has no neighbour in its pass within
        // 300 s.
        OpenWithDialog({WriteLog({"a.kss", 3, 1, "2018-05-29 11:04:50"}),
                        WriteLog({"b.kss", 1, 10, "2018-05-29 12:30:00"}),
                        WriteLog({"c.kss", 2, 20, "2018-05-29 14:00:00"})});
        window_->SelectChannel(0);
        QTest::mouseClick(Find<QCheckBox>("Check1"), Qt::LeftButton);  // line
        TimeAction()->trigger();
        // The line's colour must appear near row 3 at value 10 and not at 30. This shows a mark is
        // drawn at the beacon, not a stray stroke.
        QVERIFY2(ColourNear(Plot()->graph(0)->pen().color(), 3, 10.0), "the charted channel");
        QVERIFY2(!ColourNear(Plot()->graph(0)->pen().color(), 3, 30.0), "only at its value");
        window_->SelectChannel(17);
        // Channel 0 as an overlay has its own axis, so the colour is looked for at value 10 on
        // that axis.
        QTest::mouseClick(Find<QRadioButton>("Option1_0"), Qt::LeftButton, Qt::ControlModifier);
        const QCPGraph* overlay = Chart()->Overlays().Line(0);
        QVERIFY2(ColourNear(overlay->pen().color(), 3, 10.0, overlay->valueAxis()),
                 "an overlaid channel");
        // Switching back to bars hides every graph, lone-point marks included.
        QTest::mouseClick(Find<QCheckBox>("Check1"), Qt::LeftButton);  // bars
        window_->SelectChannel(0);
        for (int i = 0; i < Plot()->graphCount(); ++i) {
            QVERIFY2(!Plot()->graph(i)->visible(), "bars draw no line and no points");
        }
    }

    // Field 30 is set so the unstamped beacon's tip, or its time, is not all zeros.
    void beaconsWithoutReceptionTimeStandAtTheirOnBoardTime() {
        tools::BeaconBuilder b;
        b.Int32(30, 7);
        // The first file has no stamp; the second's stamp does not reach back.
        OpenWithDialog({WriteFrames(QStringLiteral("a.kss"), {b}),
                        WriteLog({"b.kss", 1, 1, "2018-05-29 11:04:50"})});
        TimeAction()->trigger();
        // One of two beacons has a reception time, which gives the mixed title.
        QCOMPARE(Plot()->xAxis->label(),
                 QStringLiteral("Reception time (UTC), on-board time where none"));
        // A file without stamps alone gives the on-board title, and still some ticks.
        OpenWithDialog({WriteFrames(QStringLiteral("c.kss"), {b})});
        QVERIFY2(Chart()->ShowsTime(), "the time axis stays on across opens");
        QCOMPARE(Plot()->xAxis->label(), QStringLiteral("On-board time"));
        QVERIFY(!Chart()->TickPositions().isEmpty());
    }

    void ctrlClickOverlaysFurtherChannels() {
        OpenWithDialog({WriteLog({"o.kss", 20, 1, "2018-05-29 11:04:50"})});
        // Radio Temp (C) is charted, and four further channels are then Ctrl+clicked.
        window_->SelectChannel(17);  // Radio Temp (C)
        const QStringList added{"Option1_0", "Option1_16", "Option1_18", "Option1_20"};
        for (const QString& name : added) {
            QTest::mouseClick(Find<QRadioButton>(name), Qt::LeftButton, Qt::ControlModifier);
        }
        QCOMPARE(window_->CurrentChannel(), 17);
        // The overlays stop at three. The fourth click, on channel 20, neither adds a line nor
        // checks its button.
        QCOMPARE(Chart()->Overlays().Count(), 3);  // four channels in all: the fourth is left out
        QVERIFY(Plot()->legend->visible());
        QStringList legend;
        for (int i = 0; i < Plot()->legend->itemCount(); ++i) {
            legend << static_cast<QCPPlottableLegendItem*>(Plot()->legend->item(i))
                          ->plottable()
                          ->name();
        }
        QCOMPARE(legend.size(), 4);
        // The legend's box and its entries stay within the plot's sides, at
        // the widths of a narrow and of a wide chart.
        for (const int width : {500, 657, 1200}) {
            Chart()->resize(width, Chart()->height());
            // The legend's layout is measured only after a replot at the new width.
            Plot()->replot();
            const QRect plot = Plot()->axisRect()->rect();
            const QRect box = Plot()->legend->outerRect();
            QVERIFY2(box.left() >= plot.left() && box.right() <= plot.right(),
                     qPrintable(QStringLiteral("%1: legend %2..%3, plot %4..%5")
                                    .arg(width)
                                    .arg(box.left())
                                    .arg(box.right())
                                    .arg(plot.left())
                                    .arg(plot.right())));
            for (const QCPLayoutElement* entry : Plot()->legend->elements(false)) {
                if (entry != nullptr) {  // a grid's empty cells count as elements too
                    QVERIFY2(box.contains(entry->outerRect()), qPrintable(QString::number(width)));
                }
            }
        }
        QCOMPARE(legend[0], QStringLiteral("Radio Temp (C)"));
        QCOMPARE(legend[1], QStringLiteral("abs SD log block"));
        QSet<QRgb> colours;
        // Each overlay must get a colour different from the others.
        for (int i = 0; i < 3; ++i) {
            colours.insert(Chart()->Overlays().Line(i)->pen().color().rgb());
        }
        QCOMPARE(colours.size(), 3);
        // Units other than the charted one's have axes of their own on the right.
        QVERIFY(Chart()->Overlays().Line(0)->valueAxis() != Plot()->yAxis);
        QCOMPARE(Chart()->Overlays().Line(0)->valueAxis()->axisType(), QCPAxis::atRight);
        QVERIFY(!Find<QRadioButton>("Option1_20")->isChecked());
        // Ctrl+click on a line takes it off again; a plain click charts one channel.
        QTest::mouseClick(Find<QRadioButton>("Option1_0"), Qt::LeftButton, Qt::ControlModifier);
        QCOMPARE(Chart()->Overlays().Count(), 2);
        // A plain click makes channel 20 the charted one and clears every overlay, so the legend
        // hides.
        QTest::mouseClick(Find<QRadioButton>("Option1_20"), Qt::LeftButton);
        QCOMPARE(window_->CurrentChannel(), 20);
        QCOMPARE(Chart()->Overlays().Count(), 0);
        QVERIFY(!Plot()->legend->visible());
        QVERIFY(!Find<QRadioButton>("Option1_16")->isChecked());
    }

    // With overlays the legend stands in a row above the plot, covering no
    // beacon; back to one channel, the plot has its whole height again.
    void theLegendStandsAboveThePlot_data() {
        QTest::addColumn<bool>("timeAxis");
        QTest::newRow("rows") << false;
        QTest::newRow("time") << true;
    }

    void theLegendStandsAboveThePlot() {
        QFETCH(bool, timeAxis);
        OpenWithDialog({WriteLog({"a.kss", 10, 1, "2018-05-29 11:04:50"}),
                        WriteLog({"b.kss", 10, 20, "2018-05-29 12:30:00"})});
        if (timeAxis) {
            TimeAction()->trigger();
        }
        window_->SelectChannel(17);
        // The axis rectangle with one channel, compared again at the end to show the legend's row
        // is given back.
        const QRect alone = Plot()->axisRect()->rect();
        for (const char* other : {"Option1_0", "Option1_16", "Option1_18"}) {
            QTest::mouseClick(Find<QRadioButton>(QString::fromLatin1(other)), Qt::LeftButton,
                              Qt::ControlModifier);
        }
        const QRect legend = Plot()->legend->outerRect();
        const QRect data = Plot()->axisRect()->rect();
        QVERIFY(Plot()->legend->visible());
        QVERIFY2(!legend.intersects(data), "the legend covers none of the plot");
        QVERIFY2(legend.bottom() < data.top(), "it stands above the plot");
        QVERIFY(Plot()->rect().contains(legend));
        // Four short names fit one row at this width.
        QCOMPARE(Plot()->legend->rowCount(), 1);  // four short names share one row
        QCOMPARE(Plot()->legend->itemCount(), 4);
        window_->SelectChannel(17);
        QVERIFY(!Plot()->legend->visible());
        QCOMPARE(Plot()->axisRect()->rect(), alone);
    }

    void savingWritesThePictureItsNameAsksFor_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("svg");
        QTest::newRow("png") << QStringLiteral("c.png") << false;
        QTest::newRow("svg") << QStringLiteral("c.svg") << true;
        QTest::newRow("suffix in capitals") << QStringLiteral("C.SVG") << true;
    }

    void savingWritesThePictureItsNameAsksFor() {
        QFETCH(QString, name);
        QFETCH(bool, svg);
        OpenWithDialog({WriteLog({"c.kss", 20, 1, "2018-05-29 11:04:50"})});
        window_->SelectChannel(17);
        QTest::mouseClick(Find<QRadioButton>("Option1_0"), Qt::LeftButton, Qt::ControlModifier);
        const QString status = Text("Text4");
        // The chooser has no answer yet, so the save is cancelled. The offered name is the log's
        // base name plus "-chart" in its folder, and the status line is untouched.
        SaveAction()->trigger();  // cancelled
        QCOMPARE(chartChooser_.Offered, QStringList{dir_->filePath(QStringLiteral("c-chart"))});
        QCOMPARE(Text("Text4"), status);

        const QString path = dir_->filePath(name);
        chartChooser_.Answer = path;
        SaveAction()->trigger();
        // The format follows the suffix, matched case-insensitively, and no message box appears.
        QCOMPARE(Text("Text4"), path + QStringLiteral(" saved"));
        QVERIFY(messages_->Shown.empty());
        // Only the log and the picture are left in the folder. No temporary or side file remains.
        QCOMPARE(ScratchFiles(), (QSet<QString>{QStringLiteral("c.kss"), name}));
        if (svg) {
            VerifySvg(path, QStringLiteral("Radio Temp (C)"));
        } else {
            QImage image;
            QVERIFY(image.load(path, "PNG"));
            QCOMPARE(image.size(), Chart()->Plot()->size());
            QSet<QRgb> colours;
            // Pixels are sampled every 3 px across the middle row. More than two colours rule out
            // a blank or two-tone image.
            for (int x = 0; x < image.width(); x += 3) {
                colours.insert(image.pixel(x, image.height() / 2));
            }
            QVERIFY2(colours.size() > 2, "the picture shows the chart, not a blank");
        }
    }

    // A saved picture stands alone: it names the channel and unit in a
    // title, titles both axes and keeps the legend; the screen's chart is
    // left as it was.
    void savedPicturesSayWhatTheyShow() {
        OpenWithDialog({WriteLog({"c.kss", 20, 1, "2018-05-29 11:04:50"})});
        window_->SelectChannel(17);  // Radio Temp (C)
        QTest::mouseClick(Find<QRadioButton>("Option1_0"), Qt::LeftButton, Qt::ControlModifier);
        const QString svg = dir_->filePath(QStringLiteral("c.svg"));
        chartChooser_.Answer = svg;
        SaveAction()->trigger();
        const QStringList texts = SvgTexts(svg);
        // The saved picture titles the channel and unit, titles both axes, and carries the
        // overlay's legend entry.
        for (const char* shown :
             {"Radio Temp (C)", "Beacon (reception time)", "C", "abs SD log block"}) {
            QVERIFY2(texts.contains(QString::fromUtf8(shown)), shown);
        }
        QCOMPARE(texts.count(QStringLiteral("Radio Temp (C)")), 2);  // the title and the legend
        // With the time axis on, the next save takes the time axis title. The time axis is then
        // switched back.
        TimeAction()->trigger();
        SaveAction()->trigger();
        QVERIFY(SvgTexts(svg).contains(QStringLiteral("Reception time (UTC)")));
        TimeAction()->trigger();

        // One channel: on screen nothing stands above the plot.
        window_->SelectChannel(17);
        const QRect plotArea = Plot()->axisRect()->rect();
        const QImage screen = Chart()->Plot()->grab().toImage();
        const QString png = dir_->filePath(QStringLiteral("c.png"));
        chartChooser_.Answer = png;
        SaveAction()->trigger();
        QImage image;
        QVERIFY(image.load(png, "PNG"));
        QCOMPARE(image.size(), screen.size());
        const auto dark = [](const QImage& picture, QRect band) {
            int count = 0;
            for (int y = band.top(); y <= band.bottom(); ++y) {
                for (int x = band.left(); x <= band.right(); ++x) {
                    count += qGray(picture.pixel(x, y)) < 128 ? 1 : 0;
                }
            }
            return count;
        };
        // The middle third of the top 10 px is where the saved PNG's title row stands.
        const QRect titleBand(screen.width() / 3, 0, screen.width() / 3, 10);
        // The same titles as in the SVG: here the title's row above the plot.
        QVERIFY2(dark(image, titleBand) > 10, "the title");
        // The screen's top 5 px of that band have no dark pixels. The plot area and empty axis
        // titles show the save left the screen chart unchanged.
        QCOMPARE(dark(screen, titleBand.adjusted(0, 0, 0, -5)), 0);
        QCOMPARE(Plot()->axisRect()->rect(), plotArea);
        QVERIFY(Plot()->xAxis->label().isEmpty());
        QVERIFY(Plot()->yAxis->label().isEmpty());
    }

    void savingFailuresNameTheFileAndLeaveNothingBehind_data() {
        QTest::addColumn<QString>("target");  // in the scratch folder unless absolute
        QTest::addColumn<QString>("reason");
        // Each row's reason is the text the save's message must end with, after the path and ": ".
        QTest::newRow("missing folder")
            << QStringLiteral("missing/c.png") << QStringLiteral("No such file or directory");
        // c.kss is a file, so a path through it as a folder fails.
        QTest::newRow("folder is a log")
            << QStringLiteral("c.kss/c.png") << QStringLiteral("Not a directory");
        QTest::newRow("a folder of that name")
            << QStringLiteral("taken.png") << QStringLiteral("Is a directory");
        QTest::newRow("other suffix")
            << QStringLiteral("c.jpg") << QStringLiteral("a chart is saved as .png or .svg");
        // The administrator writes into any folder of a disk; not into the
        // kernel's.
        QTest::newRow("unwritable folder")
            << (::geteuid() == 0 ? QStringLiteral("/sys/c.png") : QStringLiteral("locked/c.png"))
            << QStringLiteral("Permission denied");
    }

    void savingFailuresNameTheFileAndLeaveNothingBehind() {
        QFETCH(QString, target);
        QFETCH(QString, reason);
        OpenWithDialog({WriteLog({"c.kss", 5, 1, "2018-05-29 11:04:50"})});
        // Both folders are made in every row, so the row's target can rely on them.
        QDir(dir_->path()).mkpath(QStringLiteral("taken.png"));
        QDir(dir_->path()).mkpath(QStringLiteral("locked"));
        // Read and search only: files cannot be made inside locked.
        QFile::setPermissions(dir_->filePath(QStringLiteral("locked")),
                              QFile::ReadOwner | QFile::ExeOwner);
        const QSet<QString> before = ScratchFiles();
        const QString path = QDir(dir_->path()).filePath(target);
        chartChooser_.Answer = path;
        SaveAction()->trigger();
        // A failed save leaves the folder as it was. Exactly one message names the path and
        // reason, and the status line shows the same text.
        QCOMPARE(ScratchFiles(), before);
        QCOMPARE(messages_->Shown.size(), std::size_t{1});
        QCOMPARE(messages_->Shown[0].Text, path + QStringLiteral(": ") + reason);
        QCOMPARE(Text("Text4"), messages_->Shown[0].Text);
        // Write permission is given back so the scratch folder can be removed afterwards.
        QFile::setPermissions(dir_->filePath(QStringLiteral("locked")),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    void savingNeverWritesOntoALog_data() {
        QTest::addColumn<QString>("log");
        QTest::addColumn<QString>("link");  // how the picture's name reaches the log
        // A log named pass.png passes the suffix check, so only the open-log guard can stop the
        // write.
        QTest::newRow("the log's own name") << QStringLiteral("pass.png") << QString();
        QTest::newRow("symbolic link") << QStringLiteral("pass.kss") << QStringLiteral("symbolic");
        QTest::newRow("hard link") << QStringLiteral("pass.kss") << QStringLiteral("hard");
        // The link row points to a log whose name is in Latin-1 bytes, so the guard has to compare
        // paths as bytes on disk.
        QTest::newRow("link to a log named in Latin-1")
            << app::PathText::FromBytes("caf\xe9.kss") << QStringLiteral("symbolic");
    }

    void savingNeverWritesOntoALog() {
        QFETCH(QString, log);
        QFETCH(QString, link);
        const QString logPath = WriteLog({log, 3, 1, "2018-05-29 11:04:50"});
        OpenWithDialog({logPath});
        QString target = logPath;
        if (!link.isEmpty()) {
            target = dir_->filePath(QStringLiteral("alias.svg"));
            // Paths go to the system calls as the bytes PathText gives, which keeps the Latin-1
            // name intact.
            const std::string from = app::PathText::ToBytes(logPath);
            const std::string to = app::PathText::ToBytes(target);
            const bool made = link == QStringLiteral("hard")
                                  ? ::link(from.c_str(), to.c_str()) == 0
                                  : ::symlink(from.c_str(), to.c_str()) == 0;
            QVERIFY(made);
        }
        const auto content = [&] {
            std::ifstream file(app::PathText::ToBytes(logPath), std::ios::binary);
            return std::string(std::istreambuf_iterator<char>(file), {});
        };
        const std::string before = content();
        QVERIFY(!before.empty());
        chartChooser_.Answer = target;
        SaveAction()->trigger();
        // The log is compared byte for byte before and after the save, and one message names the
        // target.
        QCOMPARE(content(), before);
        QCOMPARE(messages_->Shown.size(), std::size_t{1});
        QCOMPARE(messages_->Shown[0].Text,
                 target + QStringLiteral(": this is a log being shown; it is never overwritten"));
    }

    // A chart fed by another keeps in step with it: values, bars or line,
    // limits, marker, axis and the beacons leaving a live table; its zoom
    // is its own, and a new open shows all in both.
    void aFollowingChartKeepsInStepWithItsSource() {
        ui::ChannelChart source;
        source.resize(600, 250);
        source.show();
        ui::ChannelChart follower;
        follower.resize(900, 400);
        follower.show();
        source.Draw(true, Ramp(100), QVector<QString>(100));
        source.SetMarker(7);
        // Following copies the source's rows, bars and marker at once.
        follower.Follow(source);
        QCOMPARE(follower.RowCount(), 100);
        QVERIFY(follower.ShowsBars());
        QCOMPARE(follower.MarkerRow(), 7);

        // Three limits are set and one left empty, so three lines show, the last at 90.
        const ChannelLimits limits{10.0, 20.0, std::nullopt, 90.0};
        source.LimitLines().Show(&limits);
        // Redrawing the source as a line over 120 rows carries the rows, the line style and the
        // limits to the follower.
        source.Draw(false, Ramp(120), QVector<QString>(120));
        QCOMPARE(follower.RowCount(), 120);
        QVERIFY(!follower.ShowsBars());
        QCOMPARE(follower.LimitLines().Shown().size(), 3);
        QCOMPARE(follower.LimitLines().Shown().last().Value, 90.0);
        source.SetMarker(30);
        QCOMPARE(follower.MarkerRow(), 30);

        // The follower zooms on its own. The source stays unzoomed.
        follower.ZoomToPixels(follower.RowPoint(40).x(), follower.RowPoint(60).x());
        QVERIFY(follower.Zoomed());
        QVERIFY(!source.Zoomed());
        const ui::KeyRange view = follower.View();
        // Five rows dropped from the source move the follower's view 5 keys earlier.
        source.ShiftRows(5);  // a full live table lets its oldest go
        source.Draw(false, Ramp(120), QVector<QString>(120));
        QCOMPARE(follower.View().Low, view.Low - 5);
        source.ZoomToPixels(source.RowPoint(10).x(), source.RowPoint(30).x());
        // ShowAll is the source's own reset and does not pass on. ResetZoom does, as a new open
        // would.
        source.ShowAll();  // the operator's own double-click stays in its chart
        QVERIFY(follower.Zoomed());
        source.ResetZoom();
        QVERIFY(!follower.Zoomed());

        QVector<double> times(120);
        for (int i = 0; i < times.size(); ++i) {
            // Times 10 s apart starting at 1527592290, which falls on 2018-05-29 per the reception
            // time in ChartTimeBase's test.
            times[i] = 1527592290 + 10 * i;
        }
        source.SetTimes(times, QStringLiteral("Reception time (UTC)"));
        source.SetTimeAxis(true);
        QVERIFY(follower.ShowsTime());
        QVERIFY(
            follower.TickLabels().join(QLatin1Char(' ')).contains(QStringLiteral("2018-05-29")));

        // A click on the follower is reported by the source's RowClicked, with the row picked in
        // the follower.
        QSignalSpy clicked(&source, &ui::ChannelChart::RowClicked);
        QTest::mouseClick(follower.Plot(), Qt::LeftButton, {}, follower.RowPoint(50));
        QCOMPARE(clicked.size(), 1);
        QCOMPARE(clicked[0][0].toInt(), 50);
    }

    // Above forty rows every k-th row is labelled; whether those labels
    // stand upright follows the chart's width as it is resized.
    void labelsStandUprightOnlyWhileTheyDoNotFitTheWidth() {
        ui::ChannelChart chart;
        chart.resize(300, 250);
        chart.show();
        // 100 rows with a time label each, so only every k-th row is labelled.
        chart.Draw(true, Ramp(100), QVector<QString>(100, QStringLiteral("11:04:50")));
        auto* plot = static_cast<QCustomPlot*>(chart.Plot());
        // At 300 px the labels do not fit lying flat and stand at -90°. At 3200 px they lie flat.
        // Narrowing again turns them back.
        QCOMPARE(plot->xAxis->tickLabelRotation(), -90.0);
        chart.resize(3200, 250);
        QCOMPARE(plot->xAxis->tickLabelRotation(), 0.0);
        chart.resize(300, 250);
        QCOMPARE(plot->xAxis->tickLabelRotation(), -90.0);
    }

    void theChartWindowShowsTheChartAndFollowsTheWindow() {
        OpenWithDialog({WriteLog({"w.kss", 60, 100, "2018-05-29 11:04:50"})});
        window_->SelectChannel(17);
        Navigator()->setValue(5);
        QCOMPARE(ChartWindowAction()->text(), QStringLiteral("Open chart in a window"));
        QVERIFY(Chart()->Plot()->actions().contains(ChartWindowAction()));
        // The action is on the plot's own context menu and opens a separate, maximisable,
        // resizable window titled with the charted channel.
        ui::ChartWindow* shown = OpenChartWindow();
        QVERIFY(shown->isVisible());
        QVERIFY(shown->isWindow());
        QVERIFY(shown->windowFlags() & Qt::WindowMaximizeButtonHint);
        QVERIFY(shown->maximumSize() == QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX));
        QCOMPARE(shown->windowTitle(), QStringLiteral("Radio Temp (C)"));
        ui::ChannelChart& big = shown->Chart();
        QCOMPARE(big.RowCount(), 60);
        // Navigator 5 is row 4, and the tip at row 10 matches the window's chart.
        QCOMPARE(big.MarkerRow(), 4);
        QCOMPARE(big.TipAt(big.RowPoint(10)), Chart()->TipAt(Chart()->RowPoint(10)));
        // A second ask brings the same window to the front.
        QCOMPARE(OpenChartWindow(), shown);

        Navigator()->setValue(42);
        QCOMPARE(big.MarkerRow(), 41);
        // A click in the big chart moves the navigator, the small chart's marker and its own.
        QTest::mouseClick(big.Plot(), Qt::LeftButton, {}, big.RowPoint(20));
        QCOMPARE(Navigator()->value(), 21);
        QCOMPARE(Text("Text2"), QStringLiteral("#21 / 60"));
        QCOMPARE(Chart()->MarkerRow(), 20);
        QCOMPARE(big.MarkerRow(), 20);

        // Its double-click resets its own zoom only, as in the window's chart.
        BigWheel(big, big.RowPoint(30), 360);
        QVERIFY(big.Zoomed());
        QVERIFY(!Chart()->Zoomed());
        const QPoint at = big.RowPoint(30);
        QTest::mouseClick(big.Plot(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(big.Plot(), Qt::LeftButton, {}, at);
        QTest::mouseRelease(big.Plot(), Qt::LeftButton, {}, at);
        QVERIFY(!big.Zoomed());
        QCOMPARE(Navigator()->value(), 21);
        QVERIFY2(window_->findChildren<ui::ChartWindow*>().size() == 1, "no second window");

        // Channels, overlays and the time axis follow; the axis is switched from either.
        window_->SelectChannel(3);
        QCOMPARE(shown->windowTitle(), Find<QGroupBox>("Frame1")->title());
        QTest::mouseClick(Find<QRadioButton>("Option1_17"), Qt::LeftButton, Qt::ControlModifier);
        QCOMPARE(big.Overlays().Count(), 1);
        QCOMPARE(big.Charted().Legend(), Find<QGroupBox>("Frame1")->title());
        QVERIFY(big.Plot()->actions().contains(TimeAction()));
        TimeAction()->trigger();
        QVERIFY(big.ShowsTime());
        QVERIFY(Chart()->ShowsTime());
        QVERIFY(Find<QCheckBox>("Check2")->isChecked());

        // A new open shows its beacons whole in both.
        BigWheel(big, big.RowPoint(10), 360);
        // A new open refills the big chart with its 30 beacons and shows them whole.
        OpenWithDialog({WriteLog({"n.kss", 30, 1, "2018-05-29 11:04:50"})});
        QCOMPARE(big.RowCount(), 30);
        QVERIFY(!big.Zoomed());
    }

    // The picture saved from the chart window is that chart, at its size.
    void theChartWindowSavesItsOwnChart() {
        OpenWithDialog({WriteLog({"s.kss", 20, 1, "2018-05-29 11:04:50"})});
        ui::ChartWindow* shown = OpenChartWindow();
        // The window is made larger than the small chart, so the saved size proves which chart was
        // saved.
        shown->resize(Chart()->width() + 200, Chart()->height() + 100);
        const QString path = dir_->filePath(QStringLiteral("big.png"));
        chartChooser_.Answer = path;
        // The window's own save action, found by name among its children.
        shown->findChild<QAction*>(QStringLiteral("MenuChartSave"))->trigger();
        QCOMPARE(Text("Text4"), path + QStringLiteral(" saved"));
        QImage image;
        QVERIFY(image.load(path, "PNG"));
        QCOMPARE(image.size(), shown->Chart().Plot()->size());
        QVERIFY(image.size() != Chart()->Plot()->size());
        // The window's own chart menu saves its own chart as before.
        chartChooser_.Answer = dir_->filePath(QStringLiteral("small.png"));
        SaveAction()->trigger();
        QVERIFY(image.load(dir_->filePath(QStringLiteral("small.png")), "PNG"));
        QCOMPARE(image.size(), Chart()->Plot()->size());
    }

    void aDoubleClickOnTheChartTitleOpensTheWindow() {
        OpenWithDialog({WriteLog({"t.kss", 20, 1, "2018-05-29 11:04:50"})});
        // A double-click on the plot only resets the zoom and opens no window.
        QTest::mouseDClick(Chart()->Plot(), Qt::LeftButton, {}, Chart()->RowPoint(5));
        QVERIFY2(window_->findChild<ui::ChartWindow*>() == nullptr,
                 "a double-click on the plot only resets the zoom");
        auto* frame = Find<QGroupBox>("Frame1");
        // The point is in the frame at half the chart's top offset, above the chart, where the
        // frame's title stands.
        QTest::mouseDClick(frame, Qt::LeftButton, {}, QPoint(Chart()->x() + 20, Chart()->y() / 2));
        auto* shown = window_->findChild<ui::ChartWindow*>();
        QVERIFY(shown != nullptr);
        QVERIFY(shown->isVisible());
    }

    // Closing the chart window leaves the window as it was, and it opens again.
    void closingTheChartWindowLeavesTheWindowAsItWas() {
        OpenWithDialog({WriteLog({"c.kss", 40, 1, "2018-05-29 11:04:50"})});
        Navigator()->setValue(12);
        Wheel(Chart()->RowPoint(20), 120);
        // Snapshot of what the chart window could disturb: texts, title, value, marker, view,
        // sizes and visibility.
        const auto state = [this] {
            return QStringList{Text("Text2"),
                               Text("Text4"),
                               Find<QGroupBox>("Frame1")->title(),
                               Value(17),
                               QString::number(Chart()->MarkerRow()),
                               QString::number(Chart()->View().Low),
                               QString::number(Chart()->View().High),
                               QString::number(Chart()->Plot()->width()),
                               QString::number(window_->width()),
                               QString::number(window_->height()),
                               QString::number(window_->isVisible())};
        };
        const QStringList before = state();
        QPointer<ui::ChartWindow> shown = OpenChartWindow();
        // Stepping away and back leaves the navigator as before while the window was open.
        Navigator()->setValue(13);
        Navigator()->setValue(12);
        BigWheel(shown->Chart(), shown->Chart().RowPoint(10), 360);
        QVERIFY(shown->close());
        // QPointer turns null once the closed window is destroyed. QTRY_VERIFY waits through the
        // event loop for that.
        QTRY_VERIFY(shown.isNull());
        QCOMPARE(state(), before);
        // After closing, the small chart still tracks the navigator, and a new window opens on the
        // same marker row.
        Navigator()->setValue(30);  // the window's chart goes on alone
        QCOMPARE(Chart()->MarkerRow(), 29);
        QVERIFY(OpenChartWindow()->isVisible());
        QCOMPARE(window_->findChild<ui::ChartWindow*>()->Chart().MarkerRow(), 29);
    }

  private:
    QAction* SaveAction() { return Find<QAction>(QStringLiteral("MenuChartSave")); }

    // Every file and folder under the scratch folder, hidden ones too.
    QSet<QString> ScratchFiles() const {
        QSet<QString> names;
        // Walks every entry under the scratch folder, hidden ones included, and records paths
        // relative to it, so a leftover anywhere shows up.
        QDirIterator it(dir_->path(), QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            names.insert(QDir(dir_->path()).relativeFilePath(it.next()));
        }
        return names;
    }

    // A well-formed SVG document that holds `text` as text.
    static void VerifySvg(const QString& path, const QString& text) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QXmlStreamReader xml(&file);
        // The first element must be svg. The document is then read to its end, so hasError covers
        // the whole file.
        QVERIFY(xml.readNextStartElement());
        QCOMPARE(xml.name().toString(), QStringLiteral("svg"));
        bool found = false;
        while (!xml.atEnd()) {
            xml.readNext();
            // Any character run containing the text counts.
            found = found || (xml.isCharacters() && xml.text().contains(text));
        }
        QVERIFY2(!xml.hasError(), qPrintable(xml.errorString()));
        QVERIFY2(found, "the picture keeps its texts as text");
    }

    // The texts an SVG picture draws, without its title and description.
    static QStringList SvgTexts(const QString& path) {
        QFile file(path);
        // An unreadable file gives an empty list, which fails the contains checks that follow.
        if (!file.open(QIODevice::ReadOnly)) {
            return {};
        }
        QXmlStreamReader xml(&file);
        QStringList texts;
        while (!xml.atEnd()) {
            // Only <text> elements are collected, not the title or desc. Text from child elements
            // is joined and trimmed.
            if (xml.readNext() == QXmlStreamReader::StartElement &&
                xml.name() == QLatin1String("text")) {
                texts << xml.readElementText(QXmlStreamReader::IncludeChildElements).trimmed();
            }
        }
        return texts;
    }

    QAction* TimeAction() { return Find<QAction>(QStringLiteral("MenuChartTime")); }

    // Whether the chart as drawn shows `colour` within a few pixels of row
    // `row`'s key at `value` on `axis` (the left one unless given).
    bool ColourNear(const QColor& colour, int row, double value, const QCPAxis* axis = nullptr) {
        // Grabs the plot as drawn, then looks in a 7×7 box around the point of the row's key and
        // the value.
        const QImage image = Chart()->Plot()->grab().toImage();
        const QPoint at(Chart()->RowPoint(row).x(),
                        static_cast<int>((axis != nullptr ? axis : YAxis())->coordToPixel(value)));
        for (int dy = -3; dy <= 3; ++dy) {
            for (int dx = -3; dx <= 3; ++dx) {
                const QColor seen = image.pixelColor(at + QPoint(dx, dy));
                // Channel differences are summed, and under 60 counts as the same colour, which
                // allows for antialiasing.
                if (std::abs(seen.red() - colour.red()) + std::abs(seen.green() - colour.green()) +
                        std::abs(seen.blue() - colour.blue()) <
                    60) {
                    return true;
                }
            }
        }
        return false;
    }

    // Values 0 to n - 1, one per row, so the keys and values match.
    static QVector<double> Ramp(int n) {
        QVector<double> v(n);
        for (int i = 0; i < n; ++i) {
            v[i] = i;
        }
        return v;
    }

    QCPAxis* YAxis() { return Plot()->yAxis; }
    QCustomPlot* Plot() { return static_cast<QCustomPlot*>(Chart()->Plot()); }

    // Sends a wheel event at a plot point. An angle of 120 is one notch.
    void Wheel(QPoint at, int angle) {
        QWheelEvent wheel(at, Chart()->Plot()->mapToGlobal(at), QPoint(), QPoint(0, angle),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(Chart()->Plot(), &wheel);
    }

    QAction* ChartWindowAction() { return Find<QAction>(QStringLiteral("MenuChartWindow")); }

    // The chart window is found as a child of the main window after the action runs.
    ui::ChartWindow* OpenChartWindow() {
        ChartWindowAction()->trigger();
        return window_->findChild<ui::ChartWindow*>();
    }

    // Like Wheel, but for any chart, such as the chart window's.
    static void BigWheel(ui::ChannelChart& chart, QPoint at, int angle) {
        QWheelEvent wheel(at, chart.Plot()->mapToGlobal(at), QPoint(), QPoint(0, angle),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(chart.Plot(), &wheel);
    }

    // Press, two moves and a release. The moves are QMouseEvents with the left button held, so the
    // plot sees a drag and not a hover, and the halfway step gives it a motion before the end.
    void Drag(QPoint from, QPoint to, Qt::KeyboardModifiers modifiers) {
        QWidget* plot = Chart()->Plot();
        QTest::mousePress(plot, Qt::LeftButton, modifiers, from);
        const QPoint middle = (from + to) / 2;
        for (QPoint p : {middle, to}) {
            QMouseEvent move(QEvent::MouseMove, p, plot->mapToGlobal(p), Qt::NoButton,
                             Qt::LeftButton, modifiers);
            QApplication::sendEvent(plot, &move);
        }
        QTest::mouseRelease(plot, Qt::LeftButton, modifiers, to);
    }

    // Answer is the path the next save dialog returns, and an empty answer cancels. Offered
    // records the names suggested.
    ScriptedChartChooser chartChooser_;
};

}  // namespace orvanta::test
