// SPDX-License-Identifier: GPL-3.0-or-later
// The window of a satellite defined by data with 1000 fields and 1000
// beacons, measured in-process: medians of repeated runs, set against one
// display frame (16 ms), and opening against one second.
#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <fstream>
#include <functional>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "WindowFakes.h"
#include "WindowTiming.h"
#include "app/SatelliteSession.h"
#include "definition/DefinitionReader.h"
#include "ui/satellite/SatelliteWindow.h"

using namespace orvanta;

namespace {

constexpr int kBlocks = 4;    // structures of fields common to all beacons
constexpr int kCommon = 100;  // fields in each of them
constexpr int kEach = 300;    // fields of each of the two frame kinds
constexpr int kBeacons = 1000;

// 400 fields common to all beacons in four structures under `common`, then
// a body told by the kind byte: 300 signed fields scaled by a value
// instance, or 300 floats. Nearly a third of the fields are absent from
// each beacon, as with real frame kinds; the grid shows five headings.
std::string Definition() {
    std::string doc = "doc: |\n";
    std::string seq = "seq:\n  - id: kind\n    type: u1\n  - id: common\n    type: blocks\n";
    std::string types = "  blocks:\n    seq:\n";
    for (int b = 0; b < kBlocks; ++b) {
        types += "      - id: block" + std::to_string(b) + "\n        type: block" +
                 std::to_string(b) + "\n";
    }
    for (int b = 0; b < kBlocks; ++b) {
        types += "  block" + std::to_string(b) + ":\n    seq:\n";
        for (int i = 0; i < kCommon; ++i) {
            const std::string id = "c" + std::to_string(b * kCommon + i);
            doc += "  :field " + id + ": common.block" + std::to_string(b) + "." + id + "\n";
            types += "      - id: " + id + "\n        type: u2\n        -caption: Common " +
                     std::to_string(b * kCommon + i) + "\n        -unit: mV\n";
        }
    }
    seq +=
        "  - id: body\n    type:\n      switch-on: kind\n      cases:\n"
        "        1: scaled\n        2: floats\n";
    std::string scaled = "  scaled:\n    seq:\n";
    std::string scaledValues = "    instances:\n";
    std::string floats = "  floats:\n    seq:\n";
    for (int i = 0; i < kEach; ++i) {
        const std::string s = "s" + std::to_string(i);
        const std::string f = "f" + std::to_string(i);
        doc += "  :field " + s + ": body.scaled_" + s + "\n";
        doc += "  :field " + f + ": body." + f + "\n";
        scaled += "      - id: " + s + "\n        type: s2\n";
        scaledValues += "      scaled_" + s + ":\n        value: " + s +
                        " * 0.01\n        -unit: degC\n        -decimals: 2\n";
        floats += "      - id: " + f + "\n        type: f4\n";
    }
    return "meta:\n  id: many_fields\n  title: A thousand fields\n  endian: le\n" + doc + seq +
           "types:\n" + types + scaled + scaledValues + floats;
}

// 1000 frames as hex lines, kinds alternating.
void WriteFrames(const std::string& path) {
    std::mt19937 random(7);
    std::ofstream out(path);
    const char* digits = "0123456789abcdef";
    for (int b = 0; b < kBeacons; ++b) {
        std::vector<std::uint8_t> frame{static_cast<std::uint8_t>(1 + b % 2)};
        const int bytes = kBlocks * kCommon * 2 + kEach * (b % 2 == 0 ? 2 : 4);
        for (int i = 0; i < bytes; ++i) {
            frame.push_back(static_cast<std::uint8_t>(random() % 64));
        }
        for (const std::uint8_t byte : frame) {
            out << digits[byte >> 4] << digits[byte & 15];
        }
        out << '\n';
    }
}

using bench::MedianMs;

void Report(const char* what, double ms, double aim) {
    std::printf("  %-40s %8.2f ms  (aim <= %.0f ms) %s\n", what, ms, aim,
                ms <= aim ? "met" : "MISSED");
}

}  // namespace

int main(int argc, char** argv) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication application(argc, argv);
    QTemporaryDir dir;
    const std::string ksy = dir.filePath(QStringLiteral("many.ksy")).toStdString();
    std::ofstream(ksy) << Definition();
    const QString frames = dir.filePath(QStringLiteral("frames.hex"));
    WriteFrames(frames.toStdString());

    test::ScriptedChooser chooser;
    test::RecordingMessages messages;
    // Opening: the definition read, the window built and shown, the log read.
    std::size_t fields = 0;
    const double open = MedianMs(5, [&](int) {
        app::SatelliteSession session(definition::ReadDefinitionFile(ksy));
        ui::SatelliteWindow window(session, chooser, messages);
        window.resize(1366, 768);
        window.show();
        window.Open({frames});
        QCoreApplication::processEvents();
        fields = session.Satellite().channels.size();
    });

    app::SatelliteSession session(definition::ReadDefinitionFile(ksy));
    ui::SatelliteWindow window(session, chooser, messages);
    window.resize(1366, 768);
    window.show();
    window.Open({frames});
    QCoreApplication::processEvents();
    const double step = MedianMs(101, [&](int i) { window.Navigator().setValue(1 + i); });
    // Each kind's fields in turn, so the chart's gaps change every time.
    const double field =
        MedianMs(51, [&](int i) { window.SelectField((i * 7) % static_cast<int>(fields)); });
    auto* hideAbsent = window.findChild<QCheckBox*>(QStringLiteral("HideAbsent"));
    auto* filter = window.findChild<QLineEdit*>(QStringLiteral("FieldFilter"));
    // Beacons of the two kinds in turn: with absent fields hidden, 300
    // fields leave the grid and 300 others come in at each step.
    hideAbsent->setChecked(true);
    QCoreApplication::processEvents();
    const double hiddenStep = MedianMs(101, [&](int i) { window.Navigator().setValue(201 + i); });
    hideAbsent->setChecked(false);
    // A filter typed letter by letter and taken back, each letter a new grid.
    const QStringList typed{QStringLiteral("c"),  QStringLiteral("co"), QStringLiteral("com"),
                            QStringLiteral("co"), QStringLiteral("c"),  QStringLiteral(""),
                            QStringLiteral("s"),  QStringLiteral("s1"), QStringLiteral("s")};
    const double filtering = MedianMs(45, [&](int i) { filter->setText(typed[i % typed.size()]); });
    filter->clear();
    // Down the grid a view at a time and back up, each view new boxes.
    QScrollBar* scroll = window.GridScroller().verticalScrollBar();
    const int pages = std::max(1, scroll->maximum() / std::max(1, scroll->pageStep()));
    const double scrolling = MedianMs(2 * pages + 1, [&](int i) {
        const int page = i <= pages ? i : 2 * pages - i;
        scroll->setValue(page * scroll->pageStep());
    });

    std::printf("Satellite window with %zu fields and %zu beacons (medians):\n", fields,
                session.Table().Size());
    Report("stepping the navigator", step, 16);
    Report("stepping, absent fields hidden", hiddenStep, 16);
    Report("switching the charted field", field, 16);
    Report("filtering the fields (a letter typed)", filtering, 16);
    Report("scrolling the grid by a view", scrolling, 16);
    Report("opening (definition, window and log)", open, 1000);
    return 0;
}
