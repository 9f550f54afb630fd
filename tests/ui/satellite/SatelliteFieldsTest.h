// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <memory>
#include <string>
#include <vector>

#include "SatelliteTestFiles.h"
#include "WindowFakes.h"
#include "app/SatelliteSession.h"
#include "definition/DefinitionReader.h"
#include "kiss/KissFraming.h"
#include "ui/ValueBox.h"
#include "ui/satellite/SatelliteGrid.h"
#include "ui/satellite/SatelliteWindow.h"

namespace orvanta::test {

// The satellite window's grid with many fields: the filter and "Hide
// absent" in the bottom row, the headings of the structures the fields come
// from, and the details that tell the beacon shown apart. On the AX.25 test
// definition, whose fields come from a dozen structures and come and go with
// the frame's kind.
class SatelliteFieldsTest : public QObject {
    Q_OBJECT

    struct Window {
        explicit Window(definition::Definition satellite, QSize size = {1366, 768})
            : session(std::move(satellite)), window(session, chooser, messages) {
            window.show();  // fitted to the screen: resized after
            window.resize(size);
        }
        int Field(const std::string& name) const {
            const int field = FieldIndex(session.Satellite(), name);
            if (field < 0) {
                qFatal("no field %s", name.c_str());
            }
            return field;
        }
        ui::SatelliteGrid& Grid() { return window.Grid(); }
        QLineEdit& Filter() { return *window.findChild<QLineEdit*>(QStringLiteral("FieldFilter")); }
        QCheckBox& HideAbsent() {
            return *window.findChild<QCheckBox*>(QStringLiteral("HideAbsent"));
        }
        QLineEdit& Details() {
            return *window.findChild<QLineEdit*>(QStringLiteral("BeaconDetails"));
        }
        QString NavigatorText() {
            return window.findChild<QLineEdit*>(QStringLiteral("NavigatorText"))->text();
        }
        // The names of the fields the grid shows.
        QSet<QString> Shown() {
            QSet<QString> names;
            for (int f = 0; f < Grid().FieldCount(); ++f) {
                if (Grid().IsShown(f)) {
                    names << QString::fromStdString(
                        session.Satellite().channels[static_cast<std::size_t>(f)].name);
                }
            }
            return names;
        }
        // Brings a field's box into view, as scrolling would.
        const ui::ValueBox& Reveal(int field) {
            auto* box = const_cast<ui::ValueBox*>(Grid().Box(field));
            window.GridScroller().ensureWidgetVisible(box);
            return *box;
        }

        app::SatelliteSession session;
        ScriptedChooser chooser;
        RecordingMessages messages;
        ui::SatelliteWindow window;
    };

    static std::unique_ptr<Window> Ax25(QSize size = {1366, 768}) {
        auto w = std::make_unique<Window>(TestDefinition("ax25_beacon"), size);
        w->window.Open({QString::fromStdString(TestFramesPath("ax25_beacon"))});
        return w;
    }

    static QSet<QString> Names(std::initializer_list<const char*> names) {
        QSet<QString> set;
        for (const char* name : names) {
            set << QString::fromLatin1(name);
        }
        return set;
    }

    static QSet<QString> AllAx25Fields(Window& w) {
        QSet<QString> all;
        for (const auto& channel : w.session.Satellite().channels) {
            all << QString::fromStdString(channel.name);
        }
        return all;
    }

    // The boxes of the fields shown and in the scroll area's view are the
    // ones on screen, each with the shown beacon's text; no other is but
    // the one with the keyboard.
    static void CheckOnScreen(Window& w) {
        QScrollArea& scroller = w.window.GridScroller();
        const QRect view(-w.Grid().pos(), scroller.viewport()->size());
        for (int f = 0; f < w.Grid().FieldCount(); ++f) {
            const ui::ValueBox* box = w.Grid().Box(f);
            const bool inView = w.Grid().IsShown(f) && view.intersects(box->geometry());
            QVERIFY2(box->isVisible() == (inView || box->hasFocus()),
                     qPrintable(box->objectName()));
            if (inView) {
                QCOMPARE(box->WholeText(), w.Grid().ValueText(f));
            }
        }
    }

