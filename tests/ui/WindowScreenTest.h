// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <qcustomplot.h>
#include <QImage>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QStyleOptionGroupBox>

#include "WindowFixture.h"
#include "ui/Twips.h"
#include "ui/chart/ChartWindow.h"

namespace orvanta::test {

// The window on the screen it is shown on. The test runs once per screen:
// ORVANTA_SCREEN_HOLDS_WINDOW says whether that screen's free area holds the
// designed window (1) or is too small for it (0). The offscreen platform
// gives every window a thin frame; a window manager's title bar is stood in
// for by fitting the window again with the frames of TitleBars().
class WindowScreenTest : public QObject, protected WindowFixture {
    Q_OBJECT

  protected:
    QScrollArea* Scroller() { return Find<QScrollArea>(QStringLiteral("ClientScroller")); }
    QRect Available() { return window_->screen()->availableGeometry(); }
    // Frames of common window managers: left, title bar, right, bottom.
    static QList<QMargins> TitleBars() { return {{4, 30, 4, 4}, {1, 37, 1, 1}, {0, 48, 0, 0}}; }
    QString Describe(const QRect& r) {
        return QStringLiteral("%1x%2+%3+%4 on %5x%6")
            .arg(r.width())
            .arg(r.height())
            .arg(r.x())
            .arg(r.y())
            .arg(Available().width())
            .arg(Available().height());
    }
    // The client area as designed: the form above the bottom row, and the menu bar.
    QSize Designed() {
        const QSize form = Find<QWidget>(QStringLiteral("Client"))->size();
        return {form.width(), form.height() + Find<QWidget>("BottomRow")->height() +
                                  window_->menuBar()->height()};
    }
    int Px(int twips) {
        return ui::Twips::ToPixels(twips, QGuiApplication::primaryScreen()->logicalDotsPerInch());
    }
    int ScrollBarExtent() { return Scroller()->verticalScrollBar()->sizeHint().width(); }

    // The controls of the scrolled form an operator uses or reads.
    QList<QWidget*> FormControls() {
        QList<QWidget*> controls;
        for (const char* name : {"Option1_0", "Option1_48", "Option1_75", "Text1_75", "Label2_75",
                                 "Label6", "Label5", "Check1", "Frame1", "MSChart1"}) {
            controls << Find<QWidget>(QString::fromLatin1(name));
        }
        return controls;
    }
    // The bottom row, in view whatever the form's scrolling.
    QList<QWidget*> BottomRowControls() {
        QList<QWidget*> controls;
        for (const char* name : {"Command1", "Text4", "Text2", "HScroll1"}) {
            controls << Find<QWidget>(QString::fromLatin1(name));
        }
        return controls;
    }
    QRect InWindow(QWidget* w) { return {w->mapTo(window_.get(), QPoint(0, 0)), w->size()}; }

    // Shown, and fitted again once its frame is known.
    void ShowSettled() {
        window_->show();
        QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
        QTest::qWait(50);
    }

    // The bottom row lies whole inside the window, below the scrolled form
    // and clear of its scroll bars, at either end of the form's scrolling.
    void CheckBottomRowInView() {
        QScrollArea* scroller = Scroller();
        QList<QWidget*> bars{scroller->viewport()};
        for (QScrollBar* bar : {scroller->horizontalScrollBar(), scroller->verticalScrollBar()}) {
            if (bar->isVisible()) {
                bars << bar;
            }
        }
        QScrollBar* down = scroller->verticalScrollBar();
        for (int scrolled : {down->minimum(), down->maximum()}) {
            down->setValue(scrolled);
            for (QWidget* control : BottomRowControls()) {
                const QRect shown = InWindow(control);
                QVERIFY2(control->isVisible() && !scroller->isAncestorOf(control),
                         qPrintable(control->objectName()));
                QVERIFY2(
                    window_->rect().contains(shown),
                    qPrintable(control->objectName() + QStringLiteral(" at ") + Describe(shown)));
                for (QWidget* bar : bars) {
                    QVERIFY2(!InWindow(bar).intersects(shown),
                             qPrintable(control->objectName() + QStringLiteral(" under ") +
                                        bar->objectName()));
                }
            }
        }
        QVERIFY(Find<QWidget>("Text4")->width() > 0);
    }

