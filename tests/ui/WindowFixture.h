// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QRadioButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QUrl>
#include <fstream>
#include <memory>

#include "BeaconBuilder.h"
#include "KissWriter.h"
#include "ScratchDir.h"
#include "WindowFakes.h"
#include "app/DecoderSession.h"
#include "app/PathText.h"
#include "ui/MainWindow.h"
#include "ui/chart/ChannelChart.h"

namespace orvanta::test {

// One beacon per entry: channel 0 ("abs SD log block") carries the marker,
// so each record tells which file and place it came from.
struct LogContents {
    QString Name;
    // How many beacons the log holds, and so how many records it opens as.
    int Beacons = 1;
    // The marker of the first beacon; each later one adds 1, so {"five.kss", 5, 10, ""} writes
    // markers 10 to 14.
    int FirstMarker = 1;
    QString Stamp;  // a time stamp before the first beacon, or none
};

// A main window with scripted dialogs and recorded messages, and logs written
// for it into a scratch folder.
class WindowFixture {
  protected:
    // Builds a configuration with only the image folder and the screenshot flag set, for tests
    // that need a non-default window.
    static Configuration Config(const QString& imageFolder, bool screenshotShown) {
        Configuration config;
        config.ImageFolder = imageFolder.toStdString();
        config.ScreenshotShown = screenshotShown;
        return config;
    }

    void SetUpWindow(Configuration config = {}) {
        // A fixed English locale keeps the number and date texts the tests compare from depending
        // on the host's settings.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        // The scratch folder survives repeated calls, so files written before a second SetUpWindow
        // are still there.
        if (!dir_) {
            dir_ = std::make_unique<ScratchDir>();
        }
        // The old window is destroyed before the session, chooser and messages it was given are
        // replaced.
        window_.reset();
        session_ = std::make_unique<app::DecoderSession>();
        chooser_ = std::make_unique<ScriptedChooser>();
        messages_ = std::make_unique<RecordingMessages>();
        window_ = std::make_unique<ui::MainWindow>(*session_, *chooser_, *messages_, config);
        // The export chooser is attached after construction and replaced on every call, so each
        // window starts with no scripted export answer.
        exportChooser_ = std::make_unique<ScriptedExportChooser>();
        window_->SetExportFileChooser(*exportChooser_);
    }

    // A log of the given beacons, after a time stamp unless `stamp` is empty.
    QString WriteFrames(const QString& name, const std::vector<tools::BeaconBuilder>& beacons,
                        const QString& stamp = {}) {
        std::vector<std::uint8_t> log;
        // The time stamp frame comes before every beacon, so the log's first beacon gets its time.
        if (!stamp.isEmpty()) {
            tools::KissWriter::AppendFrame(log,
                                           tools::KissWriter::TimeStampFrame(stamp.toStdString()));
        }
        for (const tools::BeaconBuilder& b : beacons) {
            tools::KissWriter::AppendFrame(log, b.Frame());
        }
        const QString path = dir_->filePath(name);
        // The file is written through the path's bytes, as ScratchDir removes them, so names that
        // are not UTF-8 also work.
        std::ofstream(app::PathText::ToBytes(path), std::ios::binary)
            .write(reinterpret_cast<const char*>(log.data()),
                   static_cast<std::streamsize>(log.size()));
        return path;
    }

    // Beacon i gets marker FirstMarker + i; with FirstMarker 10 the fourth record reads 13.
    QString WriteLog(const LogContents& contents) {
        std::vector<tools::BeaconBuilder> beacons(static_cast<std::size_t>(contents.Beacons));
        for (int i = 0; i < contents.Beacons; ++i) {
            beacons[static_cast<std::size_t>(i)].Int32(30, contents.FirstMarker + i);
        }
        return WriteFrames(contents.Name, beacons, contents.Stamp);
    }

    QString WriteBeacon(const QString& name, const tools::BeaconBuilder& b,
                        const QString& stamp = {}) {
        return WriteFrames(name, {b}, stamp);
    }

    // Queues one answer that the scripted chooser returns on its next call, then runs the open
    // command, which asks it.
    void OpenWithDialog(const QStringList& files) {
        chooser_->Answers.push_back({false, files});
        window_->Opener().Run();
    }

    template <typename T>
    T* Find(const QString& name) {
        T* w = window_->findChild<T*>(name);
        // A missing widget aborts the whole test run with qFatal rather than failing one check,
        // since a wrong name leaves nothing to test.
        if (w == nullptr) {
            qFatal("no widget %s", qPrintable(name));
        }
        return w;
    }
    QString Value(int channel) {
        return Find<QLineEdit>(QStringLiteral("Text1_%1").arg(channel))->text();
    }
    // A name is looked up as a line edit first and then as a label; if it is neither, Find stops
    // the run.
    QString Text(const char* name) {
        const QString n = QString::fromLatin1(name);
        if (auto* line = window_->findChild<QLineEdit*>(n)) {
            return line->text();
        }
        return Find<QLabel>(n)->text();
    }
    QScrollBar* Navigator() { return Find<QScrollBar>(QStringLiteral("HScroll1")); }
    ui::ChannelChart* Chart() { return Find<ui::ChannelChart>(QStringLiteral("MSChart1")); }

    // Kept when SetUpWindow is called again; the tests' cleanup resets it after the window.
    std::unique_ptr<ScratchDir> dir_;
    std::unique_ptr<app::DecoderSession> session_;
    std::unique_ptr<ScriptedChooser> chooser_;
    std::unique_ptr<RecordingMessages> messages_;
    std::unique_ptr<ScriptedExportChooser> exportChooser_;
    std::unique_ptr<ui::MainWindow> window_;
};

}  // namespace orvanta::test
