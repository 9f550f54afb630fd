// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What both windows share, run over both: the built-in beacon's window and
// the window of a satellite defined by data (the interpreter's ax25_beacon
// test definition). Each case is one table over the two.
#include <sys/stat.h>
#include <QAction>
#include <QCheckBox>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QProgressDialog>
#include <QPushButton>
#include <QScrollBar>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>

#include "BeaconBuilder.h"
#include "KissWriter.h"
#include "SatelliteTestFiles.h"
#include "WindowFakes.h"
#include "app/DecoderSession.h"
#include "app/PathText.h"
#include "app/SatelliteSession.h"
#include "app/TncAddress.h"
#include "model/Backoff.h"
#include "ui/AboutWindow.h"
#include "ui/MainWindow.h"
#include "ui/chart/ChannelChart.h"
#include "ui/chart/ChartWindow.h"
#include "ui/satellite/SatelliteWindow.h"

namespace orvanta::test {

// One of the two windows behind one face, with its scripted dialogs.
class ShellWindow {
  public:
    // Each case owns its shell through a std::unique_ptr<ShellWindow> made by a Make factory, so
    // deleting through the base needs this virtual destructor to reach BuiltInShell or
    // SatelliteShell.
    virtual ~ShellWindow() = default;
    // Passed as the message of QVERIFY2 checks, so a failure says which of the two windows broke.
    virtual const char* Name() const = 0;
    virtual QMainWindow& Window() = 0;
    virtual ui::ChannelChart& Chart() = 0;
    virtual QScrollBar& Navigator() = 0;
    virtual QString Status() = 0;
    // Counts the beacons the window's session holds, which is how the cases check that a log of
    // three frames was read in full.
    virtual int Beacons() const = 0;
    // A log of three of this window's beacons.
    void WriteLog(const QString& path) {
        // Frames 0, 1 and 2 come from the shell's own Frame, so each window gets beacons its
        // decoder reads; the file holds KISS frames whatever its extension, which lets the cases
        // name a log pass.svg, named.tlm or shot.bmp.
        std::vector<std::uint8_t> log;
        for (int n = 0; n < 3; ++n) {
            tools::KissWriter::AppendFrame(log, Frame(n));
        }
        // For a QFile, WriteOnly without Append or ReadOnly truncates, so writing a log twice to
        // the same path leaves only the last three frames.
        QFile out(path);
        out.open(QIODevice::WriteOnly);
        out.write(reinterpret_cast<const char*>(log.data()), static_cast<qsizetype>(log.size()));
    }
    // The n-th beacon of this window's satellite as a TNC sends it.
    virtual std::vector<std::uint8_t> Frame(int n) = 0;
    virtual void Open(const QStringList& paths) = 0;
    virtual void OpenWithDialog() = 0;
    virtual void SetChartFileChooser(app::ChartFileChooser& chooser) = 0;
    virtual void SetExportFileChooser(app::ExportFileChooser& chooser) = 0;
    // S, the built-in's button or the satellite's menu entry; the pictures
    // go into the folder the window was made with.
    virtual void SaveScreenshot() = 0;
    virtual app::LiveSession& Live() = 0;
    virtual void ConnectTo(const app::TncAddress& address) = 0;
    virtual void ChartField(int field) = 0;
    virtual int ChartedField() const = 0;