  private slots:
    // Typed into the filter, a part of a name or a caption in any case
    // narrows the grid to the fields that hold it; cleared, all come back.
    void TheFilterNarrowsTheGridAndClearedRestoresIt() {
        auto w = Ax25();
        const QSet<QString> all = AllAx25Fields(*w);
        QCOMPARE(w->Shown(), all);
        const int wholeHeight = w->Grid().height();
        struct Case {
            const char* typed;
            QSet<QString> shown;
        };
        const Case cases[] = {
            {"BATT", Names({"batt_voltage", "batt_current"})},  // names, any case
            {"obc mode", Names({"mode", "mode_name"})},         // captions only
            {"temperature", Names({"obc_temp"})},               // "OBC temperature"
            {"repeater_", Names({"repeater_count", "repeater_1", "repeater_2", "repeater_2_ssid"})},
            {" ssid ", Names({"dest_ssid", "src_ssid", "repeater_2_ssid"})},  // blanks aside
        };
        for (const Case& c : cases) {
            w->Filter().clear();
            QTest::keyClicks(&w->Filter(), QString::fromLatin1(c.typed));
            QCOMPARE(w->Shown(), c.shown);
            QVERIFY(w->Grid().height() < wholeHeight);
            QVERIFY(w->Grid().NothingShown()->isHidden());
            CheckOnScreen(*w);
        }
        QTest::keyClicks(&w->Filter(), QStringLiteral("zzz"));
        QVERIFY(w->Shown().isEmpty());
        QVERIFY(w->Grid().NothingShown()->isVisible());
        QVERIFY(w->Grid().NothingShown()->text().contains(QStringLiteral("ssid zzz")));
        w->Filter().clear();
        QCOMPARE(w->Shown(), all);
        QCOMPARE(w->Grid().height(), wholeHeight);
        QVERIFY(w->Grid().NothingShown()->isHidden());
        CheckOnScreen(*w);
        // Ctrl+F takes the keyboard to the filter from anywhere in the window.
        w->window.activateWindow();
        w->window.Navigator().setFocus();
        QTest::keySequence(&w->window, QKeySequence::Find);
        QVERIFY(w->Filter().hasFocus());
    }

    // With "Hide absent", the grid shows what the beacon at the navigator
    // has, and follows it from beacon to beacon; the filter still applies.
    void HideAbsentFollowsTheBeacon() {
        auto w = Ax25();
        const QSet<QString> all = AllAx25Fields(*w);
        const int wholeHeight = w->Grid().height();
        QTest::mouseClick(&w->HideAbsent(), Qt::LeftButton, {}, w->HideAbsent().rect().center());
        QVERIFY(w->HideAbsent().isChecked());
        for (const int record : {1, 2, 3, 4, 5, 8, 2}) {
            w->window.Navigator().setValue(record);
            const auto row = static_cast<std::size_t>(record - 1);
            for (int f = 0; f < w->Grid().FieldCount(); ++f) {
                QCOMPARE(w->Grid().IsShown(f),
                         w->session.Table().Value(row, static_cast<std::size_t>(f)).Present());
            }
            QVERIFY(w->Shown() != all);
            QVERIFY(w->Grid().height() < wholeHeight);
            CheckOnScreen(*w);
        }
        w->window.Navigator().setValue(1);  // housekeeping: no whole-orbit fields
        QVERIFY(w->Shown().contains(QStringLiteral("batt_voltage")));
        QVERIFY(!w->Shown().contains(QStringLiteral("wod_uptime")));
        QCOMPARE(w->Reveal(w->Field("batt_voltage")).WholeText(), QStringLiteral("7.412"));
        w->window.Navigator().setValue(2);  // whole orbit: no housekeeping fields
        QVERIFY(!w->Shown().contains(QStringLiteral("batt_voltage")));
        QCOMPARE(w->Reveal(w->Field("wod_uptime")).WholeText(), QStringLiteral("259217"));
        // Filtered and hidden: none of the battery's fields in a whole-orbit beacon.
        QTest::keyClicks(&w->Filter(), QStringLiteral("batt"));
        QVERIFY(w->Shown().isEmpty());
        QVERIFY(w->Grid().NothingShown()->isVisible());
        w->window.Navigator().setValue(1);
        QCOMPARE(w->Shown(), Names({"batt_voltage", "batt_current"}));
        w->Filter().clear();
        w->HideAbsent().setChecked(false);
        QCOMPARE(w->Shown(), all);
        QCOMPARE(w->Grid().height(), wholeHeight);
        CheckOnScreen(*w);
    }

