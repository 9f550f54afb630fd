// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAction>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPushButton>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "Version.h"
#include "WindowFixture.h"
#include "ui/AboutWindow.h"

namespace orvanta::test {

// "Write TLM File", "Write CSV File", the screenshot and the About window.
class ExportCommandsTest : public QObject, protected WindowFixture {
    Q_OBJECT

    static QStringList FileLines(const QString& path) {
        // Reads the file as Latin-1, drops the final CR LF and splits at each CR LF, so a file of
        // n lines gives n entries. A file that does not end in CR LF gives a single marker entry
        // instead, so any line-count comparison on it fails.
        QFile f(path);
        f.open(QIODevice::ReadOnly);
        QString text = QString::fromLatin1(f.readAll());
        if (!text.endsWith(QStringLiteral("\r\n"))) {
            return {QStringLiteral("(no CR LF at the end)")};
        }
        text.chop(2);
        return text.split(QStringLiteral("\r\n"));
    }

    // Returns the whole file as raw bytes, for exact comparisons with what was written before a
    // command.
    static QByteArray Bytes(const QString& path) {
        QFile f(path);
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }

    // Finds the window's QAction by object name and triggers it as a menu choice would. A failed
    // QVERIFY leaves only this helper, so the calling test goes on and fails at its next check.
    void Trigger(const char* action) {
        auto* a = window_->findChild<QAction*>(QString::fromLatin1(action));
        QVERIFY(a != nullptr);
        a->trigger();
    }

    // Only a stand-in converter is found: it notes its arguments, one a line.
    QString InstallStandInConverter(bool present) {
        // Creates a bin folder in the scratch folder. When present is true, it writes an
        // executable shell script named nconvert there; the script prints each argument on a line
        // to a .tmp file and then moves that file onto the notes path, so the notes appear only
        // once complete. PATH is then set to that bin folder alone, so when present is false no
        // nconvert can be found.
        const QString bin = dir_->filePath(QStringLiteral("bin"));
        QDir().mkpath(bin);
        const QString notes = dir_->filePath(QStringLiteral("converter-arguments.txt"));
        if (present) {
            QFile script(bin + QStringLiteral("/nconvert"));
            script.open(QIODevice::WriteOnly);
            script.write(
                QStringLiteral(
                    "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > '%1.tmp'\n"
                    "/bin/mv '%1.tmp' '%1'\n")
                    .arg(notes)
                    .toUtf8());
            script.close();
            script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        }
        // The previous PATH is kept so cleanup can put it back; a test that calls this more than
        // once restores PATH itself between calls.
        savedPath_ = qgetenv("PATH");
        qputenv("PATH", bin.toUtf8());
        return notes;
    }

    // Empty means this test has not changed PATH, and cleanup then leaves PATH alone.
    QByteArray savedPath_;

  private slots:
    // Each test function gets a freshly built window from SetUpWindow.
    void init() { SetUpWindow(); }

    // Removes the scratch folder, restores PATH only if InstallStandInConverter changed it, and
    // then destroys the window.
    void cleanup() {
        dir_.reset();
        if (!savedPath_.isEmpty()) {
            qputenv("PATH", savedPath_);
            savedPath_.clear();
        }
        window_.reset();
    }

    // The first beacon sets 1234 through Int32(30, ...), which the report shows as abs SD log
    // block. The second holds INT32_MIN, the widest value that field can take.
    void tlmReportIsTheBeaconOnScreen() {
        tools::BeaconBuilder big;
        big.Int32(30, 1234).Byte(83, 193);
        tools::BeaconBuilder smallest;
        smallest.Int32(30, INT32_MIN);
        const QString log = WriteFrames(QStringLiteral("pass1.kss"), {big, smallest});
        OpenWithDialog({log});

        Trigger("WriteTLMFile");
        const QString report = dir_->filePath(QStringLiteral("pass1.tlm"));
        QCOMPARE(Text("Text4"), report + QStringLiteral(" has been written"));
        QStringList lines = FileLines(report);
        QCOMPARE(lines.size(), 41);
        QCOMPARE(lines[1], QString(56, QLatin1Char('=')));
        QCOMPARE(
            lines[3],
            QStringLiteral(
                "abs SD log block         1234        |  SD Offset Events         0          "));
        QCOMPARE(
            lines[15],
            QStringLiteral(
                "CDH 5V                   5.00  V     |  CDH Batt Volt            0.00  V    "));

        // Writing again replaces the report with the beacon now on screen.
        Navigator()->setValue(2);
        // With beacon 2 on screen the report is written again over the old one. The 11-character
        // value does not fit the width that 1234 took, and it is expected in full, with the rest
        // of the line moved to the right.
        Trigger("WriteTLMFile");
        lines = FileLines(report);
        QCOMPARE(lines.size(), 41);
        QCOMPARE(lines[3], QStringLiteral("abs SD log block         -2147483648      |  SD Offset "
                                          "Events         0          "));
    }

