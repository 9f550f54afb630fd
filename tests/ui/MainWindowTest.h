// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <sys/stat.h>

#include <QFileInfo>
#include <QProgressDialog>
#include <atomic>
#include <chrono>
#include <limits>
#include <thread>

#include "WindowFixture.h"
#include "ui/ChannelGrid.h"
#include "ui/StatusLine.h"

namespace orvanta::test {

// Each slot writes logs with WriteLog or WriteBeacon, opens them through the fixture's chooser,
// and then checks the window's widgets, the session's table and the messages recorded; chooser_
// answers come from its Answers queue, and BeforeAnswer runs code while an open is under way.
class MainWindowTest : public QObject, protected WindowFixture {
    Q_OBJECT

  private slots:
    void init() { SetUpWindow(); }

    void cleanup() {
        window_.reset();
        dir_.reset();
        // After every slot, including the cancel and exit paths, no override cursor may remain
        // set.
        QCOMPARE(QApplication::overrideCursor(), nullptr);
    }

    void startUp() {
        QCOMPARE(window_->windowTitle(), QStringLiteral("ORVANTA Telemetry Decoder (TARROW)   "));
        QCOMPARE(Find<QRadioButton>("Option1_0")->text(), QStringLiteral("abs SD log block"));
        QCOMPARE(Find<QRadioButton>("Option1_66")->text(), QStringLiteral("ADCS Att_B0"));
        QCOMPARE(Find<QLabel>("Label2_17")->text(), QStringLiteral("C"));
        QCOMPARE(Find<QLabel>("Label2_0")->text(), QString());
        // There are 76 value boxes, numbered 0 to 75, and all are empty before any open.
        for (int i = 0; i < 76; ++i) {
            QVERIFY(Value(i).isEmpty());
        }
        // Channel 58 is captioned like all others, but lies outside the frame.
        auto* hidden = Find<QRadioButton>("Option1_58");
        QCOMPARE(hidden->text(), QStringLiteral("ADCS errMask"));
        // The button's geometry does not meet its parent's rectangle, so it exists but cannot be
        // seen.
        QVERIFY(!hidden->parentWidget()->rect().intersects(hidden->geometry()));
        QVERIFY(Find<QCheckBox>("Check1")->isChecked());
        QVERIFY(Text("Text2").isEmpty());
        QVERIFY(Text("Text4").isEmpty());
        // The client area of 685 x 757: the form, and the bottom row below it.
        QCOMPARE(Find<QWidget>("Client")->size(), QSize(685, 728));
        // 728 for the form plus 29 for the bottom row gives the client height of 757.
        QCOMPARE(Find<QWidget>("BottomRow")->height(), 757 - 728);
    }

    void opensSeveralFilesInSortedOrder() {
        const QString a = WriteLog({"A.kss", 3, 100, "2018-05-29 11:04:50"});
        const QString b = WriteLog({"b.kss", 2, 200, ""});
        const QString c = WriteLog({"c.kss", 1, 300, "2021-03-04 05:06:07"});
        // The paths are given out of order as b, A, c; the selection comes back sorted, and the
        // table holds 3 + 2 + 1 = 6 records.
        OpenWithDialog({b, a, c});
        QCOMPARE(session_->Selection(), (QStringList{a, b, c}));
        QCOMPARE(session_->Table().RecordCount(), 6);
        // The current input file is the last one read, c.
        QCOMPARE(session_->CurrentInputFile(), c);
        // Only A and c carry a reception time, so 2 time stamps are counted.
        QCOMPARE(Text("Text4"),
                 QStringLiteral("3 files: 6 beacons, 2 time stamps, 0 other frames"));
        QCOMPARE(Text("Text2"), QStringLiteral("#1 / 6"));
        QCOMPARE(Value(0), QStringLiteral("100"));
        // The default channel is 3, both as the current channel and as the checked option.
        QCOMPARE(window_->CurrentChannel(), 3);
        QVERIFY(Find<QRadioButton>("Option1_3")->isChecked());
        // Record 4 is b's first beacon, carrying A's time stamp over.
        Navigator()->setValue(4);
        QCOMPARE(Value(0), QStringLiteral("200"));
        QCOMPARE(Text("Label5"), QStringLiteral("2018-05-29 11:04:50"));
        QCOMPARE(Text("Text2"), QStringLiteral("#4 / 6"));
        // Record 6 is c's only beacon, and it carries c's own time stamp.
        Navigator()->setValue(6);
        QCOMPARE(Text("Label5"), QStringLiteral("2021-03-04 05:06:07"));
        QCOMPARE(Text("Label6"), QStringLiteral("ORVGND -> ORVSAT"));
        QCOMPARE(Text("Label1"), QStringLiteral("1/1/00 12:00:00 PM"));
    }