    // Each field stands under a bold heading naming its path without the
    // last step, across the grid; the top-level ones come first, under none.
    void HeadingsGroupTheFieldsByTheirPath() {
        auto w = Ax25();
        const QStringList expected{
            QString(),
            QStringLiteral("frame.header.dest.callsign_ror"),
            QStringLiteral("frame.header.dest"),
            QStringLiteral("frame.header.src.callsign_ror"),
            QStringLiteral("frame.header.src"),
            QStringLiteral("frame.header"),
            QStringLiteral("frame.header.repeaters[0].callsign_ror"),
            QStringLiteral("frame.header.repeaters[1].callsign_ror"),
            QStringLiteral("frame.header.repeaters[1]"),
            QStringLiteral("frame.payload"),
            QStringLiteral("frame.payload.body"),
        };
        const auto& groups = w->Grid().Groups();
        QStringList headings;
        for (const auto& group : groups) {
            headings << QString::fromStdString(group.heading);
        }
        QCOMPARE(headings, expected);
        QCOMPARE(groups[0].fields,
                 (std::vector<int>{w->Field("is_housekeeping"), w->Field("mode_name")}));
        QVERIFY(w->Grid().Heading(0) == nullptr);
        // Each group's boxes below its heading and above the next group.
        int previousBottom = -1;
        for (std::size_t g = 0; g < groups.size(); ++g) {
            const QLabel* heading = w->Grid().Heading(static_cast<int>(g));
            int top = -1;
            if (heading != nullptr) {
                const QString whole =
                    heading->toolTip().isEmpty() ? heading->text() : heading->toolTip();
                QCOMPARE(whole, expected[static_cast<int>(g)]);
                QVERIFY(heading->font().bold());
                QCOMPARE(heading->geometry().left(), 0);
                QCOMPARE(heading->geometry().width(), w->Grid().width());
                top = heading->geometry().bottom();
                QVERIFY(heading->geometry().top() > previousBottom);
            }
            for (const int field : groups[g].fields) {
                const QRect box = w->Grid().Box(field)->geometry();
                QVERIFY2(box.top() > top && box.top() > previousBottom,
                         qPrintable(w->Grid().Box(field)->objectName()));
            }
            for (const int field : groups[g].fields) {
                previousBottom =
                    std::max(previousBottom, w->Grid().Box(field)->geometry().bottom());
            }
        }
        // Headings of structures the filter leaves without a field go too;
        // the two left come to the top.
        QTest::keyClicks(&w->Filter(), QStringLiteral("callsign"));
        QCOMPARE(w->Shown(), Names({"dest_callsign", "src_callsign"}));
        const QSet<QString> left{QStringLiteral("frame.header.dest.callsign_ror"),
                                 QStringLiteral("frame.header.src.callsign_ror")};
        for (std::size_t g = 1; g < groups.size(); ++g) {
            const QLabel* heading = w->Grid().Heading(static_cast<int>(g));
            QCOMPARE(heading->isVisible(), left.contains(expected[static_cast<int>(g)]));
        }
        // Fields all at the top level: no heading.
        Window flat(definition::ReadDefinitionText(
            "meta:\n  id: flat\ndoc: |\n  :field a: a\n  :field b: b\nseq:\n"
            "  - id: a\n    type: u1\n  - id: b\n    type: u1\n",
            "flat.ksy"));
        QCOMPARE(flat.Grid().Groups().size(), std::size_t{1});
        QVERIFY(flat.Grid().Heading(0) == nullptr);
        QCOMPARE(flat.Grid().Box(0)->geometry().top(), 0);
    }

    // Beside the navigator's record number, the beacon's reception time and,
    // for an AX.25 frame, its source; the tooltip says it whole.
    void DetailsNameTheBeaconsRecordTimeAndSource() {
        Window w(TestDefinition("ax25_beacon"));
        QCOMPARE(w.Details().text(), QString());
        QTemporaryDir folder;
        const QString log = folder.filePath(QStringLiteral("pass.kss"));
        QVERIFY(WriteKissLog(log));
        w.window.Open({log});
        struct Case {
            int record;
            const char* details;
            const char* destination;
        };
        const Case cases[] = {
            {1, "RX 2024-03-10 09:50:03  from OV1SAT-1", "CQ"},
            {2, "RX 2024-03-10 09:51:03  from OV1SAT-2", "CQ"},  // over two repeaters
            {3, "RX 2024-03-10 09:52:03  from OV1SAT-5", "APRS"},
            {8, "RX 2024-03-10 09:57:03  from OV1SAT-1", "CQ"},
        };
        for (const Case& c : cases) {
            w.window.Navigator().setValue(c.record);
            QCOMPARE(w.Details().text(), QString::fromLatin1(c.details));
            QCOMPARE(w.NavigatorText(), QStringLiteral("#%1 / 8").arg(c.record));
            const QString tip = w.Details().toolTip();
            QVERIFY2(tip.contains(QStringLiteral("Record %1 of 8").arg(c.record)), qPrintable(tip));
            QVERIFY2(tip.contains(QStringLiteral("to ") + QString::fromLatin1(c.destination)),
                     qPrintable(tip));
        }
        // Frames without reception times.
        w.window.Open({QString::fromStdString(TestFramesPath("ax25_beacon"))});
        QCOMPARE(w.Details().text(), QStringLiteral("no RX time  from OV1SAT-1"));
        // A bus packet has no AX.25 address to name.
        Window csp(TestDefinition("csp_telemetry"));
        csp.window.Open({QString::fromStdString(TestFramesPath("csp_telemetry"))});
        QVERIFY(csp.session.Table().Size() > 0);
        QCOMPARE(csp.Details().text(), QStringLiteral("no RX time"));
        QCOMPARE(csp.NavigatorText(), QStringLiteral("#1 / %1").arg(csp.session.Table().Size()));
    }