    // Declared in the base so they are built before any derived member: both derived windows take
    // them by reference in their constructors or initialiser lists.
    ScriptedChooser chooser;
    // Records each message the window shows instead of showing it; the cases count Shown and read
    // its Text.
    RecordingMessages messages;
};

class BuiltInShell : public ShellWindow {
  public:
    // The image folder ends in "/" so a screenshot named after pass.kss lands as folder/pass.bmp,
    // the path theScreenshotIsABmpNamedAfterTheLogButNeverALog expects.
    explicit BuiltInShell(const QString& folder) {
        Configuration config;
        config.RecordFolder = (folder + QStringLiteral("/recordings")).toStdString();
        config.Folders.Config = (folder + QStringLiteral("/config")).toStdString();
        config.ImageFolder = (folder + QStringLiteral("/")).toStdString();
        // session_ is declared before window_, so it exists when the window takes it and outlives
        // the window when the shell is destroyed.
        window_ = std::make_unique<ui::MainWindow>(session_, chooser, messages, config);
        window_->show();
    }
    const char* Name() const override { return "built-in window"; }
    QMainWindow& Window() override { return *window_; }
    // The controls are looked up by object name on each call and dereferenced without a check, so
    // the window must keep the names MSChart1, HScroll1 and Text4.
    ui::ChannelChart& Chart() override {
        return *window_->findChild<ui::ChannelChart*>(QStringLiteral("MSChart1"));
    }
    QScrollBar& Navigator() override {
        return *window_->findChild<QScrollBar*>(QStringLiteral("HScroll1"));
    }
    QString Status() override {
        return window_->findChild<QLineEdit*>(QStringLiteral("Text4"))->text();
    }
    int Beacons() const override { return session_.Table().RecordCount(); }
    // n + 1 goes into the built beacon, so the three logged frames differ; the builder's bytes are
    // copied into a fresh vector so the result does not depend on the local builder.
    std::vector<std::uint8_t> Frame(int n) override {
        tools::BeaconBuilder beacon;
        const auto& frame = beacon.Int32(30, n + 1).Frame();
        return {frame.begin(), frame.end()};
    }
    void Open(const QStringList& paths) override { window_->Opener().Open(paths); }
    void OpenWithDialog() override { window_->Opener().Run(); }
    void SetChartFileChooser(app::ChartFileChooser& c) override { window_->SetChartFileChooser(c); }
    void SetExportFileChooser(app::ExportFileChooser& c) override {
        window_->SetExportFileChooser(c);
    }
    void SaveScreenshot() override {
        // The built-in's screenshot is a push button, the satellite's a menu action; both are
        // clicked or triggered synchronously.
        window_->findChild<QPushButton*>(QStringLiteral("Command1"))->click();
    }
    app::LiveSession& Live() override { return window_->Live(); }
    void ConnectTo(const app::TncAddress& address) override { window_->ConnectTo(address); }
    void ChartField(int field) override { window_->SelectChannel(field); }
    int ChartedField() const override { return window_->CurrentChannel(); }

  private:
    app::DecoderSession session_;
    std::unique_ptr<ui::MainWindow> window_;
};

class SatelliteShell : public ShellWindow {
  public:
    // The initialiser order follows the declaration order: session_ from the ax25_beacon
    // definition first, then window_ over it; frames_ is filled after the window from its default
    // initialiser.
    explicit SatelliteShell(const QString& folder)
        : session_(TestDefinition("ax25_beacon")), window_(session_, chooser, messages) {
        window_.SetLiveSettings(folder + QStringLiteral("/recordings"),
                                folder + QStringLiteral("/config"));
        window_.SetScreenshot((folder + QStringLiteral("/")).toStdString(), true);
        // Gives the satellite window a fixed size before it is shown.
        window_.resize(1366, 768);
        window_.show();
    }
    const char* Name() const override { return "satellite window"; }
    QMainWindow& Window() override { return window_; }
    ui::ChannelChart& Chart() override { return window_.Chart(); }
    QScrollBar& Navigator() override { return window_.Navigator(); }
    QString Status() override { return window_.StatusText(); }
    // The table's size is cast to int to match the built-in's record count.
    int Beacons() const override { return static_cast<int>(session_.Table().Size()); }
    // The KISS command byte, then the frame.
    std::vector<std::uint8_t> Frame(int n) override {
        // n wraps over the test frames: with two frames, n = 5 picks frames_[1]; this needs at
        // least one test frame. Live cases call it with rising n, so frames repeat.
        const auto& frame = frames_[static_cast<std::size_t>(n) % frames_.size()];
        // The built-in's Frame returns the builder's bytes as they are, with no command byte added
        // here.
        std::vector<std::uint8_t> kiss{0x00};
        kiss.insert(kiss.end(), frame.begin(), frame.end());
        return kiss;
    }
    void Open(const QStringList& paths) override { window_.Open(paths); }
    void OpenWithDialog() override { window_.OpenChosen(); }
    void SetChartFileChooser(app::ChartFileChooser& c) override { window_.SetChartFileChooser(c); }
    void SetExportFileChooser(app::ExportFileChooser& c) override {
        window_.SetExportFileChooser(c);
    }
    void SaveScreenshot() override {
        // MenuTexts leaves this entry out, so the menus can still compare equal with the
        // built-in's, which has a button instead.
        window_.findChild<QAction*>(QStringLiteral("MenuFileScreenshot"))->trigger();
    }
    app::LiveSession& Live() override { return window_.Live(); }
    void ConnectTo(const app::TncAddress& address) override { window_.ConnectTo(address); }