    // A sideways scroll bar only where the screen is too narrow for the
    // form beside the upright one.
    void CheckScrollBarsNeeded(const QMargins& frame) {
        const QSize room = Available().marginsRemoved(frame).size();
        QScrollArea* scroller = Scroller();
        if (scroller->verticalScrollBar()->isVisible() &&
            Designed().width() + ScrollBarExtent() <= room.width()) {
            QVERIFY(!scroller->horizontalScrollBar()->isVisible());
            QCOMPARE(scroller->viewport()->width(), Find<QWidget>("Client")->width());
        }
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
        QVERIFY(window_->frameGeometry() != window_->geometry());  // a frame round it
        QVERIFY2(Available().contains(window_->frameGeometry()),
                 qPrintable(Describe(window_->frameGeometry())));
        QVERIFY(window_->menuBar()->isVisible());
        QCOMPARE(window_->menuBar()->mapTo(window_.get(), QPoint(0, 0)), QPoint(0, 0));
        CheckBottomRowInView();
        const QRect outer = window_->frameGeometry(), inner = window_->geometry();
        CheckScrollBarsNeeded({inner.left() - outer.left(), inner.top() - outer.top(),
                               outer.right() - inner.right(), outer.bottom() - inner.bottom()});
    }

    void windowStaysInsideTheFreeAreaUnderATitleBar() {
        for (const QMargins& frame : TitleBars()) {
            window_->FitToScreen(frame);
            QTest::qWait(10);
            const QRect framed = window_->geometry().marginsAdded(frame);
            QVERIFY2(Available().contains(framed), qPrintable(Describe(framed)));
            CheckBottomRowInView();
            CheckScrollBarsNeeded(frame);
        }
    }

    // Made as narrow as it may be, the window still shows "S", the
    // navigator text and the navigator whole; on a screen that holds it,
    // the narrowest it may be is its designed size.
    void narrowedWindowKeepsTheBottomRowWhole() {
        window_->resize(window_->minimumWidth(), window_->height());
        QTest::qWait(10);
        QCOMPARE(window_->width(), window_->minimumWidth());
        for (QWidget* control : BottomRowControls()) {
            if (control->objectName() != QStringLiteral("Text4")) {
                QVERIFY2(window_->rect().contains(InWindow(control)),
                         qPrintable(control->objectName()));
            }
        }
        QVERIFY(InWindow(Find<QWidget>("Command1")).right() <
                InWindow(Find<QWidget>("Text2")).left());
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
            // The bottom row stands where it was designed: y = 10920 twips.
            const QPoint form = InWindow(Find<QWidget>("Client")).topLeft();
            const QRect button = InWindow(Find<QWidget>("Command1"));
            QCOMPARE(button.topLeft() - form, QPoint(Px(120), Px(10920)));
            QCOMPARE(InWindow(Navigator()).topLeft() - form, QPoint(Px(8880), Px(10920)));
            QCOMPARE(Navigator()->size(), QSize(Px(1335), Px(375)));
        } else {
            QVERIFY(window_->height() < Designed().height() ||
                    window_->width() < Designed().width());
            QVERIFY(window_->maximumSize().width() <= Designed().width() + ScrollBarExtent());
            QVERIFY(window_->maximumSize().height() <= Designed().height() + ScrollBarExtent());
            QVERIFY(scroller->horizontalScrollBar()->isVisible() ||
                    scroller->verticalScrollBar()->isVisible());
        }
    }