    // The filter, "Hide absent" and the details fit in the bottom row beside
    // the status line and the navigator, in a narrow window as in a wide one.
    void TheBottomRowHoldsEveryPartSideBySide() {
        for (const QSize size : {QSize(700, 1000), QSize(1366, 768), QSize(1920, 1080)}) {
            auto w = Ax25(size);
            QCoreApplication::processEvents();
            const QRect whole = w->window.rect();
            std::vector<QRect> parts;
            for (const char* name : {"FieldFilter", "HideAbsent", "Status", "BeaconDetails",
                                     "NavigatorText", "Navigator"}) {
                const auto* part = w->window.findChild<QWidget*>(QString::fromLatin1(name));
                const QRect place(part->mapTo(&w->window, QPoint(0, 0)), part->size());
                QVERIFY2(whole.contains(place) && place.width() > 0, name);
                for (const QRect& before : parts) {
                    QVERIFY2(!before.intersects(place), name);
                }
                parts.push_back(place);
            }
            // The check box shows its whole text, and so do the details in
            // a window of a laptop's width or more.
            QCheckBox& hide = w->HideAbsent();
            QVERIFY(hide.width() >= hide.sizeHint().width());
            if (size.width() >= 1366) {
                QLineEdit& details = w->Details();
                QVERIFY2(
                    details.width() > details.fontMetrics().horizontalAdvance(details.text()) + 8,
                    qPrintable(details.text()));
            }
        }
    }

    // Only boxes in view are on screen, with the beacon's values, however
    // the grid is scrolled, filtered or stepped.
    void OnlyTheBoxesInViewAreOnScreen() {
        auto w = Ax25({1000, 400});
        QScrollBar* scroll = w->window.GridScroller().verticalScrollBar();
        QVERIFY(scroll->maximum() > 0);
        CheckOnScreen(*w);
        int onScreen = 0;
        for (int f = 0; f < w->Grid().FieldCount(); ++f) {
            onScreen += w->Grid().Box(f)->isVisible() ? 1 : 0;
        }
        QVERIFY(onScreen > 0 && onScreen < w->Grid().FieldCount());
        for (const int record : {2, 3, 5}) {
            w->window.Navigator().setValue(record);
            for (int value = 0; value <= scroll->maximum(); value += scroll->pageStep() / 2) {
                scroll->setValue(value);
                CheckOnScreen(*w);
            }
            w->HideAbsent().setChecked(record != 3);
            CheckOnScreen(*w);
        }
        // A box clicked keeps the keyboard when scrolled out of view, and
        // the view stays where it was scrolled to.
        w->HideAbsent().setChecked(false);
        scroll->setValue(0);
        auto* first = const_cast<ui::ValueBox*>(w->Grid().Box(0));
        QTest::mouseClick(first, Qt::LeftButton, {}, first->rect().center());
        QVERIFY(first->hasFocus());
        scroll->setValue(scroll->maximum());
        QCOMPARE(scroll->value(), scroll->maximum());
        QVERIFY(first->hasFocus());
        CheckOnScreen(*w);
    }

  private:
    // The AX.25 test frames as a KISS log, each after a time stamp frame, a
    // minute apart from 09:50:03 UTC on 2024-03-10.
    static bool WriteKissLog(const QString& path) {
        std::vector<std::uint8_t> log;
        const auto frames = TestFrames("ax25_beacon");
        for (std::size_t i = 0; i < frames.size(); ++i) {
            const std::string stamp = "2024-03-10 09:5" + std::to_string(i) + ":03";
            std::vector<std::uint8_t> stampFrame{0x00};
            stampFrame.insert(stampFrame.end(), stamp.begin(), stamp.end());
            KissFrameEncoder::Append(log, stampFrame);
            std::vector<std::uint8_t> beacon{0x00};
            beacon.insert(beacon.end(), frames[i].begin(), frames[i].end());
            KissFrameEncoder::Append(log, beacon);
        }
        QFile out(path);
        return out.open(QIODevice::WriteOnly) &&
               out.write(reinterpret_cast<const char*>(log.data()),
                         static_cast<qint64>(log.size())) == static_cast<qint64>(log.size());
    }
};

}  // namespace orvanta::test