    // With no beacon loaded, an earlier export is not replaced by an empty one.
    void nothingIsWrittenWithoutABeacon() {
        // Both files hold "good" beforehand. After a log with zero beacons is opened, each command
        // must report that it has nothing to write, leave both files byte for byte as they were
        // and show no message box.
        const QString csv = dir_->filePath(QStringLiteral("pass.csv"));
        const QString tlm = dir_->filePath(QStringLiteral("pass.tlm"));
        for (const QString& earlier : {csv, tlm}) {
            QFile f(earlier);
            f.open(QIODevice::WriteOnly);
            f.write("good");
        }
        OpenWithDialog({WriteLog({"pass.kss", 0, 5, ""})});
        for (const char* command : {"WriteCSVFile", "WriteTLMFile"}) {
            Trigger(command);
            QCOMPARE(Text("Text4"), QStringLiteral("nothing to write: no beacon is loaded"));
        }
        QCOMPARE(Bytes(csv), QByteArray("good"));
        QCOMPARE(Bytes(tlm), QByteArray("good"));
        QVERIFY(messages_->Shown.empty());
    }

    // The CSV has one header line plus one line per beacon, so 17 beacons give 18 lines. Records
    // are split by ';', 76 in a data line, and the header also ends in ';'.
    void csvHoldsEveryRecord() {
        const int beacons = 17;
        OpenWithDialog({WriteLog({"pass.kss", beacons, 5, ""})});
        Trigger("WriteCSVFile");
        const QStringList lines = FileLines(dir_->filePath(QStringLiteral("pass.csv")));
        QCOMPARE(lines.size(), beacons + 1);
        QVERIFY(lines[0].startsWith(QStringLiteral("abs SD log block;SD Offset Events;")));
        QVERIFY(lines[0].endsWith(QStringLiteral(";ADCS Img pkts;")));
        // The guard keeps the indexed checks from running on an export that has only the header.
        if (beacons > 0) {
            QVERIFY(lines[17].startsWith(QStringLiteral("21;0;")));
            QCOMPARE(lines[1].count(QLatin1Char(';')), 76);
        }
    }

    // No log is opened, so both export commands and the screenshot button only report "no input
    // file". The status box is cleared between commands so each message is checked on its own, and
    // the scratch folder must end up with no files at all.
    void nothingIsWrittenWithoutAnInputFile() {
        window_->show();
        for (const char* command : {"WriteTLMFile", "WriteCSVFile"}) {
            Trigger(command);
            QCOMPARE(Text("Text4"), QStringLiteral("no input file"));
            Find<QLineEdit>("Text4")->clear();
        }
        Find<QPushButton>("Command1")->click();
        QCOMPARE(Text("Text4"), QStringLiteral("no input file"));
        QCOMPARE(QDir(dir_->path()).entryList(QDir::Files), QStringList{});
    }