    // A cancelled dialog changes nothing: the beacons, the navigator's
    // place, the charted channel and its overlays stay.
    void cancelKeepsWhatIsShown() {
        const QString a = WriteLog({"A.kss", 3, 100, ""});
        OpenWithDialog({a});
        Navigator()->setValue(3);
        window_->SelectChannel(12);
        window_->AddChannel(20);
        const QString shown = Value(12);
        // An answer with no paths, which Run treats as a cancelled dialog.
        chooser_->Answers.push_back({true, {}});
        window_->Opener().Run();
        QCOMPARE(session_->Table().RecordCount(), 3);
        // Record numbers start at 1: record 1 is still A's first beacon, 100.
        QCOMPARE(session_->Table().Record(1).Values[0], 100.0);
        QCOMPARE(Text("Text2"), QStringLiteral("#3 / 3"));
        QCOMPARE(window_->CurrentChannel(), 12);
        QCOMPARE(window_->Overlaid(), std::vector<int>{20});
        QCOMPARE(Value(12), shown);

        // On the first open a cancel reads nothing.
        init();
        chooser_->Answers.push_back({true, {}});
        window_->Opener().Run();
        QCOMPARE(session_->Table().RecordCount(), 0);
        QVERIFY(Text("Text4").isEmpty());
    }

    void tooManyFilesLeavesTheWindowReset() {
        const QString a = WriteLog({"A.kss", 2, 100, ""});
        OpenWithDialog({a});
        QStringList many;
        // None of the 100 long names is written to disk; the window refuses the whole list before
        // reading, so the only message is the refusal and none is about missing files.
        for (int i = 0; i < 100; ++i) {
            many << dir_->filePath(QStringLiteral("a-rather-long-log-file-name-%1.kss").arg(i));
        }
        OpenWithDialog(many);
        QCOMPARE(messages_->Shown.size(), std::size_t{1});
        QCOMPARE(messages_->Shown[0].Text,
                 QStringLiteral("Es wurden zu viele Dateien ausgewählt!"));
        QCOMPARE(messages_->Shown[0].Kind, app::MessagePresenter::Icon::None);
        // After the refusal the table is empty and the value boxes are blank, yet the selection
        // keeps the earlier list and Text2 still reads "#1 / 2".
        QCOMPARE(session_->Table().RecordCount(), 0);
        QVERIFY(Value(0).isEmpty());
        QCOMPARE(session_->Selection(), QStringList{a});
        QCOMPARE(Text("Text2"), QStringLiteral("#1 / 2"));
    }

    void unreadableFileIsReportedAndTheOthersRead() {
        const QString a = WriteLog({"A.kss", 2, 100, ""});
        const QString c = WriteLog({"c.kss", 1, 300, ""});
        const QString gone = dir_->filePath(QStringLiteral("b-gone.kss"));
        // The four paths are c, a missing file, A, and the test folder itself.
        OpenWithDialog({c, gone, a, dir_->path()});
        // Only A (2 beacons) and c (1 beacon) are read: 2 + 1 = 3.
        QCOMPARE(session_->Table().RecordCount(), 3);
        // The folder sorts first, being a prefix of the files' paths.
        QCOMPARE(messages_->Shown.size(), std::size_t{2});
        QVERIFY(messages_->Shown[0].Text.contains(QStringLiteral("Is a directory")));
        QVERIFY(messages_->Shown[1].Text.contains(gone));
        QVERIFY(messages_->Shown[1].Text.contains(QStringLiteral("No such file or directory")));
        // A failed read is shown with a warning icon and with the window's title.
        QCOMPARE(messages_->Shown[1].Kind, app::MessagePresenter::Icon::Warning);
        QCOMPARE(messages_->Shown[1].Title, window_->windowTitle());
        QCOMPARE(Text("Text2"), QStringLiteral("#1 / 3"));
        // "4 files" counts every path given, failures included; the "not read" part names each
        // failure by file name, in sorted order.
        QCOMPARE(Text("Text4"), QStringLiteral("4 files: 3 beacons, 0 time stamps, 0 other "
                                               "frames; not read: %1, b-gone.kss")
                                    .arg(QFileInfo(dir_->path()).fileName()));
        // In sorted order (folder, A, b-gone, c), c is the last file that could be read, so it
        // becomes the current input file.
        QCOMPARE(session_->CurrentInputFile(), c);
    }

