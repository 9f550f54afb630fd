// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <sys/stat.h>
#include <QAction>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QProgressDialog>
#include <QScrollArea>
#include <QScrollBar>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QUrl>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "SatelliteTestFiles.h"
#include "WindowFakes.h"
#include "app/SatelliteCatalogue.h"
#include "app/SatelliteChoiceStore.h"
#include "app/SatelliteSession.h"
#include "definition/DefinitionReader.h"
#include "limits/LimitTable.h"
#include "ui/LimitColors.h"
#include "ui/ValueBox.h"
#include "ui/ValueElision.h"
#include "ui/WindowStart.h"
#include "ui/chart/ChannelChart.h"
#include "ui/chart/ChartWindow.h"
#include "ui/satellite/SatelliteGrid.h"
#include "ui/satellite/SatelliteSwitcher.h"
#include "ui/satellite/SatelliteWindow.h"

namespace orvanta::test {

// The window of a satellite defined by data, headless, on the definition
// interpreter's test definitions: ax25_beacon switches on the frame kind,
// so fields come and go from beacon to beacon.
class SatelliteWindowTest : public QObject {
    Q_OBJECT

    struct Window {
        // Members are built in declaration order, so session and the four fakes exist before
        // window takes references to them. Keeping window declared last is what makes handing it
        // session, chooser and messages sound.
        explicit Window(definition::Definition satellite)
            : session(std::move(satellite)), window(session, chooser, messages) {
            // The scripted record-number asker and export chooser are installed before any test
            // runs. Ctrl+G and the export writers then consult these fakes instead of opening
            // dialogs.
            window.SetRecordNumberAsker(asker);
            window.SetExportFileChooser(exportChooser);
            // At 1366x768 the window is wider than tall, so the chart stands beside the grid.
            // TheGridReflowsAndTheChartMovesWithTheShape checks that shape. The show makes
            // layout-dependent geometry real before any check.
            window.resize(1366, 768);
            window.show();
        }
        // Looks the name up in the session's definition. A negative index aborts the whole run
        // with qFatal rather than failing one check, so a misspelled field name in a case surfaces
        // at once.
        int Field(const std::string& name) const {
            const int field = FieldIndex(session.Satellite(), name);
            if (field < 0) {
                qFatal("no field %s", name.c_str());
            }
            return field;
        }
        // The grid's text for the named field at the record the navigator now shows. Absent fields
        // read as an empty string, as the first test's cases expect.
        QString Shown(const std::string& name) { return window.Grid().ValueText(Field(name)); }
        // Chart rows count from 0 while records count from 1. Tip(0) therefore describes record 1,
        // which holds 7.412 V, and Tip(1) describes record 2, which lacks batt_voltage.
        QString Tip(int row) {
            ui::ChannelChart& chart = window.Chart();
            return chart.TipAt(chart.RowPoint(row));
        }

        app::SatelliteSession session;
        ScriptedChooser chooser;
        RecordingMessages messages;
        ScriptedRecordNumberAsker asker;
        ScriptedExportChooser exportChooser;
        // Declared after everything it references, so it is constructed last and destroyed first,
        // never outliving session or the fakes.
        ui::SatelliteWindow window;
    };

    // The eight ax25_beacon test frames are opened at once. The Window lives behind a unique_ptr,
    // so returning it never relocates the object whose members the window refers to.
    static std::unique_ptr<Window> Ax25() {
        auto w = std::make_unique<Window>(TestDefinition("ax25_beacon"));
        w->window.Open({QString::fromStdString(TestFramesPath("ax25_beacon"))});
        return w;
    }

    // A definition of `count` one-byte fields, and one frame of it.
    static definition::Definition ManyFields(int count) {
        // Each field gets a ":field fN: fN" doc line tying its name to a seq id, then an unsigned
        // byte in seq. For count 2 the doc block holds f0 and f1, followed by two "type: u1"
        // entries, so each value shows as 0 to 255.
        std::string ksy = "meta:\n  id: many_fields\n  title: Many fields\ndoc: |\n";
        for (int i = 0; i < count; ++i) {
            ksy += "  :field f" + std::to_string(i) + ": f" + std::to_string(i) + "\n";
        }
        ksy += "seq:\n";
        for (int i = 0; i < count; ++i) {
            ksy += "  - id: f" + std::to_string(i) + "\n    type: u1\n";
        }
        return definition::ReadDefinitionText(ksy, "many_fields.ksy");
    }

    // Answers "Open definition…" with a set file, or cancels.
    struct ScriptedDefinitionChooser : app::DefinitionChooser {
        // An empty Answer stands for Cancel in the definition dialog; a set path is handed back as
        // the chosen file.
        std::optional<std::filesystem::path> Choose() override { return Answer; }
        std::optional<std::filesystem::path> Answer;
    };

    // The ax25_beacon test frames as a station's export, a minute apart
    // from 09:50:03 UTC on 2024-03-10.
    static bool WriteStationExport(const QString& path) {
        // Returns false only when the file cannot be opened for writing; callers wrap the call in
        // QVERIFY.
        QFile out(path);
        if (!out.open(QIODevice::WriteOnly)) {
            return false;
        }
        const auto frames = TestFrames("ax25_beacon");
        for (std::size_t i = 0; i < frames.size(); ++i) {
            // Each frame's bytes are written as lowercase hex text after the time and a '|'
            // separator, one frame per line.
            const QByteArray hex = QByteArray(reinterpret_cast<const char*>(frames[i].data()),
                                              static_cast<qsizetype>(frames[i].size()))
                                       .toHex();
            // The index is spliced in as the minute's last digit. Frame 0 gets 09:50:03 and frame
            // 7 gets 09:57:03, the seven-minute span that TheTimeAxisTakesTheReceptionTimes
            // expects.
            out.write(QStringLiteral("2024-03-10 09:5%1:03|").arg(i).toLatin1() + hex + "\n");
        }
        return true;
    }

    // Collects the text of every action in the menu named SatelliteMenu, separators included as
    // entries, so the list counts them. The menu must exist. *checked is written only when an
    // action is checked, and a later checked action would overwrite an earlier one.
    static QStringList MenuEntries(QMainWindow& window, QString* checked) {
        QStringList entries;
        const auto* menu = window.findChild<QMenu*>(QStringLiteral("SatelliteMenu"));
        for (QAction* action : menu->actions()) {
            entries << action->text();
            if (action->isChecked()) {
                *checked = action->text();
            }
        }
        return entries;
    }