    // The built-in names the same step SelectChannel; ChartedField reads back what was selected so
    // a case can check it is kept.
    void ChartField(int field) override { window_.SelectField(field); }
    int ChartedField() const override { return window_.CurrentField(); }

  private:
    // The order of these three members matters: window_ is built from session_, and frames_ is
    // only read later by Frame.
    app::SatelliteSession session_;
    ui::SatelliteWindow window_;
    std::vector<std::vector<std::uint8_t>> frames_ = TestFrames("ax25_beacon");
};

// Each slot loops over BothWindows and builds a fresh shell per window, so one table of checks
// covers both; QtTest calls init before every slot.
class WindowShellTest : public QObject {
    Q_OBJECT

    using Make = std::function<std::unique_ptr<ShellWindow>(const QString& folder)>;

    // Factories rather than windows, so only one window exists at a time; the built-in comes
    // first, so it gives the reference in the menu case.
    static std::vector<Make> BothWindows() {
        return {[](const QString& folder) { return std::make_unique<BuiltInShell>(folder); },
                [](const QString& folder) { return std::make_unique<SatelliteShell>(folder); }};
    }

    // Each menu as "title: entry (shortcut) | …", separators as "-"; the
    // satellite's Save Screenshot stands for the built-in's S button.
    static QStringList MenuTexts(QMainWindow& window) {
        // For example, a File menu with Open on Ctrl+O and a separator gives "File: Open (Ctrl+O)
        // | -"; a top entry with no menu gives its title and ": " alone.
        QStringList menus;
        for (QAction* top : window.menuBar()->actions()) {
            QStringList entries;
            if (QMenu* menu = top->menu()) {
                for (QAction* entry : menu->actions()) {
                    if (entry->objectName() == QLatin1String("MenuFileScreenshot")) {
                        continue;
                    }
                    entries << (entry->isSeparator()
                                    ? QStringLiteral("-")
                                    : entry->text() + QStringLiteral(" (") +
                                          entry->shortcut().toString() + QStringLiteral(")"));
                }
            }
            // The shortcut text depends on the locale, which init fixes, so both windows and
            // machines produce the same strings.
            menus << top->text() + QStringLiteral(": ") + entries.join(QStringLiteral(" | "));
        }
        return menus;
    }

    // Texts in the order the widget lists its actions, so a comparison also checks the order.
    static QStringList ActionTexts(const QList<QAction*>& actions) {
        QStringList texts;
        for (const QAction* action : actions) {
            texts << action->text();
        }
        return texts;
    }

    // Looks up by object name and dereferences unchecked, so both windows must give these actions
    // the same names.
    static void Trigger(QMainWindow& window, const char* name) {
        window.findChild<QAction*>(QString::fromLatin1(name))->trigger();
    }

    // The built-in calls its status line Text4, the satellite Status; either one is accepted.
    static QLineEdit& StatusLine(QMainWindow& window) {
        for (QLineEdit* edit : window.findChildren<QLineEdit*>()) {
            if (edit->objectName() == QLatin1String("Text4") ||
                edit->objectName() == QLatin1String("Status")) {
                return *edit;
            }
        }
        // qFatal does not return, so no value is needed after it; it aborts the whole test program
        // rather than failing one case.
        qFatal("no status line");
    }