    // Replacing the file was agreed in the save dialog; its owner's
    // read-only mark still keeps it.
    void aReadOnlyReportIsLeftAlone() {
        // The old report is made read-only for owner, group and others. The chooser is asked once,
        // with the default report path, and answers with that same path, yet the report must still
        // read "kept". The status line must mention read-only, and exactly one message must be
        // shown, starting with the path.
        const QString log = WriteLog({"pass1.kss", 2, 1, ""});
        const QString report = dir_->filePath(QStringLiteral("pass1.tlm"));
        QFile old(report);
        old.open(QIODevice::WriteOnly);
        old.write("kept");
        old.close();
        old.setPermissions(QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
        OpenWithDialog({log});
        // Answer is the path the save dialog returns; here it agrees to replace the existing
        // report.
        exportChooser_->Answer = report;
        Trigger("WriteTLMFile");
        QCOMPARE(exportChooser_->Offered, QStringList{report});
        QCOMPARE(Bytes(report), QByteArray("kept"));
        QVERIFY(Text("Text4").contains(QStringLiteral("read-only")));
        QCOMPARE(messages_->Shown.size(), std::size_t{1});
        QVERIFY(messages_->Shown[0].Text.startsWith(report));
    }

    // The station's export a log was decoded with may be named as the CSV
    // file would be: the window asks before it replaces it, and its own
    // earlier CSV file it replaces without a question.
    void aFileTheProgramDidNotWriteIsReplacedOnlyWhenChosen() {
        // The CSV name already holds a file this program did not write, so the chooser is asked
        // and given a reason. No Answer is set yet, which acts as Cancel: the file is left as it
        // was and the status line says nothing was written.
        const QString csv = dir_->filePath(QStringLiteral("pass.csv"));
        const QByteArray list = "timestamp|frame|observer\n2024-03-10 09:50:03|86a2|DL1ABC\n";
        QFile f(csv);
        f.open(QIODevice::WriteOnly);
        f.write(list);
        f.close();
        OpenWithDialog({WriteLog({"pass.kss", 3, 5, ""})});
        Trigger("WriteCSVFile");
        QCOMPARE(exportChooser_->Offered, QStringList{csv});
        QCOMPARE(exportChooser_->Reasons,
                 QStringList{QStringLiteral("pass.csv holds a file this program did not write")});
        QCOMPARE(Bytes(csv), list);
        QCOMPARE(Text("Text4"), QStringLiteral("cancelled: nothing was written"));

        // Once the path is chosen, the CSV is written: 3 beacons plus the header give 4 lines. A
        // later export from a two-beacon log replaces the program's own CSV without asking, so
        // Offered stays at two entries and the file has 3 lines.
        exportChooser_->Answer = csv;
        Trigger("WriteCSVFile");
        QCOMPARE(Text("Text4"), csv + QStringLiteral(" has been written"));
        QCOMPARE(FileLines(csv).size(), 4);
        OpenWithDialog({WriteLog({"pass.kss", 2, 5, ""})});
        Trigger("WriteCSVFile");
        QCOMPARE(exportChooser_->Offered.size(), 2);
        QCOMPARE(FileLines(csv).size(), 3);
        QVERIFY(messages_->Shown.empty());
    }

    // A log named like its report is never written over: another name is
    // proposed.
    void aLogNamedLikeItsReportIsNeverOverwritten() {
        // The log itself is named pass1.tlm, which is the report's default name, so the chooser is
        // offered pass1-decoded.tlm instead. The CSV name does not clash with the log, so that
        // export asks nothing more.
        const QString log = WriteLog({"pass1.tlm", 2, 1, ""});
        const QByteArray before = Bytes(log);
        OpenWithDialog({log});
        const QString other = dir_->filePath(QStringLiteral("pass1-decoded.tlm"));
        exportChooser_->Answer = other;
        Trigger("WriteTLMFile");
        QCOMPARE(exportChooser_->Offered, QStringList{other});
        QCOMPARE(Bytes(log), before);
        QCOMPARE(Text("Text4"), other + QStringLiteral(" has been written"));
        QCOMPARE(FileLines(other).size(), 41);
        Trigger("WriteCSVFile");
        QCOMPARE(Text("Text4"),
                 dir_->filePath(QStringLiteral("pass1.csv")) + QStringLiteral(" has been written"));
        QCOMPARE(exportChooser_->Offered.size(), 1);
    }

    void screenshotLeavesOutBAndSAndReportsAMissingConverter() {
        // Config(folder, true) sets the image folder and shows the screenshot button. No nconvert
        // is on PATH, yet the BMP is still saved, and kss_pass.kss gives bmp_pass.bmp, the kss_
        // prefix turned into bmp_.
        SetUpWindow(Config(dir_->path() + QStringLiteral("/"), true));
        window_->show();
        InstallStandInConverter(false);
        OpenWithDialog({WriteLog({"kss_pass.kss", 3, 1, ""})});
        Find<QPushButton>("Command1")->click();

        const QString picture = dir_->filePath(QStringLiteral("bmp_pass.bmp"));
        QCOMPARE(Text("Text4"), picture + QStringLiteral(" saved"));
        // The missing converter is reported in exactly one box: an information icon, the title
        // Error and the name nconvert.exe.
        QCOMPARE(messages_->Shown.size(), std::size_t{1});
        QCOMPARE(messages_->Shown[0].Text, QStringLiteral("nconvert.exe not found"));
        QCOMPARE(messages_->Shown[0].Title, QStringLiteral("Error"));
        QCOMPARE(messages_->Shown[0].Kind, app::MessagePresenter::Icon::Information);
        // Button and check box are visible again after the shot.
        QVERIFY(Find<QPushButton>("Command1")->isVisible());
        QVERIFY(Find<QCheckBox>("Check1")->isVisible());

        // The picture covers the Client widget plus the height of BottomRow. The button's geometry
        // is moved down by the form height to give picture coordinates, and each pixel there must
        // be the plain background colour 240,240,240, which shows the button was left out of the
        // picture.
        const QImage image(picture, "BMP");
        const QSize form = Find<QWidget>("Client")->size();
        QCOMPARE(image.size(), form + QSize(0, Find<QWidget>("BottomRow")->height()));
        const QRect button = Find<QPushButton>("Command1")->geometry().translated(0, form.height());
        for (int x = button.left(); x <= button.right(); ++x) {
            for (int y = button.top(); y <= button.bottom(); ++y) {
                QCOMPARE(image.pixelColor(x, y), QColor(240, 240, 240));
            }
        }
    }

    // Hiding a focused "S" must not leave the status line focused and selected
    // in the picture; focus and selections are back afterwards.
    void screenshotShowsNoFocusOrSelection() {
        // The first shot only brings the status line to the text it shows after a shot, and focus
        // is then cleared so the plain picture has none. The second shot is taken with a partial
        // selection, a selected status line and the button focused, and it must equal the plain
        // picture pixel for pixel. Afterwards the button has focus again and the selection of the
        // first three characters of 1000000 is back, reading "100".
        SetUpWindow(Config(dir_->path() + QStringLiteral("/"), true));
        window_->show();
        window_->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window_.get()));
        InstallStandInConverter(false);
        OpenWithDialog({WriteLog({"pass1.kss", 2, 1000000, ""})});
        auto* button = Find<QPushButton>("Command1");
        // Each click writes pass1.bmp again into the image folder, and the lambda reads it back.
        const auto shoot = [&] {
            button->click();
            return QImage(dir_->filePath(QStringLiteral("pass1.bmp")), "BMP");
        };
        shoot();  // the status line now reads as it will for the pictures compared
        if (QWidget* focused = QApplication::focusWidget()) {
            focused->clearFocus();
        }
        const QImage plain = shoot();

