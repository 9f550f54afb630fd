// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <qcustomplot.h>
#include <QImage>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QStyleOptionGroupBox>

#include "WindowFixture.h"

namespace orvanta::test {

// The window on the screen it is shown on. The test runs once per screen:
// ORVANTA_SCREEN_HOLDS_WINDOW says whether that screen's free area holds the
// designed window (1) or is too small for it (0).
class WindowScreenTest : public QObject, protected WindowFixture {
    Q_OBJECT

    QScrollArea* Scroller() { return Find<QScrollArea>(QStringLiteral("ClientScroller")); }
    QRect Available() { return window_->screen()->availableGeometry(); }
    QSize Designed() {
        const QSize client = Find<QWidget>(QStringLiteral("Client"))->size();
        return {client.width(), client.height() + window_->menuBar()->height()};
    }

    // The controls an operator uses or reads, across the whole form.
    QList<QWidget*> Controls() {
        QList<QWidget*> controls;
        for (const char* name :
             {"Option1_0", "Option1_48", "Option1_75", "Text1_75", "Label2_75", "Label6", "Label5",
              "Check1", "Command1", "Text4", "Text2", "HScroll1"}) {
            controls << Find<QWidget>(QString::fromLatin1(name));
        }
        return controls;
    }

    // Shown, and fitted again once its frame is known.
    void ShowSettled() {
        window_->show();
        QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
        QTest::qWait(50);
    }

  private slots:
    void init() {
        SetUpWindow(Config(QStringLiteral("/tmp/"), true));
        ShowSettled();
    }

    void cleanup() {
        window_.reset();
        dir_.reset();
    }

    void windowStaysInsideTheFreeArea() {
        QVERIFY2(Available().contains(window_->frameGeometry()),
                 qPrintable(QStringLiteral("%1x%2+%3+%4 on %5x%6")
                                .arg(window_->frameGeometry().width())
                                .arg(window_->frameGeometry().height())
                                .arg(window_->frameGeometry().x())
                                .arg(window_->frameGeometry().y())
                                .arg(Available().width())
                                .arg(Available().height())));
        QVERIFY(window_->menuBar()->isVisible());
        QCOMPARE(window_->menuBar()->mapTo(window_.get(), QPoint(0, 0)), QPoint(0, 0));
    }

    void designedSizeWhereTheScreenHoldsIt() {
        const QSize frame = window_->frameGeometry().size() - window_->size();
        const bool holds = (Designed() + frame).width() <= Available().width() &&
                           (Designed() + frame).height() <= Available().height();
        if (qEnvironmentVariableIsSet("ORVANTA_SCREEN_HOLDS_WINDOW")) {
            QCOMPARE(holds, qEnvironmentVariableIntValue("ORVANTA_SCREEN_HOLDS_WINDOW") == 1);
        }
        auto* scroller = Scroller();
        if (holds) {
            QCOMPARE(window_->size(), Designed());
            QCOMPARE(window_->minimumSize(), window_->maximumSize());
            QCOMPARE(scroller->viewport()->size(), Find<QWidget>("Client")->size());
            QVERIFY(!scroller->horizontalScrollBar()->isVisible());
            QVERIFY(!scroller->verticalScrollBar()->isVisible());
        } else {
            QVERIFY(window_->height() < Designed().height() ||
                    window_->width() < Designed().width());
            QCOMPARE(window_->maximumSize(), Designed());
            QVERIFY(scroller->horizontalScrollBar()->isVisible() ||
                    scroller->verticalScrollBar()->isVisible());
        }
    }

    void everyControlCanBeScrolledIntoView() {
        auto* scroller = Scroller();
        const QRect view = scroller->viewport()->rect();
        for (QWidget* control : Controls()) {
            scroller->ensureWidgetVisible(control, 0, 0);
            const QRect shown(control->mapTo(scroller->viewport(), QPoint(0, 0)), control->size());
            QVERIFY2(view.contains(shown), qPrintable(control->objectName()));
        }
    }

    void theFocusedControlIsScrolledIntoView() {
        window_->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window_.get()));
        auto* scroller = Scroller();
        const QRect view = scroller->viewport()->rect();
        for (const char* name : {"HScroll1", "Option1_0", "Command1", "Option1_75"}) {
            auto* control = Find<QWidget>(QString::fromLatin1(name));
            control->setFocus(Qt::TabFocusReason);
            const QRect shown(control->mapTo(scroller->viewport(), QPoint(0, 0)), control->size());
            QVERIFY2(view.contains(shown), name);
        }
    }

    // "#1000 / 1000" in the window's own font, whatever its size.
    void navigatorTextShowsAFullTableWhole() {
        const int capacity = session_->Table().Capacity();
        OpenWithDialog({WriteLog({"full.kss", capacity, 1, ""})});
        Navigator()->setValue(capacity);
        const QString shown = QStringLiteral("#%1 / %1").arg(capacity);
        QCOMPARE(Text("Text2"), shown);
        auto* text = Find<QLineEdit>("Text2");
        const int inner = text->contentsRect().width() - 2 * 2;  // the line edit's own margins
        QVERIFY2(text->fontMetrics().horizontalAdvance(shown) < inner,
                 qPrintable(QStringLiteral("%1 in %2").arg(shown).arg(inner)));
        const QRect status = Find<QLineEdit>("Text4")->geometry();
        QVERIFY(status.right() < text->geometry().left());
        QVERIFY(text->geometry().right() < Navigator()->geometry().left());
    }

    // "B" stands clear of the plot and its time labels, and of the longest
    // chart title.
    void barsBoxLeavesTheChartAndTitleFree() {
        OpenWithDialog({WriteLog({"pass.kss", 60, 1, "2018-05-29 11:04:50"})});
        auto* plot = qobject_cast<QCustomPlot*>(Chart()->Plot());
        QVERIFY(plot != nullptr);
        const int axisTop = plot->axisRect()->top();
        const QRect plotted(plot->mapToGlobal(QPoint(0, axisTop)),
                            QSize(plot->width(), plot->height() - axisTop));
        auto* box = Find<QCheckBox>("Check1");
        const QRect boxRect(box->mapToGlobal(QPoint(0, 0)), box->size());
        QVERIFY(!boxRect.intersects(plotted));
        auto* frame = Find<QGroupBox>("Frame1");
        for (int i = 0; i < static_cast<int>(ChannelCatalogue::Count); ++i) {
            window_->SelectChannel(i);
            QStyleOptionGroupBox option;
            option.initFrom(frame);
            option.text = frame->title();
            option.subControls = QStyle::SC_GroupBoxLabel | QStyle::SC_GroupBoxFrame;
            const QRect title = frame->style()->subControlRect(QStyle::CC_GroupBox, &option,
                                                               QStyle::SC_GroupBoxLabel, frame);
            QVERIFY2(frame->mapToGlobal(title.topRight()).x() < boxRect.left(),
                     qPrintable(frame->title()));
        }
    }

    // The screenshot is of the whole form, scrolled or not.
    void screenshotHoldsTheWholeForm() {
        const QString log = WriteLog({"pass.kss", 2, 1, ""});
        SetUpWindow(Config(dir_->path() + QStringLiteral("/"), true));
        ShowSettled();
        OpenWithDialog({log});
        Find<QPushButton>("Command1")->click();
        const QImage picture(dir_->filePath(QStringLiteral("pass.bmp")), "BMP");
        QCOMPARE(picture.size(), Find<QWidget>("Client")->size());
    }
};

}  // namespace orvanta::test