    static QCheckBox& Bars(QMainWindow& window) {
        for (QCheckBox* box : window.findChildren<QCheckBox*>()) {
            // The "&" marks the mnemonic, so the text must match with it.
            if (box->text() == QLatin1String("&B")) {
                return *box;
            }
        }
        qFatal("no B");
    }

    static QByteArray Bytes(const QString& path) {
        QFile file(path);
        // If the file cannot be opened, readAll gives an empty array, which the export case treats
        // as "not written".
        file.open(QIODevice::ReadOnly);
        return file.readAll();
    }

    static void Put(const QString& path, const QByteArray& bytes) {
        QFile file(path);
        // Truncate makes the new bytes replace the whole file, so a later byte comparison sees
        // exactly them.
        file.open(QIODevice::WriteOnly | QIODevice::Truncate);
        file.write(bytes);
    }

  private slots:
    // Fixed before each case so text the windows format through QLocale reads the same on any
    // machine.
    void init() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }

    // The same entries, names, order and shortcuts; Info opens one About
    // window, however often it is chosen.
    void theMenusAgreeAndInfoOpensTheAboutWindow() {
        // One folder for both windows is enough here, since nothing is written into it.
        QTemporaryDir folder;
        QStringList reference;
        for (const Make& make : BothWindows()) {
            auto shell = make(folder.path());
            const QStringList menus = MenuTexts(shell->Window());
            // Only on the first pass, the built-in's, so the satellite's menus are compared
            // against the built-in's.
            if (reference.isEmpty()) {
                reference = menus;
                QCOMPARE(reference.size(), 3);  // File, TLM File, Info
            }
            QCOMPARE(menus, reference);
            // Triggered twice: one AboutWindow child afterwards shows the second choice reused the
            // window instead of adding one.
            Trigger(shell->Window(), "MnuInfo");
            Trigger(shell->Window(), "MnuInfo");
            QCOMPARE(shell->Window().findChildren<ui::AboutWindow*>().size(), 1);
            QVERIFY2(shell->Window().findChild<ui::AboutWindow*>()->isVisible(), shell->Name());
        }
    }

    // The chart's right-click menu offers the same entries in both, and its
    // time axis and "T" stay in step.
    void theChartMenusAgreeAndSwitchTheTimeAxis() {
        QTemporaryDir folder;
        const QStringList entries{QStringLiteral("Time axis"), QStringLiteral("Save chart as…"),
                                  QStringLiteral("Open chart in a window")};
        for (const Make& make : BothWindows()) {
            auto shell = make(folder.path());
            ui::ChannelChart& chart = shell->Chart();
            // Compares texts in order, and the policy check makes right-clicking the plot show
            // exactly these actions.
            QCOMPARE(ActionTexts(chart.Plot()->actions()), entries);
            QCOMPARE(chart.Plot()->contextMenuPolicy(), Qt::ActionsContextMenu);
            auto* time = chart.findChild<QAction*>(QStringLiteral("MenuChartTime"));
            // The time axis toggles on each trigger: on after the first, off again after the
            // second.
            time->trigger();
            QVERIFY2(chart.ShowsTime(), shell->Name());
            time->trigger();
            QVERIFY2(!chart.ShowsTime(), shell->Name());
        }
    }