    // Exports are named after the last file read, never after one that was not.
    void theLastFileReadNamesTheExports() {
        const QString a = WriteLog({"a.kss", 2, 100, ""});
        const QString gone = dir_->filePath(QStringLiteral("z-gone.kss"));
        // z-gone.kss sorts after a.kss but cannot be read, so a.kss stays the current file.
        OpenWithDialog({a, gone});
        QCOMPARE(session_->CurrentInputFile(), a);
        QCOMPARE(Text("Text4"),
                 QStringLiteral("2 files: 2 beacons, 0 time stamps, 0 other frames; not read: "
                                "z-gone.kss"));
        // One file: its path and what it held.
        OpenWithDialog({a});
        // With a single file, the status begins with that file's full path instead of a file
        // count.
        QCOMPARE(Text("Text4"), a + QStringLiteral(": 2 beacons, 0 time stamps, 0 other frames"));
    }

    void receptionTimeStartsEmptyInEachOpen() {
        const QString a = WriteLog({"A.kss", 1, 100, "2018-05-29 11:04:50"});
        const QString b = WriteLog({"b.kss", 1, 200, ""});
        OpenWithDialog({a, b});
        // Within one open, b's beacon takes over A's time stamp; a new open of b alone starts with
        // no time, so nothing carries over between opens.
        QCOMPARE(session_->Table().Record(2).RxTimeText, std::string("2018-05-29 11:04:50"));
        OpenWithDialog({b});
        QCOMPARE(session_->Table().Record(1).RxTimeText, std::string());
        QVERIFY(Text("Label5").isEmpty());
    }

    // An endless device is read off the window's thread: the progress window
    // shows, and Esc ends the read with what it found.
    void anEndlessFileIsCancelledWithEscape() {
        // The window is shown so the progress dialog can become visible and the Escape key has a
        // target.
        window_->show();
        bool progressShown = false;
        // Open does not return until reading ends, so this timer fires during the read, 600 ms in;
        // it records whether the progress dialog showed "0 of 1 files done" and then presses
        // Escape.
        QTimer::singleShot(600, window_.get(), [this, &progressShown] {
            auto* progress =
                window_->findChild<QProgressDialog*>(QStringLiteral("ReadingProgress"));
            progressShown = progress != nullptr && progress->isVisible() &&
                            progress->labelText().contains(QStringLiteral("0 of 1 files done"));
            QTest::keyClick(window_.get(), Qt::Key_Escape);
        });
        // /dev/zero never reaches an end, so only the Escape press can end this open.
        window_->Opener().Open({QStringLiteral("/dev/zero")});
        QVERIFY(progressShown);
        QVERIFY(
            !window_->findChild<QProgressDialog*>(QStringLiteral("ReadingProgress"))->isVisible());
        QVERIFY(Text("Text4").startsWith(QStringLiteral("/dev/zero: 0 beacons, ")));
        QVERIFY(Text("Text4").endsWith(
            QStringLiteral(" bytes before the first FEND; cancelled in zero")));
        // Once Open has returned, no read is still running.
        QVERIFY(!window_->Opener().Running());
    }

