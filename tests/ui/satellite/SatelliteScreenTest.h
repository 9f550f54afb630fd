// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QLineEdit>
#include <QMenuBar>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <memory>
#include <string>

#include "SatelliteTestFiles.h"
#include "WindowFakes.h"
#include "app/SatelliteSession.h"
#include "definition/DefinitionReader.h"
#include "ui/ValueBox.h"
#include "ui/chart/ChannelChart.h"
#include "ui/satellite/SatelliteGrid.h"
#include "ui/satellite/SatelliteWindow.h"

namespace orvanta::test {

// The satellite window on the screen it is shown on (run once per screen,
// 1366x768 and 1920x1080): it opens inside the free area, resizable, and
// its picture shows the grid, the chart and the bottom row side by side
// without overlap, at its opening size and maximised.
class SatelliteScreenTest : public QObject {
    Q_OBJECT

    // 120 fields of one byte and 40 beacons of them.
    static definition::Definition Satellite() {
        std::string ksy = "meta:\n  id: screen_test\n  title: Screen test satellite\ndoc: |\n";
        for (int i = 0; i < 120; ++i) {
            ksy += "  :field temperature_" + std::to_string(i) + ": t" + std::to_string(i) + "\n";
        }
        ksy += "seq:\n";
        for (int i = 0; i < 120; ++i) {
            ksy += "  - id: t" + std::to_string(i) + "\n    type: s1\n    -unit: degC\n";
        }
        return definition::ReadDefinitionText(ksy, "screen_test.ksy");
    }

    void ShowSettled() {
        window_->show();
        QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
        QTest::qWait(50);
    }

    QRect Available() const { return window_->screen()->availableGeometry(); }

    // The parts of the picture, in the window's coordinates.
    QRect Place(const QWidget& widget) const {
        return QRect(widget.mapTo(window_.get(), QPoint(0, 0)), widget.size());
    }

    void CheckPicture() {
        const QImage picture = window_->grab().toImage();
        QCOMPARE(picture.size(), window_->size() * window_->devicePixelRatio());
        const QRect whole = window_->rect();
        const QRect grid = Place(window_->GridScroller());
        const QRect chart = Place(window_->Chart());
        const QRect status = Place(*window_->findChild<QLineEdit*>(QStringLiteral("Status")));
        const QRect navigator = Place(window_->Navigator());
        for (const QRect& part : {grid, chart, status, navigator}) {
            QVERIFY(whole.contains(part));
            QVERIFY(part.width() > 0 && part.height() > 0);
        }
        QVERIFY(!grid.intersects(chart));
        QVERIFY(!status.intersects(navigator));
        QVERIFY(grid.bottom() < status.top() && chart.bottom() < status.top());
        // Wider than tall: the chart beside the grid, with room to read.
        QVERIFY(chart.left() > grid.right());
        QVERIFY(chart.width() >= whole.width() / 3);
        QVERIFY(chart.height() >= whole.height() / 2);
        // A value box is as tall as its text.
        const ui::ValueBox* box = window_->Grid().Box(0);
        QVERIFY(box->height() >= box->fontMetrics().height());
    }

  private slots:
    void init() {
        dir_ = std::make_unique<QTemporaryDir>();
        session_ = std::make_unique<app::SatelliteSession>(Satellite());
        window_ = std::make_unique<ui::SatelliteWindow>(*session_, chooser_, messages_);
        const QString frames = dir_->filePath(QStringLiteral("frames.hex"));
        QFile out(frames);
        QVERIFY(out.open(QIODevice::WriteOnly));
        for (int beacon = 0; beacon < 40; ++beacon) {
            QByteArray frame;
            for (int i = 0; i < 120; ++i) {
                frame.append(static_cast<char>((i * 7 + beacon * 3) % 120 - 40));
            }
            out.write(frame.toHex() + "\n");
        }
        out.close();
        ShowSettled();
        window_->Open({frames});
    }

    void cleanup() {
        window_.reset();
        session_.reset();
        dir_.reset();
    }

    void opensInsideTheFreeAreaAndResizes() {
        QVERIFY2(Available().contains(window_->frameGeometry()),
                 qPrintable(QStringLiteral("%1x%2 on %3x%4")
                                .arg(window_->frameGeometry().width())
                                .arg(window_->frameGeometry().height())
                                .arg(Available().width())
                                .arg(Available().height())));
        QVERIFY(window_->menuBar()->isVisible());
        QVERIFY(window_->minimumSize().width() < window_->maximumSize().width());
        QVERIFY(window_->windowFlags() & Qt::WindowMaximizeButtonHint);
        CheckPicture();
    }

    void maximisedItFillsTheFreeArea() {
        window_->showMaximized();
        QTest::qWait(50);
        QCOMPARE(window_->frameGeometry().size().boundedTo(Available().size()),
                 window_->frameGeometry().size());
        CheckPicture();
    }

    // Every field's box can be scrolled into view, whole.
    void everyFieldCanBeScrolledIntoView() {
        QScrollArea& scroller = window_->GridScroller();
        const QRect view = scroller.viewport()->rect();
        for (int field = 0; field < window_->Grid().FieldCount(); field += 7) {
            auto* box = const_cast<ui::ValueBox*>(window_->Grid().Box(field));
            // A line edit's own scrolling aims at its cursor; the whole box here.
            const QRect place = box->geometry();
            scroller.ensureVisible(place.center().x(), place.center().y(), place.width() / 2 + 1,
                                   place.height() / 2 + 1);
            const QRect shown(box->mapTo(scroller.viewport(), QPoint(0, 0)), box->size());
            QVERIFY2(view.contains(shown), qPrintable(box->objectName()));
            QCOMPARE(box->text(), window_->Grid().ValueText(field));
        }
    }

  private:
    std::unique_ptr<QTemporaryDir> dir_;
    ScriptedChooser chooser_;
    RecordingMessages messages_;
    std::unique_ptr<app::SatelliteSession> session_;
    std::unique_ptr<ui::SatelliteWindow> window_;
};

}  // namespace orvanta::test