    // Offered beside the log and named after it; written as PNG; a log of
    // any name is never written over, and saying so is a message.
    void savingTheChartNeverOverwritesALog() {
        // A fresh folder per window, so files written for the first cannot change what the second
        // finds.
        for (const Make& make : BothWindows()) {
            QTemporaryDir folder;
            auto shell = make(folder.path());
            // For pass.svg the offered name is the log's path without extension plus "-chart",
            // giving folder/pass-chart.
            const QString log = folder.filePath(QStringLiteral("pass.svg"));
            shell->WriteLog(log);
            shell->Open({log});
            QCOMPARE(shell->Beacons(), 3);
            ScriptedChartChooser charts;
            shell->SetChartFileChooser(charts);
            // Set before the save is triggered; the chooser returns it as the user's choice.
            charts.Answer = folder.filePath(QStringLiteral("chart.png"));
            Trigger(shell->Window(), "MenuChartSave");
            QCOMPARE(charts.Offered, QStringList{folder.filePath(QStringLiteral("pass-chart"))});
            QFile png(*charts.Answer);
            QVERIFY2(png.open(QIODevice::ReadOnly), shell->Name());
            // Every PNG file starts with the same eight-byte signature, whose first four bytes are
            // checked here.
            QVERIFY(png.read(8).startsWith("\x89PNG"));
            QVERIFY2(shell->Status().contains(QStringLiteral("chart.png saved")),
                     qPrintable(shell->Status()));
            QFile kept(log);
            QVERIFY(kept.open(QIODevice::ReadOnly));
            const QByteArray before = kept.readAll();
            // Choosing the log itself: the save must be refused, and the single message shows the
            // first save raised none.
            charts.Answer = log;
            Trigger(shell->Window(), "MenuChartSave");
            QCOMPARE(shell->messages.Shown.size(), std::size_t{1});
            QVERIFY2(shell->messages.Shown[0].Text.contains(QStringLiteral("never overwritten")),
                     qPrintable(shell->messages.Shown[0].Text));
            // The log was read before the refused save; rereading from the start shows its bytes
            // did not change.
            kept.seek(0);
            QCOMPARE(kept.readAll(), before);
        }
    }

    // Written beside the log read last and named after it: the window's own
    // earlier export is replaced without a question, another file under its
    // name only once chosen (here: Cancel); a log named like the report is
    // offered another name, and refused when chosen all the same.
    void theExportsAreWrittenBesideTheLogButNeverOverALog() {
        struct Export {
            const char* action;
            const char* name;
        };
        for (const Make& make : BothWindows()) {
            QTemporaryDir folder;
            auto shell = make(folder.path());
            ScriptedExportChooser exports;
            shell->SetExportFileChooser(exports);
            // Before any log is opened, an export only reports on the status line.
            Trigger(shell->Window(), "WriteTLMFile");
            QCOMPARE(shell->Status(), QStringLiteral("no input file"));
            const QString log = folder.filePath(QStringLiteral("pass.kss"));
            shell->WriteLog(log);
            shell->Open({log});
            for (const Export& e :
                 {Export{"WriteTLMFile", "pass.tlm"}, {"WriteCSVFile", "pass.csv"}}) {
                const QString path = folder.filePath(QString::fromLatin1(e.name));
                Trigger(shell->Window(), e.action);
                QCOMPARE(shell->Status(), path + QStringLiteral(" has been written"));
                QVERIFY2(!Bytes(path).isEmpty(), e.name);
                Trigger(shell->Window(), e.action);
                // The rewrite of the window's own earlier export asked no question.
                QVERIFY2(exports.Offered.isEmpty(), e.name);
                Put(path, "an operator's notes\n");
                Trigger(shell->Window(), e.action);
                // The file now holds other content, so the path is offered; the chooser's default
                // answer cancels and the notes stay.
                QCOMPARE(exports.Offered, QStringList{path});
                QCOMPARE(Bytes(path), QByteArray("an operator's notes\n"));
                // Cleared so the CSV round starts checking Offered from empty.
                exports.Offered.clear();
            }
            // None of the steps above raised a message: refusals by cancel are not reported that
            // way.
            QVERIFY2(shell->messages.Shown.empty(), shell->Name());
            const QString named = folder.filePath(QStringLiteral("named.tlm"));
            shell->WriteLog(named);
            shell->Open({named});
            const QByteArray before = Bytes(named);
            // For named.tlm the report would be named.tlm, the log itself; the chooser is offered
            // named-decoded.tlm, and answering with the log anyway is refused with a message.
            exports.Answer = named;
            Trigger(shell->Window(), "WriteTLMFile");
            QCOMPARE(exports.Offered,
                     QStringList{folder.filePath(QStringLiteral("named-decoded.tlm"))});
            QCOMPARE(shell->messages.Shown.size(), std::size_t{1});
            QVERIFY2(shell->messages.Shown[0].Text.contains(QStringLiteral("never overwritten")),
                     qPrintable(shell->messages.Shown[0].Text));
            QCOMPARE(Bytes(named), before);
        }
    }

