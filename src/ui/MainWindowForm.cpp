// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/MainWindowForm.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <algorithm>

#include "ui/BottomRow.h"
#include "ui/ChannelGrid.h"
#include "ui/DesignedForm.h"
#include "ui/NavigatorKeys.h"
#include "ui/StatusLine.h"
#include "ui/Twips.h"
#include "ui/WindowColors.h"
#include "ui/WindowFonts.h"
#include "ui/WindowMenus.h"
#include "ui/chart/ChannelChart.h"
#include "ui/chart/ChartMenu.h"

namespace orvanta::ui {

namespace {

using DesignedForm::kBottomRowTop;
using DesignedForm::kClientWidth;
using WindowColors::Paint;

QFont Font(double points, bool bold = false) {
    return WindowFonts::SansSerif(points, bold);
}

}  // namespace

MainWindowForm::MainWindowForm(QMainWindow& window, double dpi, int tableCapacity,
                               std::function<int()> records, RecordNumberAsker& asker)
    : window_(window), dpi_(dpi) {
    BuildClientArea(tableCapacity);
    grid_ = new ChannelGrid(dpi_, client_);
    grid_->setGeometry(Px(120, 0, 10095, 6375));
    grid_->setTitle(QStringLiteral("Beacon"));
    grid_->SetFonts(Font(8.25, true), WindowColors::Grey(), Font(8.25));
    BuildMenu();
    BuildInformationLine();
    BuildChartFrame();
    BuildBottomRow();
    BuildKeyboard(std::move(records), asker);
}

QRect MainWindowForm::Px(int left, int top, int width, int height) const {
    return {Twips::ToPixels(left, dpi_), Twips::ToPixels(top, dpi_), Twips::ToPixels(width, dpi_),
            Twips::ToPixels(height, dpi_)};
}

void MainWindowForm::BuildClientArea(int tableCapacity) {
    auto* area = new QWidget(&window_);
    area->setObjectName(QStringLiteral("ClientArea"));
    client_ = new QWidget(area);
    client_->setObjectName(QStringLiteral("Client"));
    client_->setFont(Font(8.25));
    client_->setAutoFillBackground(true);
    Paint(client_, QPalette::Window, WindowColors::Background());
    client_->setFixedSize(Px(0, 0, kClientWidth, kBottomRowTop).size());
    // The form scrolls only on a screen too small for it; the bottom row
    // below it stays in view.
    scroller_ = new QScrollArea(area);
    scroller_->setObjectName(QStringLiteral("ClientScroller"));
    scroller_->setFrameShape(QFrame::NoFrame);
    Paint(scroller_->viewport(), QPalette::Window, WindowColors::Background());
    scroller_->setWidget(client_);
    scroller_->setFocusPolicy(Qt::NoFocus);
    bottomRow_ = new BottomRow(dpi_, tableCapacity, area);
    auto* column = new QVBoxLayout(area);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(scroller_, 1);
    column->addWidget(bottomRow_);
    window_.setCentralWidget(area);
    // Whatever takes the focus, by Tab, arrows or a shortcut, is scrolled into view.
    QObject::connect(qApp, &QApplication::focusChanged, client_,
                     [client = client_, scroller = scroller_](QWidget*, QWidget* now) {
                         if (now != nullptr && client->isAncestorOf(now)) {
                             scroller->ensureWidgetVisible(now);
                         }
                     });
}

void MainWindowForm::BuildMenu() {
    menus_ = WindowMenus::Build(window_);
}

QLabel* MainWindowForm::MakeLabel(const char* name, const QString& text, bool bold) const {
    auto* label = new QLabel(text, client_);
    label->setObjectName(QString::fromLatin1(name));
    label->setTextFormat(Qt::PlainText);  // radio and logger bytes are shown as they came
    QFont font = Font(8.25, bold);
    if (bold) {
        font.setStretch(QFont::SemiCondensed);  // the bold texts fill their designed widths
    }
    label->setFont(font);
    return label;
}

// Each value label remembers its designed width: it grows to the right
// only for a text that would not fit.
void MainWindowForm::BuildInformationLine() {
    address_ = MakeLabel("Label6", QString(), true);
    address_->setGeometry(Px(1680, 6480, 1455, 255));
    MakeLabel("Label3", QStringLiteral("OBC Time"), false)->setGeometry(Px(3240, 6480, 1095, 255));
    obcTime_ = MakeLabel("Label1", QString(), true);
    obcTime_->setGeometry(Px(4440, 6480, 2535, 255));
    MakeLabel("Label4", QStringLiteral("RX Time"), false)->setGeometry(Px(7200, 6480, 1095, 255));
    rxTime_ = MakeLabel("Label5", QString(), true);
    rxTime_->setGeometry(Px(8400, 6480, 1815, 255));
    for (QLabel* label : {address_, obcTime_, rxTime_}) {
        label->setProperty("designedWidth", label->width());
    }
    // The address keeps the system's colours; the rest share the window's.
    address_->setAutoFillBackground(true);
    address_->setPalette(QApplication::palette());
}

void MainWindowForm::BuildChartFrame() {
    chartFrame_ = new QGroupBox(client_);
    chartFrame_->setObjectName(QStringLiteral("Frame1"));
    chartFrame_->setGeometry(Px(120, 6720, 10095, 4095));
    chartFrame_->setFont(Font(9.75, true));
    chart_ = new ChannelChart(chartFrame_);
    chart_->setObjectName(QStringLiteral("MSChart1"));
    chart_->setToolTip(QStringLiteral("graphical value"));
    chart_->setFont(Font(8.25));
    chart_->setGeometry(Px(120, 240, 9855, 3735));
    bars_ = new QCheckBox(QStringLiteral("&B"), chartFrame_);
    bars_->setObjectName(QStringLiteral("Check1"));
    bars_->setFont(Font(8.25));
    bars_->setToolTip(QStringLiteral("Bars (off: line)"));
    bars_->setChecked(true);
    chartBoxes_ = {bars_};
    PlaceChartBoxes();
    BuildChartSwitches();
}

// The time axis is switched from "T" beside "B" or from the chart's own
// menu; the window keeps both in step.
void MainWindowForm::BuildChartSwitches() {
    timeBox_ = new QCheckBox(QStringLiteral("&T"), chartFrame_);
    timeBox_->setObjectName(QStringLiteral("Check2"));
    timeBox_->setFont(Font(8.25));
    timeBox_->setToolTip(QStringLiteral("Time axis"));
    chartBoxes_ = {bars_, timeBox_};
    PlaceChartBoxes();
    chartMenu_ = ChartMenu::AddTo(*chart_);
}

// In the chart's corner the boxes hid the last time labels; in the frame's
// title row they stand clear of the chart, right-aligned with it, each over
// the frame's line on a patch of the window's colour.
void MainWindowForm::PlaceChartBoxes() {
    constexpr int kChartRight = 120 + 9855;  // twips, inside the frame
    constexpr int kBoxHeight = 255;
    int right = Twips::ToPixels(kChartRight, dpi_);
    for (auto box = chartBoxes_.rbegin(); box != chartBoxes_.rend(); ++box) {
        QCheckBox* b = *box;
        b->setAutoFillBackground(true);
        const int width = std::max(Twips::ToPixels(375, dpi_), b->sizeHint().width());
        b->setGeometry(right - width, 0, width, Twips::ToPixels(kBoxHeight, dpi_));
        b->raise();
        right -= width + Twips::ToPixels(60, dpi_);
    }
}

void MainWindowForm::BuildBottomRow() {
    screenshot_ = bottomRow_->Screenshot();
    status_ = bottomRow_->Status();
    navigatorText_ = bottomRow_->NavigatorText();
    navigator_ = bottomRow_->Navigator();
}

// Tab runs down the grid's columns, then "B", "S" and the navigator; the
// read-only texts take focus only from the mouse.
void MainWindowForm::BuildKeyboard(std::function<int()> records, RecordNumberAsker& asker) {
    for (QLineEdit* text : {status_, navigatorText_}) {
        text->setFocusPolicy(Qt::ClickFocus);
    }
    navigator_->setFocusPolicy(Qt::StrongFocus);
    QWidget::setTabOrder(grid_->LastInTabOrder(), bars_);
    QWidget::setTabOrder(bars_, timeBox_);
    QWidget::setTabOrder(timeBox_, screenshot_);
    QWidget::setTabOrder(screenshot_, navigator_);
    navigatorKeys_ = new NavigatorKeys(&window_, navigator_, std::move(records), asker);
    for (QLineEdit* text : window_.findChildren<QLineEdit*>()) {
        navigatorKeys_->LeaveKeysToWindow(text);
    }
}

}  // namespace orvanta::ui