    void everyControlCanBeScrolledIntoView() {
        auto* scroller = Scroller();
        const QRect view = scroller->viewport()->rect();
        for (QWidget* control : FormControls()) {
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
        for (const char* name : {"Option1_75", "Option1_0", "Check1", "Option1_48"}) {
            auto* control = Find<QWidget>(QString::fromLatin1(name));
            control->setFocus(Qt::TabFocusReason);
            const QRect shown(control->mapTo(scroller->viewport(), QPoint(0, 0)), control->size());
            QVERIFY2(view.contains(shown), name);
        }
        // Focusing the bottom row leaves the form where it was.
        const int scrolled = scroller->verticalScrollBar()->value();
        for (const char* name : {"HScroll1", "Command1"}) {
            Find<QWidget>(QString::fromLatin1(name))->setFocus(Qt::TabFocusReason);
            QCOMPARE(scroller->verticalScrollBar()->value(), scrolled);
        }
        CheckBottomRowInView();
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

    // The chart in a window of its own fits the free area with its frame,
    // under a title bar too, gives the chart at least the room it has in
    // the window, and is maximised to the whole free area; closing it
    // leaves the window as it was.
    void chartWindowFitsAndMaximises() {
        OpenWithDialog({WriteLog({"pass.kss", 60, 1, "2018-05-29 11:04:50"})});
        const QRect before = window_->geometry();
        window_->OpenChartWindow();
        QPointer<ui::ChartWindow> chartWindow = window_->findChild<ui::ChartWindow*>();
        QVERIFY(QTest::qWaitForWindowExposed(chartWindow));
        QTest::qWait(50);
        QVERIFY2(Available().contains(chartWindow->frameGeometry()),
                 qPrintable(Describe(chartWindow->frameGeometry())));
        for (const QMargins& frame : TitleBars()) {
            const QRect framed = chartWindow->geometry().marginsAdded(frame);
            QVERIFY2(Available().contains(framed), qPrintable(Describe(framed)));
        }
        const int shownWidth = chartWindow->Chart().width();
        QVERIFY(shownWidth >= Chart()->width());
        QVERIFY(chartWindow->minimumSize().width() <= Available().width());
        QVERIFY(chartWindow->minimumSize().height() <= Available().height());

        chartWindow->showMaximized();
        QTRY_VERIFY(chartWindow->isMaximized());
        QTRY_VERIFY2(chartWindow->frameGeometry().width() >= Available().width() - 2,
                     qPrintable(Describe(chartWindow->frameGeometry())));
        QVERIFY2(Available().contains(chartWindow->frameGeometry()),
                 qPrintable(Describe(chartWindow->frameGeometry())));
        QTRY_VERIFY(chartWindow->Chart().width() > shownWidth);
        QCOMPARE(chartWindow->Chart().RowCount(), 60);

        QVERIFY(chartWindow->close());
        QTRY_VERIFY(chartWindow.isNull());
        QCOMPARE(window_->geometry(), before);
        CheckBottomRowInView();
    }

    // The screenshot is of the whole form, scrolled or not.
    void screenshotHoldsTheWholeForm() {
        const QString log = WriteLog({"pass.kss", 2, 1, ""});
        SetUpWindow(Config(dir_->path() + QStringLiteral("/"), true));
        ShowSettled();
        OpenWithDialog({log});
        Find<QPushButton>("Command1")->click();
        const QImage picture(dir_->filePath(QStringLiteral("pass.bmp")), "BMP");
        QCOMPARE(picture.size(), Designed() - QSize(0, window_->menuBar()->height()));
        // The navigator text "#1 / 2" is in it, below the form.
        const QRect text = Find<QWidget>("Text2")->geometry().translated(
            0, Find<QWidget>(QStringLiteral("Client"))->height());
        int inked = 0;
        for (int x = text.left(); x <= text.right(); ++x) {
            for (int y = text.top(); y <= text.bottom(); ++y) {
                inked += picture.pixelColor(x, y).lightness() < 128 ? 1 : 0;
            }
        }
        QVERIFY(inked > 0);
    }
};

}  // namespace orvanta::test