    // A pipe whose writer never closes: Exit ends the open at once, keeping
    // the beacons that came, and no further file is read.
    void exitEndsTheReadOfAPipeThatNeverCloses() {
        const QString fifo = dir_->filePath(QStringLiteral("live.kss"));
        // Opening a FIFO for writing blocks until a reader opens it, so the writer thread waits
        // until the window starts reading the pipe.
        QVERIFY(::mkfifo(QFile::encodeName(fifo).constData(), 0600) == 0);
        // This file is never opened by the window; its bytes are only copied into the pipe.
        const QString beacons = WriteLog({"beacons", 2, 7, ""});
        const QString later = WriteLog({"z.kss", 1, 9, ""});
        std::atomic<bool> done{false};
        std::thread writer([&] {
            QFile out(fifo);
            if (!out.open(QIODevice::WriteOnly)) {
                return;
            }
            QFile in(beacons);
            in.open(QIODevice::ReadOnly);
            out.write(in.readAll());
            out.flush();
            // The writer keeps the pipe open and checks done every 10 ms, so the reader never sees
            // end of file.
            while (!done) {
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            }
        });
        // Exit fires 500 ms in, while the read is still blocked on the pipe.
        QTimer::singleShot(500, window_.get(), [this] {
            window_->findChild<QAction*>(QStringLiteral("MenuFileExit"))->trigger();
        });
        window_->Opener().Open({fifo, later});
        // done is set only after Open returns, which lets the writer thread end so that join can
        // finish.
        done = true;
        writer.join();
        QCOMPARE(session_->Table().RecordCount(), 2);
        // Both beacons that came through the pipe are kept: record 2 is the second, 7 + 1 = 8.
        QCOMPARE(session_->Table().Record(2).Values[0], 8.0);
        QVERIFY(Text("Text4").endsWith(QStringLiteral("; cancelled in live.kss; not read: z.kss")));
    }

    void recordViewRules_data() {
        QTest::addColumn<int>("channel");
        QTest::addColumn<int>("position");
        // Each raw value is written at its position; channel 59 is the only one that takes a
        // 16-bit value.
        QTest::addColumn<int>("raw");  // byte, or 16-bit value for channel 59
        QTest::addColumn<QString>("shown");
        // The row names show raw / 100 rounded half to even: 2.5 shows 2, 3.5 shows 4, and 23.45
        // shows 23.
        QTest::newRow("2.5 on an integer channel") << 59 << 127 << 250 << "2";
        QTest::newRow("3.5 on an integer channel") << 59 << 127 << 350 << "4";
        QTest::newRow("23.45 on an integer channel") << 59 << 127 << 2345 << "23";
        // A channel with two decimals rounds 4.99677 up to "5.00".
        QTest::newRow("4.99677 on 0.00") << 24 << 83 << 193 << "5.00";
        QTest::newRow("-17.64 on 0.00") << 29 << 88 << 0 << "-17.64";
        QTest::newRow("0 is OFF") << 38 << 99 << 0 << "OFF";
        QTest::newRow("1 is ON") << 38 << 99 << 1 << "ON";
        QTest::newRow("2 shows its integer") << 39 << 100 << 2 << "2";
        // 0xF6 read as a signed byte is 246 - 256 = -10.
        QTest::newRow("signed byte") << 56 << 117 << 0xF6 << "-10";
    }

    void recordViewRules() {
        QFETCH(int, channel);
        QFETCH(int, position);
        QFETCH(int, raw);
        QFETCH(QString, shown);
        tools::BeaconBuilder b;
        // In record 1 this sets channel 38 to ON and channel 39 to 1; the rows for those channels
        // must show the second beacon's values instead.
        b.Byte(99, 1).Byte(100, 1);  // the previous beacon's texts must not linger
        const QString first = WriteBeacon(QStringLiteral("1.kss"), b);
        tools::BeaconBuilder beacon;
        // Channel 59 gets a 16-bit write and every other channel gets a single byte, as the data
        // column says.
        channel == 59 ? beacon.UInt16(position, static_cast<std::uint16_t>(raw))
                      : beacon.Byte(position, static_cast<std::uint8_t>(raw));
        const QString second = WriteBeacon(QStringLiteral("2.kss"), beacon);
        OpenWithDialog({first, second});
        // Record 2 is the beacon that holds the raw value under test.
        Navigator()->setValue(2);
        QCOMPARE(Value(channel), shown);
    }

    // The box shows a cut value as cut; the report and the tooltip get it whole.
    void aValueTooWideForItsBoxIsElided() {
        tools::BeaconBuilder b;
        // INT32_MIN at position 30 is the value of channel 0, as ValueText(0) shows below; 1e30 at
        // position 129 gives a value too wide for channel 60's box.
        b.Int32(30, std::numeric_limits<std::int32_t>::min()).Float32(129, 1e30F);
        OpenWithDialog({WriteBeacon(QStringLiteral("wide.kss"), b)});
        auto* grid = Find<ui::ChannelGrid>("Frame2");
        for (int channel : {0, 60}) {
            auto* box = Find<QLineEdit>(QStringLiteral("Text1_%1").arg(channel));
            const QString whole = grid->ValueText(static_cast<std::size_t>(channel));
            // The box ends in U+2026, the text before it starts the whole value, the tooltip holds
            // the whole value, and the cut text fits inside the box.
            QVERIFY2(box->text().endsWith(QChar(0x2026)), qPrintable(box->text()));
            QVERIFY(whole.startsWith(box->text().chopped(1)));
            QCOMPARE(box->toolTip(), whole);
            QVERIFY(box->fontMetrics().horizontalAdvance(box->text()) < box->width());
        }
        QCOMPARE(grid->ValueText(0), QStringLiteral("-2147483648"));
        // A value that fits is shown as it is, without a tooltip.
        QCOMPARE(Value(3), QStringLiteral("0"));
        QVERIFY(Find<QLineEdit>("Text1_3")->toolTip().isEmpty());
    }