    // S: a BMP of the client area named after the log read last, in the
    // image folder, showing no selection of the status line, and "B" is shown
    // again after it; a missing converter is said in a message. A picture
    // that would be a log (one named .bmp) is never written.
    void theScreenshotIsABmpNamedAfterTheLogButNeverALog() {
        const QByteArray path = qgetenv("PATH");
        // With PATH pointing nowhere, the converter cannot be found, so each screenshot falls back
        // to the BMP and reports the missing tool.
        qputenv("PATH", "/nonexistent");  // no converter
        for (const Make& make : BothWindows()) {
            QTemporaryDir folder;
            auto shell = make(folder.path());
            // Before any log is open, there is nothing to name the picture after.
            shell->SaveScreenshot();
            QCOMPARE(shell->Status(), QStringLiteral("no input file"));
            const QString log = folder.filePath(QStringLiteral("pass.kss"));
            shell->WriteLog(log);
            shell->Open({log});
            const QString picture = folder.filePath(QStringLiteral("pass.bmp"));
            shell->SaveScreenshot();
            QCOMPARE(shell->Status(), picture + QStringLiteral(" saved"));
            // Taking a second picture while the status line already shows the "saved" text gives a
            // reference whose status line matches the later one; only the selection differs.
            shell->SaveScreenshot();  // of the same status line
            const QImage plain(picture, "BMP");
            QVERIFY2(!plain.isNull(), shell->Name());
            QLineEdit& status = StatusLine(shell->Window());
            status.selectAll();
            shell->SaveScreenshot();
            // The picture after selectAll equals the reference, so the selection was not drawn
            // into it.
            QVERIFY2(QImage(picture, "BMP") == plain, shell->Name());
            QVERIFY2(Bars(shell->Window()).isVisible(), shell->Name());
            // Three screenshots after opening the log, one message each about the missing
            // converter; the first names the tool.
            QCOMPARE(shell->messages.Shown.size(), std::size_t{3});
            QCOMPARE(shell->messages.Shown[0].Text, QStringLiteral("nconvert.exe not found"));

            // The log shot.bmp is where the picture for it would go, so the save is refused and
            // the log kept.
            const QString named = folder.filePath(QStringLiteral("shot.bmp"));
            shell->WriteLog(named);
            shell->Open({named});
            const QByteArray before = Bytes(named);
            shell->SaveScreenshot();
            QCOMPARE(Bytes(named), before);
            QVERIFY2(shell->Status().contains(QStringLiteral("never overwritten")),
                     qPrintable(shell->Status()));
        }
        // Restores PATH for the cases that run after this one.
        qputenv("PATH", path);
    }