  private slots:
    void ShowsTheBeaconAtTheNavigatorWithAbsentFieldsEmpty() {
        auto w = Ax25();
        // The navigator runs from 1 to the beacon count, eight here, and starts on the first
        // beacon.
        QCOMPARE(w->window.Navigator().maximum(), 8);
        QCOMPARE(w->window.Record(), 1);
        struct Case {
            int record;
            const char* field;
            const char* text;
        };
        // Each case moves the navigator and reads one field. Record 1 lacks wod_uptime, record 2
        // lacks batt_voltage, and record 4 lacks mode_name. Each must show as empty text rather
        // than keep the previous beacon's value.
        const Case cases[] = {
            {1, "batt_voltage", "7.412"},
            {1, "obc_temp", "-6.5"},
            {1, "heater", "true"},
            {1, "wod_uptime", ""},
            {2, "batt_voltage", ""},
            {2, "wod_uptime", "259217"},
            {3, "message", "Hello from orbit \u2014 73 \u2713"},
            {4, "unknown_bytes", "0102030405"},
            {4, "mode_name", ""},
            {5, "mode_name", "safe"},
        };
        for (const Case& c : cases) {
            w->window.Navigator().setValue(c.record);
            QCOMPARE(w->window.Record(), c.record);
            QCOMPARE(w->Shown(c.field), QString::fromUtf8(c.text));
        }
    }

    // A :field line naming nothing the definition reads is said at start.
    void TheDefinitionsNotesAreSaidAtStart() {
        // The doc names field b with an id that seq never reads. Only a yields a channel, so the
        // status counts one field and repeats the definition's first note.
        Window w(
            definition::ReadDefinitionText("meta:\n  id: noted\ndoc: |\n"
                                           "  :field a: a\n  :field b: nowhere\n"
                                           "seq:\n  - id: a\n    type: u1\n",
                                           "noted.ksy"));
        QCOMPARE(w.session.Satellite().channels.size(), std::size_t{1});
        QVERIFY(!w.session.Satellite().notes.empty());
        QVERIFY2(w.window.StatusText().startsWith(QStringLiteral("noted: 1 field;")),
                 qPrintable(w.window.StatusText()));
        QVERIFY2(
            w.window.StatusText().contains(QString::fromStdString(w.session.Satellite().notes[0])),
            qPrintable(w.window.StatusText()));
    }