    void decimalSeparatorFollowsTheLocale() {
        // The locale is set before the window is rebuilt, so the new window formats with it from
        // its construction.
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        window_ = std::make_unique<ui::MainWindow>(*session_, *chooser_, *messages_);
        tools::BeaconBuilder b;
        b.Byte(83, 193).Byte(88, 0);
        OpenWithDialog({WriteBeacon(QStringLiteral("de.kss"), b)});
        // The same raw bytes as the "5.00" and "-17.64" rows above, now shown with a comma as the
        // separator.
        QCOMPARE(Value(24), QStringLiteral("5,00"));
        QCOMPARE(Value(29), QStringLiteral("-17,64"));
        QCOMPARE(Text("Label1"), QStringLiteral("01.01.00 12:00:00"));
    }

    void receptionTimeShowsItsFirst19Characters() {
        // The reception time has fractional seconds and a zone; the label keeps its first 19
        // characters, and the chart tick shows only the time of day.
        OpenWithDialog({WriteBeacon(QStringLiteral("t.kss"), tools::BeaconBuilder(),
                                    QStringLiteral("2018-05-29 11:04:50.123456 UTC"))});
        QCOMPARE(Text("Label5"), QStringLiteral("2018-05-29 11:04:50"));
        QCOMPARE(Chart()->TickLabels().value(0), QStringLiteral("11:04:50"));
    }

    void navigatorPositionSurvivesOpens() {
        // After 50 of 60 in the first open, the second open of 30 + 40 = 70 beacons shows record
        // 30, a30's last beacon: 1000 + 29 = 1029.
        OpenWithDialog({WriteLog({"big.kss", 60, 1, ""})});
        Navigator()->setValue(50);
        QCOMPARE(Text("Text2"), QStringLiteral("#50 / 60"));
        OpenWithDialog({WriteLog({"a30.kss", 30, 1000, ""}), WriteLog({"b40.kss", 40, 2000, ""})});
        QCOMPARE(Text("Text2"), QStringLiteral("#30 / 70"));
        QCOMPARE(Value(0), QStringLiteral("1029"));
    }

    void openWithoutBeaconsShowsNothing() {
        OpenWithDialog({WriteLog({"full.kss", 5, 1, "2018-05-29 11:04:50"})});
        // A log with a time stamp but no beacons, opened after one that had beacons, must clear
        // everything the earlier open showed.
        OpenWithDialog({WriteLog({"empty.kss", 0, 1, "2018-05-29 11:04:51"})});
        QCOMPARE(Text("Text2"), QStringLiteral("#0 / 0"));
        // With no records the navigator is disabled, and the next open with beacons enables it
        // again.
        QVERIFY(!Navigator()->isEnabled());
        for (int i = 0; i < 76; ++i) {
            QVERIFY2(Value(i).isEmpty(), qPrintable(QString::number(i)));
        }
        QVERIFY(Text("Label1").isEmpty());
        QVERIFY(Text("Label5").isEmpty());
        QVERIFY(Text("Label6").isEmpty());
        QCOMPARE(Chart()->RowCount(), 0);
        OpenWithDialog({WriteLog({"again.kss", 2, 7, ""})});
        QVERIFY(Navigator()->isEnabled());
        QCOMPARE(Text("Text2"), QStringLiteral("#1 / 2"));
    }

    void chartRowsAndLabelSpacing_data() {
        QTest::addColumn<int>("rows");
        // A spacing of 0 means the chart is expected to space its labels itself.
        QTest::addColumn<int>("spacing");  // 0: automatic
        QTest::newRow("none") << 0 << 0;
        QTest::newRow("40 automatic") << 40 << 0;
        QTest::newRow("41") << 41 << 1;
        QTest::newRow("100") << 100 << 2;
        QTest::newRow("140") << 140 << 4;
        QTest::newRow("1000") << 1000 << 25;
    }