    // The chart's own window: one at most, showing and following what the
    // chart shows; its "Save chart as…" saves its chart at its size, the
    // window's saves the window's.
    void theChartsOwnWindowSavesItsOwnChart() {
        for (const Make& make : BothWindows()) {
            QTemporaryDir folder;
            auto shell = make(folder.path());
            const QString log = folder.filePath(QStringLiteral("pass.kss"));
            shell->WriteLog(log);
            shell->Open({log});
            ui::ChannelChart& chart = shell->Chart();
            // Triggered twice; one ChartWindow child shows the second trigger reused the open
            // window.
            auto* open = chart.findChild<QAction*>(QStringLiteral("MenuChartWindow"));
            open->trigger();
            open->trigger();
            const auto windows = shell->Window().findChildren<ui::ChartWindow*>();
            QCOMPARE(windows.size(), 1);
            ui::ChartWindow& shown = *windows[0];
            QVERIFY2(shown.isVisible(), shell->Name());
            ui::ChannelChart& big = shown.Chart();
            QCOMPARE(big.RowCount(), 3);
            // The marker row is the navigator value less one: value 2 marks row 1, as value 6
            // marks row 5 in the live case.
            shell->Navigator().setValue(2);
            QCOMPARE(big.MarkerRow(), 1);
            // Made larger than the small chart so the two saved pictures must differ in size,
            // checked after the loop.
            shown.resize(chart.width() + 150, chart.height() + 50);
            ScriptedChartChooser charts;
            shell->SetChartFileChooser(charts);
            struct Save {
                QWidget* from;
                ui::ChannelChart* pictured;
                const char* name;
            };
            for (const Save& save :
                 {Save{&shown, &big, "big.png"}, {&chart, &chart, "small.png"}}) {
                charts.Answer = folder.filePath(QString::fromLatin1(save.name));
                // Each widget's own MenuChartSave is found under it, so the action saves its own
                // chart.
                save.from->findChild<QAction*>(QStringLiteral("MenuChartSave"))->trigger();
                QImage image;
                QVERIFY2(image.load(*charts.Answer, "PNG"), qPrintable(shell->Status()));
                QCOMPARE(image.size(), save.pictured->Plot()->size());
            }
            QVERIFY(big.Plot()->size() != chart.Plot()->size());
            QVERIFY(shown.close());
            // QTRY_VERIFY keeps processing events until no ChartWindow child is left or the
            // timeout ends; a trigger after that must open a new one.
            QTRY_VERIFY(shell->Window().findChild<ui::ChartWindow*>() == nullptr);
            open->trigger();
            QVERIFY2(shell->Window().findChild<ui::ChartWindow*>() != nullptr, shell->Name());
        }
    }

    // While the navigator is on the newest beacon it follows each new one;
    // stepped back, the beacon shown stays and the status line counts what
    // came since, until the navigator is on the newest again.
    void aLivePassIsFollowedAndWhatCameSinceCounted() {
        for (const Make& make : BothWindows()) {
            QTemporaryDir folder;
            auto shell = make(folder.path());
            // The local server stands in for a KISS-over-TCP TNC the window connects to.
            QTcpServer server;
            QVERIFY(server.listen(QHostAddress::LocalHost));
            shell->ConnectTo(
                {app::TncAddress::Protocol::KissTcp, "127.0.0.1", server.serverPort()});
            // Polls with event processing while the window connects; waitForNewConnection blocks
            // for at most 10 ms each time.
            QTRY_VERIFY(server.hasPendingConnections() || server.waitForNewConnection(10));
            QTcpSocket* tnc = server.nextPendingConnection();
            QVERIFY(tnc != nullptr);
            // sent keeps counting across calls to send, so each frame continues the numbering; the
            // satellite's frames wrap over its test frames.
            int sent = 0;
            const auto send = [&](int count) {
                std::vector<std::uint8_t> bytes;
                for (int i = 0; i < count; ++i) {
                    tools::KissWriter::AppendFrame(bytes, shell->Frame(sent++));
                }
                tnc->write(reinterpret_cast<const char*>(bytes.data()),
                           static_cast<qsizetype>(bytes.size()));
                tnc->flush();
            };
            send(3);
            // After three beacons, the navigator follows to the newest, value 3, which is also its
            // maximum.
            QTRY_COMPARE(shell->Navigator().value(), 3);
            QCOMPARE(shell->Navigator().maximum(), 3);
            // Stepped back to 1; two more beacons raise the maximum to 5 and are counted on the
            // status line while the value stays 1.
            shell->Navigator().setValue(1);
            send(2);
            QTRY_VERIFY2(shell->Status().contains(QStringLiteral("2 new beacons")),
                         qPrintable(shell->Status()));
            QCOMPARE(shell->Navigator().value(), 1);
            QCOMPARE(shell->Navigator().maximum(), 5);
            QCOMPARE(shell->Chart().RowCount(), 5);
            // Back on the newest, the count is gone, and the next beacon is followed to 6 with the
            // marker on row 5.
            shell->Navigator().setValue(5);
            QVERIFY2(!shell->Status().contains(QStringLiteral("new beacon")),
                     qPrintable(shell->Status()));
            send(1);
            QTRY_COMPARE(shell->Navigator().value(), 6);
            QCOMPARE(shell->Chart().MarkerRow(), 5);
            // Ends the live connection before the shell and the server go out of scope.
            shell->Live().Stop();
        }
    }