        auto* value = Find<QLineEdit>("Text1_0");
        value->setSelection(0, 3);
        Find<QLineEdit>("Text4")->selectAll();
        button->setFocus(Qt::TabFocusReason);
        const QImage focused = shoot();
        QCOMPARE(focused, plain);
        QCOMPARE(QApplication::focusWidget(), button);
        QCOMPARE(value->selectedText(), QStringLiteral("100"));
    }

    void converterGetsItsArgumentsAsAList() {
        // Here the image folder ends in "shot-", which acts as a name prefix, so the log a;rm -rf
        // ~.kss gives shot-a;rm -rf ~.bmp. That name holds a semicolon, spaces and a tilde, and it
        // must reach the converter as a single argument after -D, with the options in the order
        // listed.
        SetUpWindow(Config(dir_->path() + QStringLiteral("/shot-"), true));
        window_->show();
        const QString notes = InstallStandInConverter(true);
        OpenWithDialog({WriteLog({"a;rm -rf ~.kss", 1, 1, ""})});
        Find<QPushButton>("Command1")->click();
        const QString picture = dir_->filePath(QStringLiteral("shot-a;rm -rf ~.bmp"));
        QCOMPARE(Text("Text4"), dir_->filePath(QStringLiteral("shot-a;rm -rf ~.png")) +
                                    QStringLiteral(" converted and saved"));
        // The converter may still be running after the click returns, so the notes are awaited for
        // up to 10 s; the script moves them into place only once they are complete.
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(notes), 10000);
        QCOMPARE(QString::fromUtf8(Bytes(notes)).split(QLatin1Char('\n'), Qt::SkipEmptyParts),
                 (QStringList{"-out", "png", "-transpcolor", "240", "240", "240", "-colors", "256",
                              "-quiet", "-D", picture}));
        QVERIFY(messages_->Shown.empty());
    }

    // Reads a file through std::ifstream by its byte path, so a name that is not valid UTF-8 never
    // has to pass through a QString.
    static QByteArray BytesAt(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return QByteArray::fromStdString(
            std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()));
    }

    // A log named in UTF-8 or in an older single-byte encoding is opened from
    // the command line and from the dialog, and its exports go beside it under
    // its own bytes; the status line shows the name readably.
    void aNameOfAnyEncodingIsReadAndExportedBesideIt() {
        // Each pair holds the bytes of a name and the text the status line should show for it; the
        // second name is not valid UTF-8 and shows U+FFFD in its place.
        const std::vector<std::pair<std::string, QString>> names = {
            {"caf\xc3\xa9", QStringLiteral("caf\u00e9")},
            {"caf\xe9", QStringLiteral("caf\ufffd")},
        };
        for (const auto& [stem, readable] : names) {
            // Each pass gets a fresh window and a new script, and removing the old notes lets the
            // wait below see only this pass's file.
            SetUpWindow(Config(dir_->path() + QStringLiteral("/shot-"), true));
            window_->show();
            const QString notes = InstallStandInConverter(true);
            QFile::remove(notes);
            const std::string folder = app::PathText::ToBytes(dir_->path()) + "/";
            const QString log = WriteLog({app::PathText::FromBytes(stem + ".kss"), 3, 7, ""});
            const QString readableLog = dir_->path() + QStringLiteral("/") + readable;

            // The log is opened first from an argv holding the raw bytes, as the command line
            // would pass them, and then again through the dialog. Both ways must give 3 beacons,
            // and the status line must show the readable name.
            const std::string argument = folder + stem + ".kss";
            const char* argv[] = {"orvanta", argument.c_str()};
            window_->Opener().Open(
                {app::PathText::Absolute(app::PathText::FromArguments(2, argv)[1])});
            QCOMPARE(Navigator()->maximum(), 3);
            QVERIFY(Text("Text4").startsWith(readableLog + QStringLiteral(".kss: 3 beacons")));

            OpenWithDialog({log});
            QCOMPARE(Navigator()->maximum(), 3);
            QCOMPARE(Value(0), QStringLiteral("7"));
            Trigger("WriteCSVFile");
            QCOMPARE(Text("Text4"), readableLog + QStringLiteral(".csv has been written"));
            // The exports are looked up by the raw bytes of the name, so they sit beside the log
            // under those same bytes. The CSV has 4 CR LF lines, 3 beacons plus the header, and
            // the report has 41.
            QCOMPARE(BytesAt(folder + stem + ".csv").count("\r\n"), 4);
            Trigger("WriteTLMFile");
            QCOMPARE(Text("Text4"), readableLog + QStringLiteral(".tlm has been written"));
            QCOMPARE(BytesAt(folder + stem + ".tlm").count("\r\n"), 41);

            Find<QPushButton>("Command1")->click();
            QVERIFY(std::filesystem::exists(folder + "shot-" + stem + ".bmp"));
            QCOMPARE(Text("Text4"), dir_->path() + QStringLiteral("/shot-") + readable +
                                        QStringLiteral(".png converted and saved"));
            QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(notes), 10000);
            // The BMP path must reach the converter as the same bytes, checked at the end of the
            // notes, which are read through ToBytes of their path.
            QVERIFY(BytesAt(app::PathText::ToBytes(notes))
                        .endsWith(QByteArray::fromStdString("\n-D\n" + folder + "shot-" + stem +
                                                            ".bmp\n")));
            QVERIFY(messages_->Shown.empty());
            // PATH is put back at the end of each pass, so the next InstallStandInConverter saves
            // the real PATH and not the bin-only one.
            qputenv("PATH", savedPath_);
            savedPath_.clear();
        }
    }

    void aPictureThatCannotBeSavedIsReported() {
        // The image folder does not exist. Exactly one message is shown, starting with the planned
        // picture path and a colon; the status line starts the same way, and the hidden controls
        // come back.
        SetUpWindow(Config(QStringLiteral("/nonexistent-folder/"), true));
        window_->show();
        OpenWithDialog({WriteLog({"pass1.kss", 1, 1, ""})});
        Find<QPushButton>("Command1")->click();
        QCOMPARE(messages_->Shown.size(), std::size_t{1});
        QVERIFY(
            messages_->Shown[0].Text.startsWith(QStringLiteral("/nonexistent-folder/pass1.bmp: ")));
        QVERIFY(Text("Text4").startsWith(QStringLiteral("/nonexistent-folder/pass1.bmp: ")));
        QVERIFY(Find<QPushButton>("Command1")->isVisible());
        QVERIFY(Find<QCheckBox>("Check1")->isVisible());
    }

    void aPictureFolderThatIsAFileIsReported() {
        // An empty plain file used as the image folder means the picture cannot be created below
        // it, and the message must name plain/pass1.bmp.
        QFile plain(dir_->filePath(QStringLiteral("plain")));
        plain.open(QIODevice::WriteOnly);
        plain.close();
        SetUpWindow(Config(plain.fileName() + QStringLiteral("/"), true));
        window_->show();
        OpenWithDialog({WriteLog({"pass1.kss", 1, 1, ""})});
        Find<QPushButton>("Command1")->click();
        QCOMPARE(messages_->Shown.size(), std::size_t{1});
        QVERIFY2(messages_->Shown[0].Text.contains(QStringLiteral("plain/pass1.bmp: ")),
                 qPrintable(messages_->Shown[0].Text));
        QVERIFY(Find<QPushButton>("Command1")->isVisible());
    }

    // The image folder may name the log's own folder by another spelling; the
    // picture and the converter's PNG must still never be the log.
    void aScreenshotNeverReplacesTheLog_data() {
        // One row gives the log the name the picture would take, pass1.bmp, and the other the name
        // the converter's PNG would take, pass2.png.
        QTest::addColumn<QString>("logName");
        QTest::newRow("picture named like the log") << "pass1.bmp";
        QTest::newRow("PNG named like the log") << "pass2.png";
    }

    void aScreenshotNeverReplacesTheLog() {
        QFETCH(QString, logName);
        // shots is a symbolic link to logs, so the image folder and the log's folder differ as
        // text but are the same folder, and the clash shows only once the paths are resolved.
        const QString logs = dir_->filePath(QStringLiteral("logs"));
        QDir().mkpath(logs);
        const QString alias = dir_->filePath(QStringLiteral("shots"));
        QVERIFY(QFile::link(logs, alias));
        SetUpWindow(Config(alias + QStringLiteral("/"), true));
        window_->show();
        const QString log = WriteLog({"logs/" + logName, 2, 1, ""});
        const QByteArray before = Bytes(log);
        InstallStandInConverter(true);
        OpenWithDialog({log});
        Find<QPushButton>("Command1")->click();
        // The log's bytes are unchanged, the status line says it was never overwritten, and the
        // button is visible again.
        QCOMPARE(Bytes(log), before);
        QVERIFY2(Text("Text4").contains(QStringLiteral("never overwritten")),
                 qPrintable(Text("Text4")));
        QVERIFY(Find<QPushButton>("Command1")->isVisible());
    }

    void configurationCanHideTheScreenshotButton() {
        // With the screenshot option false, the button stays hidden even after the window is
        // shown.
        SetUpWindow(Config(QStringLiteral("/tmp/"), false));
        window_->show();
        QVERIFY(!Find<QPushButton>("Command1")->isVisible());
    }

    // The About window opens without being modal and is titled Info. It shows the version and
    // release day from Version.h and is 591 by 283 in size. Triggering the command a second time
    // must not add another AboutWindow child.
    void aboutWindowDoesNotBlock() {
        window_->show();
        Trigger("MnuInfo");
        auto* about = window_->findChild<ui::AboutWindow*>();
        QVERIFY(about != nullptr);
        QVERIFY(about->isVisible());
        QVERIFY(!about->isModal());
        QCOMPARE(about->windowTitle(), QStringLiteral("Info"));
        QCOMPARE(about->findChild<QLabel*>(QStringLiteral("Version"))->text(),
                 QStringLiteral("Version %1    (%2)")
                     .arg(QString::fromLatin1(kShortVersion), QString::fromLatin1(kReleaseDay)));
        QCOMPARE(about->size(), QSize(591, 283));
        Trigger("MnuInfo");
        QCOMPARE(window_->findChildren<ui::AboutWindow*>().size(), 1);
    }
};

}  // namespace orvanta::test