    void chartRowsAndLabelSpacing() {
        QFETCH(int, rows);
        QFETCH(int, spacing);
        OpenWithDialog({WriteLog({"rows.kss", rows, 1, "2018-05-29 11:04:50"})});
        QCOMPARE(Chart()->RowCount(), rows);
        QCOMPARE(Chart()->AutomaticSpacing(), spacing == 0);
        if (spacing != 0) {
            QCOMPARE(Chart()->RowsPerLabel(), spacing);
            const QVector<double> ticks = Chart()->TickPositions();
            // One tick per spacing rows, rounded up: 140 rows at 4 give (140 + 3) / 4 = 35 ticks,
            // and 41 rows at 1 give 41.
            QCOMPARE(ticks.size(), (rows + spacing - 1) / spacing);
            // The ticks begin at row 0, so the second tick sits at row spacing.
            QCOMPARE(ticks.value(1), double(spacing));
            // Repeated times keep their own rows.
            QCOMPARE(Chart()->TickLabels().value(1), QStringLiteral("11:04:50"));
        }
    }

    void beaconsBeyondTheTableAreCountedInTheStatusLine() {
        OpenWithDialog({WriteLog({"many.kss", 1003, 1, ""})});
        // 1003 beacons are counted, but the table holds only 1000; the status names the 3 that
        // were left out.
        QCOMPARE(session_->Table().RecordCount(), 1000);
        QCOMPARE(Text("Text2"), QStringLiteral("#1 / 1000"));
        QCOMPARE(Text("Text4"),
                 dir_->filePath(QStringLiteral("many.kss")) +
                     QStringLiteral(": 1003 beacons, 0 time stamps, 0 other frames; 3 more left "
                                    "out beyond the window's records (orvanta-decode decodes "
                                    "them all)"));
        QVERIFY(Text("Text4").contains(QStringLiteral("orvanta-decode")));
    }

    // A status text too long for its line shows its beginning and its end,
    // the whole text in the tooltip and in the line itself.
    void aLongStatusIsElidedInTheMiddle() {
        OpenWithDialog({WriteLog({"many.kss", 1003, 1, ""})});
        auto* status = Find<ui::StatusLine>(QStringLiteral("Text4"));
        const QString whole = status->text();
        QVERIFY(whole.endsWith(QStringLiteral("(orvanta-decode decodes them all)")));
        QVERIFY(status->fontMetrics().horizontalAdvance(whole) > status->width());
        const QString shown = status->ShownText();
        // The ellipsis must have more than 10 characters on each side, which shows that both the
        // beginning and the end of the text are kept.
        const qsizetype cut = shown.indexOf(QChar(0x2026));
        QVERIFY2(cut > 10 && cut < shown.size() - 10, qPrintable(shown));
        QVERIFY(whole.startsWith(shown.left(cut)));
        QVERIFY(whole.endsWith(shown.mid(cut + 1)));
        QVERIFY(status->fontMetrics().horizontalAdvance(shown) < status->width());
        QCOMPARE(status->toolTip(), whole);
        // A short text is shown whole, without a tooltip.
        OpenWithDialog({WriteLog({"a.kss", 1, 1, ""})});
        QCOMPARE(status->ShownText(), status->text());
        QVERIFY(status->toolTip().isEmpty());
    }