    // A pipe no one writes to never ends: Esc ends the open, keeping the
    // file read before it, and the status line names where it stopped.
    void escEndsAnOpenThatWouldNeverEndKeepingWhatWasRead() {
        for (const Make& make : BothWindows()) {
            QTemporaryDir folder;
            auto shell = make(folder.path());
            const QString log = folder.filePath(QStringLiteral("pass.kss"));
            shell->WriteLog(log);
            const QString fifo = folder.filePath(QStringLiteral("zz-pipe.kss"));
            // Reading a FIFO that no one writes to blocks, so without the cancel the open would
            // not return.
            QCOMPARE(::mkfifo(fifo.toLocal8Bit().constData(), 0600), 0);
            auto* cancel = shell->Window().findChild<QAction*>(QStringLiteral("CancelReading"));
            QVERIFY(!cancel->isEnabled());
            // Pressed once the pipe is being read.
            QTimer press;
            // The timer fires every 20 ms in the event loop the open runs, and only cancels while
            // the progress dialog is on the pipe, so the log's read is never cancelled.
            QObject::connect(&press, &QTimer::timeout, [&shell, cancel] {
                const auto* progress = shell->Window().findChild<QProgressDialog*>();
                if (cancel->isEnabled() && progress != nullptr &&
                    progress->labelText().contains(QStringLiteral("zz-pipe"))) {
                    cancel->trigger();
                }
            });
            press.start(20);
            // Returns only once the cancel has ended the read of the pipe.
            shell->Open({fifo, log});
            QCOMPARE(shell->Beacons(), 3);
            QVERIFY2(shell->Status().contains(QStringLiteral("cancelled in zz-pipe.kss")),
                     qPrintable(shell->Status()));
            // The cancel action is enabled only while an open runs.
            QVERIFY(!cancel->isEnabled());
            QVERIFY(shell->messages.Shown.empty());
        }
    }

    // Cancelling the open dialog changes nothing: the beacons shown, the
    // navigator's place and the charted field stay.
    void aCancelledOpenDialogKeepsTheBeaconsShown() {
        for (const Make& make : BothWindows()) {
            QTemporaryDir folder;
            auto shell = make(folder.path());
            const QString log = folder.filePath(QStringLiteral("pass.kss"));
            shell->WriteLog(log);
            // The first answer opens the log; the second, true with no paths, is the cancelled
            // dialog the case is about.
            shell->chooser.Answers.push_back({false, {log}});
            shell->OpenWithDialog();
            // State set after the first open, so the cancelled second open can be shown not to
            // touch it.
            shell->Navigator().setValue(2);
            shell->ChartField(3);
            const int charted = shell->ChartedField();
            shell->chooser.Answers.push_back({true, {}});
            shell->OpenWithDialog();
            // Two calls show the chooser really was asked both times.
            QCOMPARE(shell->chooser.Calls, 2);
            QCOMPARE(shell->Beacons(), 3);
            QCOMPARE(shell->Navigator().value(), 2);
            QCOMPARE(shell->ChartedField(), charted);
            // The two windows may name the log in different places, so either the title or the
            // status line is accepted.
            QVERIFY2(shell->Window().windowTitle().contains(QStringLiteral("pass.kss")) ||
                         shell->Status().contains(QStringLiteral("pass.kss")),
                     shell->Name());
        }
    }
};

}  // namespace orvanta::test