    void DroppedLogsAreOpenedAndOtherDropsRefused() {
        Window w(TestDefinition("ax25_beacon"));
        QMimeData files;
        files.setUrls({QUrl::fromLocalFile(QString::fromStdString(TestFramesPath("ax25_beacon")))});
        // A local log file in a drag is accepted at entry; the drop then opens it without
        // consulting the file chooser.
        QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &files, Qt::LeftButton,
                              Qt::NoModifier);
        QCoreApplication::sendEvent(&w.window, &enter);
        QVERIFY(enter.isAccepted());
        QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &files, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&w.window, &drop);
        // All eight beacons of the dropped file are read, and chooser.Calls stays 0 because no
        // dialog was needed.
        QCOMPARE(w.session.Table().Size(), std::size_t{8});
        QCOMPARE(w.chooser.Calls, 0);
        QMimeData web;
        web.setUrls({QUrl(QStringLiteral("https://example.invalid/pass.kss"))});
        QDragEnterEvent remote(QPoint(10, 10), Qt::CopyAction, &web, Qt::LeftButton,
                               Qt::NoModifier);
        // Ignored before sending, so isAccepted afterwards reflects only the window's handler,
        // which must refuse a non-local URL.
        remote.ignore();
        QCoreApplication::sendEvent(&w.window, &remote);
        QVERIFY(!remote.isAccepted());
    }

    void StatusAndTitleNameTheSatelliteAndTheLog() {
        auto w = Ax25();
        // The title leads with the definition's title and carries the log's file name. The status
        // reports 8 beacons and 0 frames of other kinds.
        QVERIFY(w->window.windowTitle().startsWith(QStringLiteral("AX.25 beacon")));
        QVERIFY(w->window.windowTitle().contains(QStringLiteral("ax25_beacon.hex")));
        QVERIFY2(w->window.StatusText().contains(QStringLiteral("8 beacons")),
                 qPrintable(w->window.StatusText()));
        QVERIFY(w->window.StatusText().contains(QStringLiteral("0 other frames")));
    }

    void AFileThatCannotBeReadIsNamedAndTheOthersAreRead() {
        Window w(TestDefinition("ax25_beacon"));
        QTemporaryDir folder;
        const QString missing = folder.filePath(QStringLiteral("missing.kss"));
        // The missing file comes first, yet reading continues with the next one. Exactly one
        // message names the unreadable file, and the status adds "not read".
        w.window.Open({missing, QString::fromStdString(TestFramesPath("ax25_beacon"))});
        QCOMPARE(w.session.Table().Size(), std::size_t{8});
        QCOMPARE(w.messages.Shown.size(), std::size_t{1});
        QVERIFY(w.messages.Shown[0].Text.contains(QStringLiteral("missing.kss")));
        QVERIFY(w.window.StatusText().contains(QStringLiteral("not read")));
    }

    // Beside a copy of the frames, as the source tree is no place to write.
    void WritesTheShownBeaconsReportAndEveryBeaconAsCsvBesideTheLog() {
        Window w(TestDefinition("ax25_beacon"));
        QTemporaryDir folder;
        const QString log = folder.filePath(QStringLiteral("pass.hex"));
        QVERIFY(QFile::copy(QString::fromStdString(TestFramesPath("ax25_beacon")), log));
        // With no log open, the report writer does nothing but set the status to "no input file".
        w.window.WriteTlmFile();
        QCOMPARE(w.window.StatusText(), QStringLiteral("no input file"));
        w.window.Open({log});
        // Record 2 is a whole-orbit beacon. Its report holds wod_uptime and lacks batt_voltage,
        // which confirms the report covers only the shown beacon.
        w.window.Navigator().setValue(2);
        w.window.WriteTlmFile();
        w.window.WriteCsvFile();
        QVERIFY2(w.messages.Shown.empty(), qPrintable(w.window.StatusText()));
        QFile tlm(folder.filePath(QStringLiteral("pass.tlm")));
        QVERIFY(tlm.open(QIODevice::ReadOnly));
        const QByteArray report = tlm.readAll();
        QVERIFY(report.contains("wod_uptime = 259217 s\n"));
        QVERIFY(!report.contains("batt_voltage"));
        QFile csv(folder.filePath(QStringLiteral("pass.csv")));
        QVERIFY(csv.open(QIODevice::ReadOnly));
        // The CSV holds nine CRLF-ended lines for the eight beacons, showing that it covers every
        // beacon rather than the one shown.
        QCOMPARE(csv.readAll().count("\r\n"), 9);
        // A log that bears the report's name is never written over: another
        // name is proposed, and a log chosen in its stead is refused.
        const QString named = folder.filePath(QStringLiteral("named.tlm"));
        // The log itself now bears the name its report would take. The window proposes
        // named-decoded.tlm instead, and refuses the chooser's answer of the log with a "never
        // overwritten" message.
        QVERIFY(QFile::copy(log, named));
        w.window.Open({named});
        w.exportChooser.Answer = named;
        w.window.WriteTlmFile();
        QCOMPARE(w.exportChooser.Offered,
                 QStringList{folder.filePath(QStringLiteral("named-decoded.tlm"))});
        QCOMPARE(w.messages.Shown.size(), std::size_t{1});
        QVERIFY2(w.messages.Shown[0].Text.contains(QStringLiteral("never overwritten")),
                 qPrintable(w.messages.Shown[0].Text));
        QFile kept(named);
        QVERIFY(kept.open(QIODevice::ReadOnly));
        // The log still begins with its original hex text, so it was not replaced by a report.
        QVERIFY(kept.readAll().startsWith("86a2"));
    }

    // What the names beside the log hold decides: the window's own earlier
    // export (of another beacon, or fewer beacons) is replaced, anything else
    // only when chosen in the save dialog (here: Cancel).
    void ReplacesOnlyItsOwnEarlierExportWithoutAsking() {
        Window w(TestDefinition("ax25_beacon"));
        QTemporaryDir folder;
        const QString log = folder.filePath(QStringLiteral("pass.hex"));
        QVERIFY(QFile::copy(QString::fromStdString(TestFramesPath("ax25_beacon")), log));
        w.window.Open({log});
        w.window.Navigator().setValue(1);
        w.window.WriteTlmFile();
        w.window.WriteCsvFile();
        const QString tlm = folder.filePath(QStringLiteral("pass.tlm"));
        const QString csv = folder.filePath(QStringLiteral("pass.csv"));
        // The open result is ignored, so a file that cannot be opened reads as an empty array.
        const auto bytes = [](const QString& path) {
            QFile f(path);
            f.open(QIODevice::ReadOnly);
            return f.readAll();
        };
        // These are the window's own exports of record 1. Record 2 gives different contents, so an
        // overwrite is visible as a byte change.
        const QByteArray ownReport = bytes(tlm);
        const QByteArray ownCsv = bytes(csv);
        QVERIFY(!ownReport.isEmpty() && !ownCsv.isEmpty());
        struct Case {
            const char* what;
            bool csv;
            QByteArray before;
            bool asked;
        };
        // For each case, before is written into the export's target, then record 2 is exported.
        // Contents the window recognises as its own earlier output are replaced silently. Anything
        // else makes it offer a name, and the unset chooser answer cancels, leaving the file
        // untouched. The header-only CSV stands for an export of fewer beacons. Dropping the
        // report's final newline, or repeating wod_uptime after frame_kind, makes the file
        // foreign.
        const std::vector<Case> cases = {
            {"its earlier report", false, ownReport, false},
            {"its earlier CSV file", true, ownCsv.left(ownCsv.indexOf('\n') + 1), false},
            {"a report of another tool", false, "uptime = 12 s\n", true},
            {"the fields out of order", false, "wod_uptime = 1 s\nframe_kind = 2\nwod_uptime = 3\n",
             true},
            {"a report's last line unended", false, ownReport.chopped(1), true},
            {"the built-in beacon's CSV file", true, "abs SD log block;SD Offset Events;\r\n",
             true},
        };
        for (const Case& c : cases) {
            const QString path = c.csv ? csv : tlm;
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(c.before);
            f.close();
            // Cleared each round, so the check sees only what this export offered.
            w.exportChooser.Offered.clear();
            w.window.Navigator().setValue(2);
            c.csv ? w.window.WriteCsvFile() : w.window.WriteTlmFile();
            // asked must hold exactly when the chooser was offered a name and the file kept its
            // bytes; a silent replacement must change them.
            QVERIFY2(w.exportChooser.Offered.isEmpty() != c.asked, c.what);
            QVERIFY2((bytes(path) == c.before) == c.asked, c.what);
        }
        // Asking goes through the chooser, so none of the six cases may raise a message.
        QVERIFY(w.messages.Shown.empty());
    }

    // The station's export on screen is named as its CSV file would be.
    void AStationExportShownIsOfferedAnotherName() {
        Window w(TestDefinition("ax25_beacon"));
        QTemporaryDir folder;
        const QString list = folder.filePath(QStringLiteral("export.csv"));
        QVERIFY(WriteStationExport(list));
        QFile original(list);
        QVERIFY(original.open(QIODevice::ReadOnly));
        const QByteArray before = original.readAll();
        original.close();
        // The open log is export.csv, the very name its CSV export would take. The window offers
        // export-decoded.csv instead, writes there, and leaves the station's file byte for byte as
        // it was.
        w.window.Open({list});
        const QString other = folder.filePath(QStringLiteral("export-decoded.csv"));
        w.exportChooser.Answer = other;
        w.window.WriteCsvFile();
        QCOMPARE(w.exportChooser.Offered, QStringList{other});
        QCOMPARE(w.window.StatusText(), other + QStringLiteral(" has been written"));
        QVERIFY(original.open(QIODevice::ReadOnly));
        QCOMPARE(original.readAll(), before);
        QVERIFY(QFile::exists(other));
    }

    void TheScreenshotIsABmpOfTheWindowNamedAfterTheLog() {
        Window w(TestDefinition("ax25_beacon"));
        QTemporaryDir folder;
        const QString log = folder.filePath(QStringLiteral("pass.hex"));
        QVERIFY(QFile::copy(QString::fromStdString(TestFramesPath("ax25_beacon")), log));
        w.window.Open({log});
        // With the folder set, the picture is named after the log (pass.hex gives pass.bmp). Its
        // size matches the central widget rather than the whole window with menu bar.
        w.window.SetScreenshot((folder.path() + QStringLiteral("/")).toStdString(), true);
        w.window.SaveScreenshot();
        const QImage picture(folder.filePath(QStringLiteral("pass.bmp")), "BMP");
        QVERIFY2(!picture.isNull(), qPrintable(w.window.StatusText()));
        QCOMPARE(picture.size(), w.window.centralWidget()->size());

        // An installed program's default: orvanta/ in the user's pictures, made on first use.
        const std::filesystem::path pictures =
            folder.filePath(QStringLiteral("Pictures")).toStdString();
        // The Pictures/orvanta folder does not exist beforehand. The save must create it on first
        // use and write pass.bmp inside.
        w.window.SetScreenshot((pictures / "orvanta").string() + "/", true, pictures);
        w.window.SaveScreenshot();
        QVERIFY2(QFile::exists(folder.filePath(QStringLiteral("Pictures/orvanta/pass.bmp"))),
                 qPrintable(w.window.StatusText()));
    }

    // A pipe no one writes to never ends: the progress dialog's Cancel ends
    // the reading, and the files before it stay read.
    void CancelEndsAReadingThatWouldNeverEnd() {
        Window w(TestDefinition("ax25_beacon"));
        QTemporaryDir folder;
        const QString fifo = folder.filePath(QStringLiteral("zz-pipe.kss"));
        // A FIFO with no writer blocks any read of it, so reading it never finishes by itself.
        QCOMPARE(::mkfifo(fifo.toLocal8Bit().constData(), 0600), 0);
        const QString frames = folder.filePath(QStringLiteral("frames.hex"));
        QVERIFY(QFile::copy(QString::fromStdString(TestFramesPath("ax25_beacon")), frames));
        QTimer cancel;
        // Cancel finds the progress dialog wherever it sits among the window's children, and is
        // armed only after the meddling below has run.
        QObject::connect(&cancel, &QTimer::timeout, [&w] {
            if (auto* progress = w.window.findChild<QProgressDialog*>()) {
                progress->cancel();
            }
        });
        // Meanwhile the operator's commands wait: the table is the reading's.
        bool triedDuringReading = false;
        QTimer meddle;
        // Fires every 10 ms but acts once, after frames.hex has filled the table while the pipe
        // still blocks. It then checks that the menu bar is disabled and tries an open, a
        // navigation and a CSV write, none of which may take effect during the reading.
        QObject::connect(&meddle, &QTimer::timeout, [&] {
            if (!w.session.Table().Empty() && !triedDuringReading) {
                triedDuringReading = true;
                QVERIFY(!w.window.menuBar()->isEnabled());
                w.window.Open({frames});  // a second open waits
                w.window.Navigator().setValue(3);
                w.window.WriteCsvFile();
                cancel.start(20);
            }
        });
        meddle.start(10);
        // The pipe is named first, yet frames.hex is read before it, since the table fills while
        // the reading is still running. Open returns only once the reading ends, and the timers
        // fire meanwhile, so the checks below see the cancelled state.
        w.window.Open({fifo, frames});
        QVERIFY(triedDuringReading);
        QVERIFY(w.window.menuBar()->isEnabled());
        // The CSV asked for during the reading was never written, and the table still holds
        // exactly the eight beacons of frames.hex.
        QVERIFY(!QFile::exists(folder.filePath(QStringLiteral("frames.csv"))));
        QCOMPARE(w.session.Table().Size(), std::size_t{8});
        QVERIFY2(w.window.StatusText().contains(QStringLiteral("cancelled in zz-pipe.kss")),
                 qPrintable(w.window.StatusText()));
        QVERIFY(w.messages.Shown.empty());
    }

    void ChartsTheClickedFieldWithGapsWhereBeaconsLackIt() {
        auto w = Ax25();
        const int volts = w->Field("batt_voltage");
        // A click on a value box both selects it in the grid and charts that field.
        QTest::mouseClick(const_cast<ui::ValueBox*>(w->window.Grid().Box(volts)), Qt::LeftButton);
        QCOMPARE(w->window.CurrentField(), volts);
        QCOMPARE(w->window.Grid().Selected(), volts);
        // The chart keeps one row per beacon, eight in all, even where a beacon lacks the field.
        // Row 1, record 2, shows a gap described as "not in this beacon".
        QCOMPARE(w->window.Chart().RowCount(), 8);
        QVERIFY2(w->Tip(0).contains(QStringLiteral("7.412 V")), qPrintable(w->Tip(0)));
        QVERIFY2(w->Tip(1).contains(QStringLiteral("not in this beacon")), qPrintable(w->Tip(1)));
        // A field of texts holds nothing to chart: the chart stays.
        w->window.SelectField(w->Field("message"));
        QCOMPARE(w->window.CurrentField(), volts);
        QVERIFY(w->window.StatusText().contains(QStringLiteral("no numbers")));
        // A click on a bar moves the navigator there.
        emit w->window.Chart().RowClicked(4);
        QCOMPARE(w->window.Record(), 5);
        QCOMPARE(w->window.Chart().MarkerRow(), 4);
    }

    // Values beyond their limits colour their boxes; the charted field's
    // limits are drawn across the chart.
    void LimitsColourTheGridAndMarkTheChart() {
        auto w = Ax25();
        const int volts = w->Field("batt_voltage");
        // The table is sized to the channel count and only batt_voltage gets limits. Record 1's
        // 7.412 falls in AmberHigh and record 5's value in RedHigh. The two set values draw two
        // lines when the field is charted.
        LimitTable limits(w->session.Satellite().channels.size());
        limits.Set(static_cast<std::size_t>(volts),
                   ChannelLimits{std::nullopt, std::nullopt, 7.0, 8.0});
        w->window.SetLimits(limits, {});
        const auto base = [&] {
            return w->window.Grid().Box(volts)->palette().color(QPalette::Base);
        };
        QCOMPARE(base(), ui::LimitColors::ValueBox(LimitState::AmberHigh, false).Background);
        w->window.Navigator().setValue(5);
        QCOMPARE(base(), ui::LimitColors::ValueBox(LimitState::RedHigh, false).Background);
        w->window.SelectField(volts);
        QCOMPARE(w->window.Chart().LimitLines().Shown().size(), 2);
        w->window.SelectField(w->Field("obc_temp"));
        QCOMPARE(w->window.Chart().LimitLines().Shown().size(), 0);
        // A beacon without the field shows the palette's default Base colour rather than keeping
        // the previous state.
        w->window.Navigator().setValue(2);  // no voltage in a whole-orbit beacon
        QCOMPARE(base(), QPalette().color(QPalette::Base));
    }

    // Ctrl+click draws up to three more fields over the charted one; again
    // takes one off, and a plain click charts one field alone.
    void CtrlClickOverlaysFields() {
        auto w = Ax25();
        w->window.SelectField(w->Field("batt_voltage"));
        // Four fields are added but only three overlays are kept beside the charted one, four
        // fields in all.
        for (const char* name : {"obc_temp", "batt_current", "heater", "mode"}) {
            w->window.AddField(w->Field(name));
        }
        QCOMPARE(w->window.OverlaidFields().size(), std::size_t{3});  // four in all
        QCOMPARE(w->window.Chart().Overlays().Count(), 3);
        // A text field is ignored. Adding an overlaid field again removes it, 3 to 2. A plain
        // SelectField charts one field and clears every overlay.
        w->window.AddField(w->Field("message"));  // texts are never charted
        QCOMPARE(w->window.OverlaidFields().size(), std::size_t{3});
        w->window.AddField(w->Field("obc_temp"));
        QCOMPARE(w->window.OverlaidFields().size(), std::size_t{2});
        w->window.SelectField(w->Field("wod_uptime"));
        QVERIFY(w->window.OverlaidFields().empty());
        QCOMPARE(w->window.Chart().Overlays().Count(), 0);
    }

    // A station's export gives reception times: "T" charts against them.
    void TheTimeAxisTakesTheReceptionTimes() {
        Window w(TestDefinition("ax25_beacon"));
        QTemporaryDir folder;
        const QString export_ = folder.filePath(QStringLiteral("export.csv"));
        QVERIFY(WriteStationExport(export_));
        w.window.Open({export_});
        // The station export's eight lines are all read as beacons, each with its reception time.
        QCOMPARE(w.session.Table().Size(), std::size_t{8});
        w.window.SelectField(w.Field("batt_voltage"));
        w.window.ShowTimeAxis(true);
        QVERIFY(w.window.Chart().ShowsTime());
        const ui::KeyRange full = w.window.Chart().FullRange();
        // 09:50:03 to 09:57:03 UTC, with some room either side.
        QVERIFY2(full.Low >= 1710064203.0 - 60 && full.Low <= 1710064203.0 &&
                     full.High >= 1710064623.0 && full.High <= 1710064623.0 + 60,
                 qPrintable(QStringLiteral("%1 %2").arg(full.Low, 0, 'f').arg(full.High, 0, 'f')));
        w.window.ShowTimeAxis(false);
        QVERIFY(!w.window.Chart().ShowsTime());
    }

    // Hex frames carry no reception times: the beacons are numbered on the
    // axis, and the time axis, having no time to show, keeps them in order.
    void BeaconsWithoutTimesAreNumberedOnTheAxis() {
        auto w = Ax25();
        w->window.SelectField(w->Field("batt_voltage"));
        // Hex frames have no times, so both axis modes label row 0 as beacon "1". The full range
        // reaches row 7, the eighth beacon.
        for (const bool time : {false, true}) {
            w->window.ShowTimeAxis(time);
            const ui::ChannelChart& chart = w->window.Chart();
            QCOMPARE(chart.ShowsTime(), time);
            QVERIFY2(!chart.TickLabels().isEmpty(), time ? "time axis" : "row axis");
            QCOMPARE(chart.TickLabels().first(), QStringLiteral("1"));
            QCOMPARE(chart.TickPositions().first(), 0.0);
            QVERIFY(chart.FullRange().Contains(7));
        }
    }

    void SaveChartAsWritesThePictureButNeverALog() {
        Window w(TestDefinition("ax25_beacon"));
        QTemporaryDir folder;
        // A log may bear any name, a picture's too.
        const QString log = folder.filePath(QStringLiteral("pass.svg"));
        QVERIFY(QFile::copy(QString::fromStdString(TestFramesPath("ax25_beacon")), log));
        w.window.Open({log});
        ScriptedChartChooser charts;
        w.window.SetChartFileChooser(charts);
        charts.Answer = folder.filePath(QStringLiteral("chart.png"));
        w.window.SaveChart();
        QCOMPARE(charts.Offered.size(), 1);
        QFile png(*charts.Answer);
        QVERIFY(png.open(QIODevice::ReadOnly));
        // The first bytes are the PNG file signature, confirming a picture was written.
        QVERIFY(png.read(8).startsWith("\x89PNG"));
        // Choosing the open log as the chart's target is refused with one message, and the log
        // still starts with its hex text.
        charts.Answer = log;
        w.window.SaveChart();
        QCOMPARE(w.messages.Shown.size(), std::size_t{1});
        QFile again(log);
        QVERIFY(again.open(QIODevice::ReadOnly));
        QVERIFY(again.readAll().startsWith("86a2"));
    }

    // The chart in a window of its own, opened from the chart's menu or a
    // double-click on its title: the same field, following the navigator,
    // a click there moving the navigator, and saving its own chart.
    void TheChartOpensInAWindowOfItsOwn() {
        auto w = Ax25();
        const int volts = w->Field("batt_voltage");
        w->window.SelectField(volts);
        auto* title = w->window.findChild<QLabel*>(QStringLiteral("ChartTitle"));
        // A double-click near the title's left edge opens the chart window, titled like the main
        // chart's title.
        QTest::mouseDClick(title, Qt::LeftButton, {}, QPoint(4, title->height() / 2));
        auto* shown = w->window.findChild<ui::ChartWindow*>();
        QVERIFY(shown != nullptr);
        QVERIFY(shown->isVisible());
        QCOMPARE(shown->windowTitle(), title->text());
        w->window.Chart().findChild<QAction*>(QStringLiteral("MenuChartWindow"))->trigger();
        // Triggering the menu entry again reuses the open chart window instead of adding another.
        QCOMPARE(w->window.findChildren<ui::ChartWindow*>().size(), 1);
        ui::ChannelChart& big = shown->Chart();
        QCOMPARE(big.RowCount(), 8);
        QCOMPARE(big.Charted().Legend(), title->text());
        w->window.Navigator().setValue(3);
        // The big chart follows the navigator: record 3 puts its marker on row 2. A click on its
        // row 6 moves the navigator to record 7 and the main chart's marker to row 6.
        QCOMPARE(big.MarkerRow(), 2);
        QTest::mouseClick(big.Plot(), Qt::LeftButton, {}, big.RowPoint(6));
        QCOMPARE(w->window.Record(), 7);
        QCOMPARE(w->window.Chart().MarkerRow(), 6);

        QTemporaryDir folder;
        ScriptedChartChooser charts;
        w->window.SetChartFileChooser(charts);
        charts.Answer = folder.filePath(QStringLiteral("big.png"));
        // Made larger than the main chart, so a saved picture matching the big plot's size proves
        // it came from this window.
        shown->resize(w->window.Chart().width() + 150, w->window.Chart().height() + 50);
        shown->findChild<QAction*>(QStringLiteral("MenuChartSave"))->trigger();
        QImage image;
        QVERIFY(image.load(*charts.Answer, "PNG"));
        QCOMPARE(image.size(), big.Plot()->size());
        QVERIFY(shown->close());
        // Polled, as the closed window does not vanish from the children at once. Closing leaves
        // the charted field and the record as they were.
        QTRY_VERIFY(w->window.findChild<ui::ChartWindow*>() == nullptr);
        QCOMPARE(w->window.CurrentField(), volts);
        QCOMPARE(w->window.Record(), 7);
    }

    void ABooleanFieldIsCharted() {
        auto w = Ax25();
        w->window.SelectField(w->Field("safe_mode"));
        QCOMPARE(w->window.CurrentField(), w->Field("safe_mode"));
        // Row 4, record 5, shows the boolean's true value in its tooltip, so booleans are charted
        // rather than refused like texts.
        QVERIFY2(w->Tip(4).contains(QStringLiteral("true")), qPrintable(w->Tip(4)));
    }

    void KeysStepTheNavigator() {
        auto w = Ax25();
        // Key events reach the window's shortcuts only once it is active, hence the wait.
        QApplication::setActiveWindow(&w->window);
        QVERIFY(QTest::qWaitForWindowActive(&w->window));
        // PageDown steps one beacon, 1 to 2. Ctrl+End jumps to the last, 8. Ctrl+G asks for a
        // number and goes to the asker's scripted 3.
        QTest::keyClick(&w->window, Qt::Key_PageDown);
        QCOMPARE(w->window.Record(), 2);
        QTest::keyClick(&w->window, Qt::Key_End, Qt::ControlModifier);
        QCOMPARE(w->window.Record(), 8);
        w->asker.Answer = 3;
        QTest::keyClick(&w->window, Qt::Key_G, Qt::ControlModifier);
        QCOMPARE(w->window.Record(), 3);
    }

    // Alt+B and Alt+T reach the chart's switches, none taken by a menu.
    void AltKeysSwitchBarsAndTheTimeAxis() {
        auto w = Ax25();
        QApplication::setActiveWindow(&w->window);
        QVERIFY(QTest::qWaitForWindowActive(&w->window));
        QVERIFY(w->window.Chart().ShowsBars());
        // A button's mnemonic clicks it after its brief animation.
        QTest::keyClick(&w->window, Qt::Key_B, Qt::AltModifier);
        QTRY_VERIFY(!w->window.Chart().ShowsBars());
        QTest::keyClick(&w->window, Qt::Key_T, Qt::AltModifier);
        QTRY_VERIFY(w->window.Chart().ShowsTime());
    }

    void ALongValueIsElidedWithTheWholeInItsTooltip() {
        auto w = Ax25();
        // Record 3 carries the long message. The box is scrolled into view first, as boxes out of
        // view take their values only when shown. It must end in the ellipsis while its tooltip
        // holds the whole text.
        w->window.Navigator().setValue(3);
        const ui::ValueBox* box = w->window.Grid().Box(w->Field("message"));
        w->window.GridScroller().ensureWidgetVisible(const_cast<ui::ValueBox*>(box));
        QVERIFY2(box->text().endsWith(ui::ValueElision::Ellipsis), qPrintable(box->text()));
        QCOMPARE(box->toolTip(), QString::fromUtf8("Hello from orbit \u2014 73 \u2713"));
    }

    // Boxes out of view take their values when scrolled into it.
    void ABoxScrolledIntoViewShowsTheShownBeaconsValue() {
        Window w(ManyFields(300));
        QTemporaryDir folder;
        const QString frames = folder.filePath(QStringLiteral("frames.hex"));
        {
            QFile out(frames);
            QVERIFY(out.open(QIODevice::WriteOnly));
            for (int beacon = 0; beacon < 2; ++beacon) {
                QByteArray frame;
                for (int i = 0; i < 300; ++i) {
                    // Beacon b stores (i + b) % 256 in field i. Record 2 is beacon 1, so field 299
                    // holds (299 + 1) % 256 = 44.
                    frame.append(static_cast<char>((i + beacon) % 256));
                }
                out.write(frame.toHex() + "\n");
            }
        }
        w.window.Open({frames});
        w.window.Navigator().setValue(2);
        const ui::ValueBox* last = w.window.Grid().Box(299);
        QCOMPARE(w.window.Grid().ValueText(299), QStringLiteral("44"));  // (299 + 1) % 256
        w.window.GridScroller().ensureWidgetVisible(const_cast<ui::ValueBox*>(last));
        // Once scrolled into view, the last box's whole text and its displayed text both match the
        // grid's value for the shown beacon.
        QCOMPARE(last->WholeText(), QStringLiteral("44"));
        QCOMPARE(last->text(), QStringLiteral("44"));
    }

    // The Satellite menu lists the built-in beacon, then the definitions;
    // the choice is remembered, and one that cannot be read changes nothing.
    void TheSatelliteMenuSwitchesAndRemembers() {
        QTemporaryDir folder;
        const std::filesystem::path root = folder.path().toStdString();
        const auto own = root / "data" / "satellites";
        std::filesystem::create_directories(own);
        std::filesystem::copy_file(TestDefinitionPath("ax25_beacon"), own / "ax25.ksy");
        // The definition's fifth line, "type: u7", cannot be read, so this entry shows by file
        // name and is refused when chosen.
        std::ofstream(own / "broken.ksy") << "meta:\n  id: broken\nseq:\n  - id: a\n    type: u7\n";
        ScriptedChooser logs;
        RecordingMessages messages;
        ScriptedDefinitionChooser definitions;
        // Counts calls to the built-in window factory, so each switch back to the built-in beacon
        // is seen.
        int builtIns = 0;
        ui::SatelliteSwitcher switcher({
            {own, root / "none"},
            {root / "config"},
            app::SatelliteChoiceStore(root / "config"),
            [&builtIns] {
                ++builtIns;
                return std::make_unique<QMainWindow>();
            },
            logs,
            messages,
            definitions,
            {},
        });
        // With nothing remembered, the built-in beacon's window is shown. It has no satellite, and
        // its menu entry is checked.
        switcher.ShowRemembered();
        QCOMPARE(builtIns, 1);
        QVERIFY(switcher.Satellite() == nullptr);
        QString checked;
        const QStringList entries = MenuEntries(*switcher.Window(), &checked);
        QCOMPARE(entries.size(), 5);  // built-in, two definitions, separator, Open definition…
        QCOMPARE(entries[0], QString::fromLatin1(app::SatelliteCatalogue::BuiltInName));
        QCOMPARE(
            entries[1],
            QStringLiteral("AX.25 beacon with housekeeping, whole-orbit and message payloads"));
        QCOMPARE(entries[2], QStringLiteral("broken.ksy"));
        QCOMPARE(checked, entries[0]);

        // A definition named relative to the working folder is remembered whole.
        const std::filesystem::path relative =
            std::filesystem::relative(own / "ax25.ksy", std::filesystem::current_path());
        QVERIFY(relative.is_relative());
        // A relative path is stored as the absolute own/ax25.ksy, so the choice survives a change
        // of working folder.
        QVERIFY(switcher.Show(relative, ui::SatelliteSwitcher::Choice::Remembered));
        QVERIFY(switcher.Satellite() != nullptr);
        QCOMPARE(app::SatelliteChoiceStore(root / "config").Load(), own / "ax25.ksy");

        // One named for this run only (on the command line) is shown, not
        // remembered: the next plain start still shows the menu's choice.
        QVERIFY(switcher.Show(TestDefinitionPath("csp_telemetry"),
                              ui::SatelliteSwitcher::Choice::ForThisRun));
        QCOMPARE(switcher.Satellite()->Session().Satellite().id, std::string("csp_telemetry"));
        QCOMPARE(app::SatelliteChoiceStore(root / "config").Load(), own / "ax25.ksy");
        QVERIFY(switcher.Show(relative, ui::SatelliteSwitcher::Choice::Remembered));
        MenuEntries(*switcher.Window(), &checked);
        QCOMPARE(checked, entries[1]);

        QMainWindow* shown = switcher.Window();
        QVERIFY(!switcher.Show(own / "broken.ksy", ui::SatelliteSwitcher::Choice::Remembered));
        QCOMPARE(switcher.Window(), shown);
        QCOMPARE(messages.Shown.size(), std::size_t{1});
        QVERIFY2(messages.Shown[0].Text.contains(QStringLiteral("broken.ksy: line 5")),
                 qPrintable(messages.Shown[0].Text));

        // A second start shows the remembered satellite.
        ui::SatelliteSwitcher again({{own},
                                     {},
                                     app::SatelliteChoiceStore(root / "config"),
                                     [] { return std::make_unique<QMainWindow>(); },
                                     logs,
                                     messages,
                                     definitions,
                                     {}});
        again.ShowRemembered();
        QVERIFY(again.Satellite() != nullptr);

        // From the menu, as the operator does: the switch follows the click.
        switcher.Window()
            ->findChild<QMenu*>(QStringLiteral("SatelliteMenu"))
            ->actions()[0]
            ->trigger();
        QTRY_VERIFY(switcher.Satellite() == nullptr);
        QCOMPARE(builtIns, 2);
        QVERIFY(!app::SatelliteChoiceStore(root / "config").Load());
        definitions.Answer = TestDefinitionPath("csp_telemetry");
        // Open definition takes the scripted chooser's path, and the window then shows that
        // satellite.
        switcher.OpenDefinition();
        QTRY_VERIFY(switcher.Satellite() != nullptr);
        QCOMPARE(switcher.Satellite()->Session().Satellite().id, std::string("csp_telemetry"));

        // The logs open when the satellite is switched are read again in
        // the new satellite's window.
        const QString log = QString::fromStdString(TestFramesPath("ax25_beacon"));
        switcher.Satellite()->Open({log});
        // The log open under csp_telemetry is read again by the ax25 window once the switch
        // completes; LogsRead lists it.
        QVERIFY(switcher.Show(own / "ax25.ksy", ui::SatelliteSwitcher::Choice::ForThisRun));
        QTRY_COMPARE(switcher.Satellite()->LogsRead(), QStringList{log});
        QVERIFY(switcher.Satellite()->Session().Table().Size() > 0);
    }

    // A live pass from a KISS TCP server: beacons show as they arrive, the
    // navigator following the newest, and the recording read again gives
    // the same beacons.
    void FollowsALivePassAndRecordsIt() {
        Window w(TestDefinition("ax25_beacon"));
        QTemporaryDir folder;
        w.window.SetLiveSettings(folder.filePath(QStringLiteral("recordings")),
                                 folder.filePath(QStringLiteral("config")));
        QTcpServer server;
        QVERIFY(server.listen(QHostAddress::LocalHost));
        w.window.ConnectTo({app::TncAddress::Protocol::KissTcp, "127.0.0.1", server.serverPort()});
        w.window.OpenChartWindow();  // follows the pass too
        ui::ChannelChart& big = w.window.findChild<ui::ChartWindow*>()->Chart();
        // The window connects asynchronously, so the server polls until the connection arrives.
        QTRY_VERIFY(server.hasPendingConnections() || server.waitForNewConnection(10));
        QTcpSocket* tnc = server.nextPendingConnection();
        QVERIFY(tnc != nullptr);
        const auto frames = TestFrames("ax25_beacon");
        // Each frame goes out KISS-framed: FEND 0xC0, a 0x00 data command, the frame with 0xC0
        // escaped as DB DC and 0xDB as DB DD, then a closing FEND.
        const auto send = [&](std::size_t from, std::size_t to) {
            QByteArray bytes;
            for (std::size_t i = from; i < to; ++i) {
                bytes += QByteArray("\xC0\x00", 2);
                for (const std::uint8_t b : frames[i]) {
                    bytes += b == 0xC0   ? QByteArray("\xDB\xDC")
                             : b == 0xDB ? QByteArray("\xDB\xDD")
                                         : QByteArray(1, static_cast<char>(b));
                }
                bytes += '\xC0';
            }
            tnc->write(bytes);
            tnc->flush();
        };
        send(0, 2);
        QTRY_COMPARE(w.session.Table().Size(), std::size_t{2});
        // While the navigator sits on the newest beacon it follows arrivals: two frames put it on
        // record 2 and the big chart's marker on row 1.
        QTRY_COMPARE(w.window.Record(), 2);  // shown at the next repaint
        QCOMPARE(w.Shown("wod_uptime"), QStringLiteral("259217"));
        QCOMPARE(big.RowCount(), 2);
        QCOMPARE(big.MarkerRow(), 1);
        QVERIFY2(w.window.StatusText().contains(QStringLiteral("connected to 127.0.0.1:")),
                 qPrintable(w.window.StatusText()));
        // Stepped back to record 1, the navigator stays there as frames 3 to 5 arrive, while both
        // tables and charts grow to five rows.
        w.window.Navigator().setValue(1);  // stepped back: the view stays
        send(2, 5);
        QTRY_COMPARE(w.session.Table().Size(), std::size_t{5});
        QTRY_COMPARE(big.RowCount(), 5);
        QCOMPARE(w.window.Record(), 1);
        QCOMPARE(big.MarkerRow(), 0);
        const QString recording = w.window.Live().RecordingPath();
        QVERIFY(w.window.windowTitle().contains(QFileInfo(recording).fileName()));
        w.window.DisconnectTnc();
        // The recording written during the pass reads back as the same five frames; the last one
        // matches in size.
        app::SatelliteSession reread(TestDefinition("ax25_beacon"));
        reread.Read(recording.toStdString());
        QCOMPARE(reread.Table().Size(), std::size_t{5});
        QCOMPARE(reread.Table().Frame(4).size(), frames[4].size());
    }

    // A TNC named at start is followed by a satellite's window as by the
    // built-in one, unless logs are named too: then they are opened instead.
    void StartsWithTheTncNamedUnlessLogsAreNamed() {
        struct Case {
            bool logsNamed;
            bool follows;
        };
        // Without logs, starting with a TNC address connects and follows live. With a log named,
        // only the log's eight beacons are read and the server sees no connection.
        for (const Case c : {Case{false, true}, Case{true, false}}) {
            Window w(TestDefinition("ax25_beacon"));
            QTemporaryDir folder;
            w.window.SetLiveSettings(folder.filePath(QStringLiteral("recordings")),
                                     folder.filePath(QStringLiteral("config")));
            QTcpServer server;
            QVERIFY(server.listen(QHostAddress::LocalHost));
            QStringList logs;
            if (c.logsNamed) {
                logs << QString::fromStdString(TestFramesPath("ax25_beacon"));
            }
            ui::StartWindow(w.window, logs,
                            app::TncAddress{app::TncAddress::Protocol::KissTcp, "127.0.0.1",
                                            server.serverPort()});
            if (c.follows) {
                QTRY_VERIFY(server.hasPendingConnections() || server.waitForNewConnection(10));
                QVERIFY(w.window.Live().Active());
                w.window.DisconnectTnc();
            } else {
                QTRY_COMPARE(w.session.Table().Size(), std::size_t{8});
                QVERIFY(!w.window.Live().Active());
                QVERIFY(!server.hasPendingConnections());
            }
        }
    }

    // Wider than tall the chart stands beside the grid, otherwise below it;
    // the grid's columns follow the width.
    void TheGridReflowsAndTheChartMovesWithTheShape() {
        Window w(ManyFields(300));
        struct Case {
            int width, height;
            bool beside;
        };
        int lastColumns = 0;
        // 700x1000 and 1600x1800 are taller than wide, so the chart goes below the grid. 1366x768
        // and 1920x1080 put it beside. processEvents lets each resize settle before the geometry
        // is read.
        for (const Case c : {Case{700, 1000, false}, Case{1366, 768, true}, Case{1920, 1080, true},
                             Case{1600, 1800, false}}) {
            w.window.resize(c.width, c.height);
            QCoreApplication::processEvents();
            const QRect grid = w.window.GridScroller().geometry();
            const QRect chart = w.window.Chart().parentWidget()->geometry();
            QCOMPARE(chart.left() > grid.right(), c.beside);
            QCOMPARE(chart.top() > grid.bottom(), !c.beside);
            QVERIFY(chart.height() >= 200);
            // What does not fit scrolls, by exactly what is hidden.
            const QScrollArea& scroller = w.window.GridScroller();
            // The scroll range is exactly the grid's overflow, clamped at 0. At 1366x768 the 300
            // fields do overflow.
            QCOMPARE(scroller.verticalScrollBar()->maximum(),
                     std::max(0, w.window.Grid().height() - scroller.viewport()->height()));
            if (c.width == 1366) {
                QVERIFY(scroller.verticalScrollBar()->maximum() > 0);
            }
            QVERIFY(w.window.Grid().width() <= grid.width());
            const int columns = w.window.Grid().Shape().columns;
            QVERIFY(columns >= 1);
            // Only 1600x1800 qualifies here. With the chart below, the grid gets the full 1600
            // width, so it must have more columns than at 1920x1080 with the chart beside it.
            if (!c.beside && c.width > 1000) {
                QVERIFY(columns > lastColumns);
            }
            lastColumns = columns;
        }
    }
};

}  // namespace orvanta::test