    void chartTitleSelectionColoursAndBars() {
        OpenWithDialog({WriteLog({"a.kss", 3, 1, ""})});
        auto* frame = Find<QGroupBox>("Frame1");
        // The chart frame's title is the caption of the current channel, 3 after an open.
        QCOMPARE(frame->title(), QStringLiteral("SD Offset HK"));
        QTest::mouseClick(Find<QRadioButton>("Option1_17"), Qt::LeftButton);
        QCOMPARE(window_->CurrentChannel(), 17);
        QCOMPARE(frame->title(), QStringLiteral("Radio Temp (C)"));
        // The selected channel's box gets a light yellow base, and the others stay white.
        QCOMPARE(Find<QLineEdit>("Text1_17")->palette().color(QPalette::Base),
                 QColor(255, 255, 192));
        QCOMPARE(Find<QLineEdit>("Text1_3")->palette().color(QPalette::Base), QColor(Qt::white));
        QVERIFY(!Find<QRadioButton>("Option1_3")->isChecked());
        // Clicking a checked option again leaves it checked, so a channel cannot be deselected
        // that way.
        QTest::mouseClick(Find<QRadioButton>("Option1_17"), Qt::LeftButton);
        QVERIFY2(Find<QRadioButton>("Option1_17")->isChecked(),
                 "a second click keeps the selection");
        window_->SelectChannel(0);
        QCOMPARE(frame->title(), QStringLiteral("abs SD log block"));

        auto* bars = Find<QCheckBox>("Check1");
        // Bars are on at first, and Check1 toggles them; toggling leaves the chart's rows as they
        // were.
        QVERIFY(Chart()->ShowsBars());
        QTest::mouseClick(bars, Qt::LeftButton);
        QVERIFY(!Chart()->ShowsBars());
        QTest::mouseClick(bars, Qt::LeftButton);
        QVERIFY(Chart()->ShowsBars());
        QCOMPARE(Chart()->RowCount(), 3);
    }

    void droppedLogsAreOpened() {
        const QString a = WriteLog({"A.kss", 2, 1, ""});
        const QString b = WriteLog({"b.kss", 3, 10, ""});
        const QString c = WriteLog({app::PathText::FromBytes("caf\xe9.kss"), 1, 20, ""});
        // A file manager names a file that is not UTF-8 by its bytes, percent-escaped.
        const QUrl latin1(
            QStringLiteral("file://") +
            QString::fromLatin1(
                QByteArray::fromStdString(app::PathText::ToBytes(c)).toPercentEncoding("/")));
        QMimeData files;
        // The URLs are dropped in the order b, Latin-1 file, A; they are opened sorted as a, b, c,
        // without asking the chooser.
        files.setUrls({QUrl::fromLocalFile(b), latin1, QUrl::fromLocalFile(a)});
        QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &files, Qt::LeftButton,
                              Qt::NoModifier);
        QCoreApplication::sendEvent(window_.get(), &enter);
        QVERIFY(enter.isAccepted());
        QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &files, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(window_.get(), &drop);
        QCOMPARE(session_->Selection(), (QStringList{a, b, c}));
        // 2 + 3 + 1 = 6 records from the three dropped logs.
        QCOMPARE(session_->Table().RecordCount(), 6);
        QCOMPARE(chooser_->Calls, 0);

        QMimeData web;
        web.setUrls({QUrl(QStringLiteral("https://example.invalid/pass.kss"))});
        QDragEnterEvent remote(QPoint(10, 10), Qt::CopyAction, &web, Qt::LeftButton,
                               Qt::NoModifier);
        // A new event starts out accepted, so it is cleared first; that way the check measures
        // only the window's decision on a remote URL.
        remote.setAccepted(false);
        QCoreApplication::sendEvent(window_.get(), &remote);
        QVERIFY(!remote.isAccepted());
    }

    void exitDuringAnOpenReadsNoFurtherFile() {
        const QString a = WriteLog({"A.kss", 2, 1, ""});
        const QString b = WriteLog({"B.kss", 2, 10, ""});
        // The zero-delay timer fires as soon as the event loop runs during the open, so Exit comes
        // before any file is read and the table stays empty.
        chooser_->BeforeAnswer = [this] {
            QTimer::singleShot(0, window_.get(), [this] {
                window_->findChild<QAction*>(QStringLiteral("MenuFileExit"))->trigger();
            });
        };
        OpenWithDialog({a, b});
        QCOMPARE(session_->Table().RecordCount(), 0);
    }

    void aSecondOpenCannotStartWhileOneRuns() {
        const QString a = WriteLog({"A.kss", 2, 1, ""});
        const QString b = WriteLog({"B.kss", 2, 10, ""});
        // Events run between files: a click on "Open Kissfile" then must do nothing.
        chooser_->BeforeAnswer = [this] {
            // The second Run starts from a timer during the first open; the chooser is still
            // called only once, and both files are read, 2 + 2 = 4.
            QTimer::singleShot(0, window_.get(), [this] { window_->Opener().Run(); });
        };
        OpenWithDialog({a, b});
        QCOMPARE(chooser_->Calls, 1);
        QCOMPARE(session_->Table().RecordCount(), 4);
    }
};

}  // namespace orvanta::test
