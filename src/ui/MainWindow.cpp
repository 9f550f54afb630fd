// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/MainWindow.h"

#include <QApplication>
#include <QCheckBox>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMimeData>
#include <QPainter>
#include <QPointer>
#include <QProgressDialog>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QShortcut>
#include <QSignalBlocker>
#include <QStyle>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>
#include <QWindow>
#include <algorithm>
#include <climits>
#include <utility>

#include "app/FileReading.h"
#include "app/PathText.h"
#include "decode/ObcClock.h"
#include "export/ValueText.h"
#include "ui/AboutWindow.h"
#include "ui/BottomRow.h"
#include "ui/ChannelGrid.h"
#include "ui/DialogRecordNumberAsker.h"
#include "ui/GridNavigation.h"
#include "ui/NavigatorKeys.h"
#include "ui/RxTimeParts.h"
#include "ui/ScreenFit.h"
#include "ui/StatusLine.h"
#include "ui/Twips.h"
#include "ui/WindowColors.h"
#include "ui/WindowFonts.h"
#include "ui/chart/ChannelChart.h"
#include "ui/chart/ChartData.h"
#include "ui/chart/ChartWindow.h"

namespace orvanta::ui {

namespace {

constexpr int kClientWidth = 10275;   // twips
constexpr int kBottomRowTop = 10920;  // the form scrolls above it
constexpr int kStartChannel = 3;
// On a screen too small for the form the window may shrink this far.
constexpr QSize kSmallestFittedSize(320, 240);

QFont Font(double points, bool bold = false) {
    return WindowFonts::SansSerif(points, bold);
}

void Paint(QWidget* w, QPalette::ColorRole role, const QColor& color) {
    QPalette p = w->palette();
    p.setColor(role, color);
    w->setPalette(p);
}

QLabel* MakeLabel(QWidget* parent, const char* name, const QString& text, bool bold) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setTextFormat(Qt::PlainText);  // radio and logger bytes are shown as they came
    QFont font = Font(8.25, bold);
    if (bold) {
        font.setStretch(QFont::SemiCondensed);  // the bold texts fill their designed widths
    }
    label->setFont(font);
    return label;
}

}  // namespace

const QString MainWindow::Caption = QStringLiteral("ORVANTA Telemetry Decoder (TARROW)   ");

MainWindow::MainWindow(app::DecoderSession& session, app::LogFileChooser& chooser,
                       app::MessagePresenter& messages, Configuration config, QWidget* parent)
    : QMainWindow(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                              Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint),
      session_(session),
      messages_(messages),
      config_(std::move(config)),
      open_(session, chooser, messages, *this),
      export_(session, config_, messages, *this),
      chartSave_(session, dialogChartChooser_, messages, *this),
      recordAsker_(std::make_unique<DialogRecordNumberAsker>(this)),
      dpi_(QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->logicalDotsPerInch()
                                            : 96) {
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(Caption);
    auto* area = new QWidget(this);
    area->setObjectName(QStringLiteral("ClientArea"));
    auto* client = new QWidget(area);
    client_ = client;
    client->setObjectName(QStringLiteral("Client"));
    client->setFont(Font(8.25));
    client->setAutoFillBackground(true);
    Paint(client, QPalette::Window, WindowColors::Background());
    client->setFixedSize(Px(0, 0, kClientWidth, kBottomRowTop).size());
    // The form scrolls only on a screen too small for it; the bottom row
    // below it stays in view.
    scroller_ = new QScrollArea(area);
    scroller_->setObjectName(QStringLiteral("ClientScroller"));
    scroller_->setFrameShape(QFrame::NoFrame);
    Paint(scroller_->viewport(), QPalette::Window, WindowColors::Background());
    scroller_->setWidget(client);
    scroller_->setFocusPolicy(Qt::NoFocus);
    bottomRow_ = new BottomRow(dpi_, session_.Table().Capacity(), area);
    auto* column = new QVBoxLayout(area);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(scroller_, 1);
    column->addWidget(bottomRow_);
    setCentralWidget(area);
    // Whatever takes the focus, by Tab, arrows or a shortcut, is scrolled into view.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        if (now != nullptr && client_->isAncestorOf(now)) {
            scroller_->ensureWidgetVisible(now);
        }
    });

    grid_ = new ChannelGrid(dpi_, client);
    grid_->setGeometry(Px(120, 0, 10095, 6375));
    grid_->setTitle(QStringLiteral("Beacon"));
    grid_->SetFonts(Font(8.25, true), WindowColors::Grey(), Font(8.25));
    connect(grid_, &ChannelGrid::ChannelClicked, this, &MainWindow::SelectChannel);
    connect(grid_, &ChannelGrid::ChannelAdded, this, &MainWindow::AddChannel);
    BuildMenu();
    BuildInformationLine(client);
    BuildChartFrame(client);
    BuildBottomRow();
    BuildKeyboard();
    liveFollow_ = std::make_unique<LiveFollowPresenter>(
        session_, static_cast<LiveFollowView&>(*this),
        LiveFollowPresenter::Widgets{navigator_, status_, disconnectAction_},
        app::PathText::FromBytes(config_.Folders.Config.native()),
        app::PathText::FromBytes(config_.RecordFolder), this);

    grid_->LoadCaptions();
    session_.Table().Reset();
    dialogChartChooser_.SetParent(this);
    connect(&Live(), &app::LiveSession::RecordingFailed, this, [this](const QString& message) {
        messages_.Show(message, windowTitle(), app::MessagePresenter::Icon::Warning);
    });
    screenshot_->setVisible(config_.ScreenshotShown);
    QStringList notes;
    for (const std::string& note : config_.Notes) {
        notes << app::PathText::ReadableBytes(note);
    }
    startNotes_ = notes.join(QStringLiteral(" · "));
    status_->setText(startNotes_);
    setAcceptDrops(true);
    canvas_ = QPixmap(PictureSize());
    FitToScreen();
}

// The frame is known once the window is shown; until then the style's title
// bar stands for it.
QMargins MainWindow::FrameMargins() const {
    if (const QWindow* window = windowHandle(); window != nullptr && window->isVisible()) {
        const QMargins known = window->frameMargins();
        if (!known.isNull()) {
            return known;
        }
    }
    const int border = style()->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth);
    return {border, style()->pixelMetric(QStyle::PM_TitleBarHeight) + border, border, border};
}

// The designed client area: the form and the bottom row below it.
QSize MainWindow::PictureSize() const {
    return {client_->width(), client_->height() + bottomRow_->height()};
}

void MainWindow::FitToScreen() {
    FitToScreen(FrameMargins());
}

void MainWindow::FitToScreen(const QMargins& frame) {
    const QSize picture = PictureSize();
    const QSize designed(picture.width(),
                         picture.height() + menuBar()->heightForWidth(picture.width()));
    const QScreen* screen = this->screen();
    if (screen == nullptr) {
        setFixedSize(designed);
        return;
    }
    const int scrollBar = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, scroller_);
    const ScreenFit::Scrolled placed =
        ScreenFit::PlaceScrolling(designed, scrollBar, frame, screen->availableGeometry());
    if (placed.Inner.size() == designed) {
        setFixedSize(designed);
    } else {
        const QSize smallest(std::max(kSmallestFittedSize.width(), bottomRow_->Narrowest()),
                             kSmallestFittedSize.height());
        setMinimumSize(smallest.boundedTo(designed));
        setMaximumSize(placed.Largest);
    }
    setGeometry(placed.Inner);
}

// Once shown, the real frame and every later screen or work area count.
void MainWindow::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    if (fittedOnShow_ || windowHandle() == nullptr) {
        return;
    }
    fittedOnShow_ = true;
    QTimer::singleShot(0, this, [this] { FitToScreen(); });  // the frame is on by then
    connect(windowHandle(), &QWindow::screenChanged, this, [this](QScreen* screen) {
        FitToScreen();
        WatchAvailableArea(screen);
    });
    WatchAvailableArea(windowHandle()->screen());
}

// A window manager's frame may become known only after the window is shown
// (or change with a new theme): the window then fits again with it.
void MainWindow::moveEvent(QMoveEvent* event) {
    QMainWindow::moveEvent(event);
    if (!fittedOnShow_ || windowHandle() == nullptr) {
        return;
    }
    if (const QMargins known = windowHandle()->frameMargins(); known != knownFrame_) {
        knownFrame_ = known;
        FitToScreen();
    }
}

void MainWindow::WatchAvailableArea(QScreen* screen) {
    disconnect(areaWatch_);
    if (screen != nullptr) {
        areaWatch_ =
            connect(screen, &QScreen::availableGeometryChanged, this, [this] { FitToScreen(); });
    }
}

QRect MainWindow::Px(int left, int top, int width, int height) const {
    return {Twips::ToPixels(left, dpi_), Twips::ToPixels(top, dpi_), Twips::ToPixels(width, dpi_),
            Twips::ToPixels(height, dpi_)};
}

void MainWindow::BuildMenu() {
    QMenu* file = menuBar()->addMenu(QStringLiteral("&File"));
    file->setObjectName(QStringLiteral("MnuFile"));
    openAction_ = file->addAction(QStringLiteral("&Open Kissfile"), this, [this] { open_.Run(); });
    openAction_->setObjectName(QStringLiteral("MenuFileOpen"));
    openAction_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
    QAction* exit = file->addAction(QStringLiteral("E&xit"), this, [this] {
        open_.Stop();  // an open in progress reads no further file
        QCoreApplication::quit();
    });
    file->insertSeparator(exit);
    connectAction_ = new QAction(QStringLiteral("Connect to TNC…"), this);
    connectAction_->setObjectName(QStringLiteral("MenuFileConnect"));
    connect(connectAction_, &QAction::triggered, this, &MainWindow::ConnectToTnc);
    disconnectAction_ = new QAction(QStringLiteral("Disconnect"), this);
    disconnectAction_->setObjectName(QStringLiteral("MenuFileDisconnect"));
    disconnectAction_->setEnabled(false);
    connect(disconnectAction_, &QAction::triggered, this, &MainWindow::DisconnectTnc);
    file->insertActions(exit, {connectAction_, disconnectAction_});
    file->insertSeparator(exit);
    exit->setObjectName(QStringLiteral("MenuFileExit"));
    exit->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
    cancelAction_ = new QAction(QStringLiteral("Cancel"), this);
    cancelAction_->setObjectName(QStringLiteral("CancelReading"));
    cancelAction_->setShortcut(QKeySequence(Qt::Key_Escape));
    cancelAction_->setEnabled(false);
    connect(cancelAction_, &QAction::triggered, this, [this] { open_.Cancel(); });
    addAction(cancelAction_);
    // Alt+T is the chart's time axis; the menu answers Alt+L.
    QMenu* tlm = menuBar()->addMenu(QStringLiteral("T&LM File"));
    tlm->addAction(QStringLiteral("Write &CSV File"), this, [this] { export_.WriteCsvFile(); })
        ->setObjectName(QStringLiteral("WriteCSVFile"));
    tlm->addAction(QStringLiteral("Write T&LM File"), this, [this] { export_.WriteTlmFile(); })
        ->setObjectName(QStringLiteral("WriteTLMFile"));
    menuBar()
        ->addAction(QStringLiteral("&Info"), this, &MainWindow::ShowAbout)
        ->setObjectName(QStringLiteral("MnuInfo"));
    // F10 opens the first menu, as on most desktops.
    connect(new QShortcut(QKeySequence(Qt::Key_F10), this), &QShortcut::activated, this,
            [this, file] { menuBar()->setActiveAction(file->menuAction()); });
}

// Tab runs down the grid's columns, then "B", "S" and the navigator; the
// read-only texts take focus only from the mouse.
void MainWindow::BuildKeyboard() {
    for (QLineEdit* text : {status_, navigatorText_}) {
        text->setFocusPolicy(Qt::ClickFocus);
    }
    navigator_->setFocusPolicy(Qt::StrongFocus);
    setTabOrder(grid_->LastInTabOrder(), bars_);
    setTabOrder(bars_, timeBox_);
    setTabOrder(timeBox_, screenshot_);
    setTabOrder(screenshot_, navigator_);
    navigatorKeys_ = new NavigatorKeys(
        this, navigator_, [this] { return session_.Table().RecordCount(); }, *recordAsker_);
    for (QLineEdit* text : findChildren<QLineEdit*>()) {
        navigatorKeys_->LeaveKeysToWindow(text);
    }
}

void MainWindow::SetRecordNumberAsker(RecordNumberAsker& asker) {
    navigatorKeys_->SetAsker(asker);
}

void MainWindow::BuildInformationLine(QWidget* client) {
    address_ = MakeLabel(client, "Label6", QString(), true);
    address_->setGeometry(Px(1680, 6480, 1455, 255));
    MakeLabel(client, "Label3", QStringLiteral("OBC Time"), false)
        ->setGeometry(Px(3240, 6480, 1095, 255));
    obcTime_ = MakeLabel(client, "Label1", QString(), true);
    obcTime_->setGeometry(Px(4440, 6480, 2535, 255));
    MakeLabel(client, "Label4", QStringLiteral("RX Time"), false)
        ->setGeometry(Px(7200, 6480, 1095, 255));
    rxTime_ = MakeLabel(client, "Label5", QString(), true);
    rxTime_->setGeometry(Px(8400, 6480, 1815, 255));
    for (QLabel* label : {address_, obcTime_, rxTime_}) {
        label->setProperty("designedWidth", label->width());
    }
    // The address keeps the system's colours; the rest share the window's.
    address_->setAutoFillBackground(true);
    address_->setPalette(QApplication::palette());
}

void MainWindow::BuildChartFrame(QWidget* client) {
    chartFrame_ = new QGroupBox(client);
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
    connect(bars_, &QCheckBox::clicked, this, [this] { DrawChannelChart(currentChannel_); });
    connect(chart_, &ChannelChart::RowClicked, this,
            [this](int row) { navigator_->setValue(row + 1); });
    chart_->SetDescriber([this](int row) { return ChartTip(row + 1); });
    BuildChartSwitches();
}

// The time axis is switched from "T" beside "B" or from the chart's own
// menu; both stay in step.
void MainWindow::BuildChartSwitches() {
    timeBox_ = new QCheckBox(QStringLiteral("&T"), chartFrame_);
    timeBox_->setObjectName(QStringLiteral("Check2"));
    timeBox_->setFont(Font(8.25));
    timeBox_->setToolTip(QStringLiteral("Time axis"));
    chartBoxes_ = {bars_, timeBox_};
    PlaceChartBoxes();
    timeAction_ = new QAction(QStringLiteral("Time axis"), chart_);
    timeAction_->setObjectName(QStringLiteral("MenuChartTime"));
    timeAction_->setCheckable(true);
    chart_->Plot()->addAction(timeAction_);
    auto* save = new QAction(QStringLiteral("Save chart as…"), chart_);
    save->setObjectName(QStringLiteral("MenuChartSave"));
    connect(save, &QAction::triggered, this, [this] { chartSave_.Run(); });
    chart_->Plot()->addAction(save);
    auto* window = new QAction(ChartWindow::OpenText, chart_);
    window->setObjectName(QStringLiteral("MenuChartWindow"));
    connect(window, &QAction::triggered, this, &MainWindow::OpenChartWindow);
    chart_->Plot()->addAction(window);
    ChartWindow::OpenOnDoubleClick(*chartFrame_, [this] { OpenChartWindow(); });
    chart_->Plot()->setContextMenuPolicy(Qt::ActionsContextMenu);
    connect(timeBox_, &QCheckBox::toggled, this, &MainWindow::ShowTimeAxis);
    connect(timeAction_, &QAction::toggled, this, &MainWindow::ShowTimeAxis);
}

// The files opened last, the one read last and a live pass's recording.
QStringList MainWindow::Logs() const {
    QStringList logs = session_.Selection();
    logs << session_.CurrentInputFile() << liveFollow_->Session().RecordingPath();
    logs.removeAll(QString());
    return logs;
}

QByteArray MainWindow::ChartPicture(app::ChartPictureFormat format) {
    return (pictured_ != nullptr ? pictured_ : chart_)->Picture(format, chartFrame_->title());
}

void MainWindow::OpenChartWindow() {
    if (chartWindow_ == nullptr) {
        chartWindow_ = new ChartWindow(
            *chart_, [this] { return chartFrame_->title(); }, this);
        connect(chartWindow_, &ChartWindow::SaveAsked, this, [this] {
            pictured_ = &chartWindow_->Chart();
            chartSave_.Run();
            pictured_ = nullptr;
        });
    }
    chartWindow_->ShowInFront();
}

void MainWindow::ShowTimeAxis(bool on) {
    timeBox_->setChecked(on);
    timeAction_->setChecked(on);
    chart_->SetTimeAxis(on);
}

// In the chart's corner the boxes hid the last time labels; in the frame's
// title row they stand clear of the chart, right-aligned with it, each over
// the frame's line on a patch of the window's colour.
void MainWindow::PlaceChartBoxes() {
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

QString MainWindow::ChartTip(int n) const {
    const RecordTable& table = session_.Table();
    if (n < 1 || n > table.RecordCount()) {
        return {};
    }
    const BeaconRecord& record = table.Record(n);
    const ChartTipReading charted = TipReading(record, currentChannel_);
    ChartTipText tip{n,
                     LocaleTexts::FromWindows1252(RxTimeParts::ViewText(record.RxTimeText)),
                     locale_.DateTimeText(ObcClock::J2000DateTime(record.ObcSeconds)),
                     charted.Caption,
                     charted.Value,
                     charted.Unit,
                     {}};
    for (int other : overlaid_) {
        tip.Overlays.push_back(TipReading(record, other));
    }
    return tip.Text();
}

ChartTipReading MainWindow::TipReading(const BeaconRecord& record, int channel) const {
    const auto i = static_cast<std::size_t>(channel);
    return {grid_->Caption(i),
            QString::fromStdString(ValueText::Display(
                record.Values[i], ChannelCatalogue::At(i).Rule, locale_.DecimalSeparator())),
            grid_->UnitText(i)};
}

void MainWindow::BuildBottomRow() {
    screenshot_ = bottomRow_->Screenshot();
    status_ = bottomRow_->Status();
    navigatorText_ = bottomRow_->NavigatorText();
    navigator_ = bottomRow_->Navigator();
    connect(screenshot_, &QPushButton::clicked, this, [this] { export_.SaveScreenshot(); });
    connect(navigator_, &QScrollBar::valueChanged, this, &MainWindow::RefreshNavigator);
}

void MainWindow::SelectChannel(int channel) {
    const auto i = static_cast<std::size_t>(channel);
    if (!GridNavigation::Shown(i)) {
        return;  // a channel the operator cannot see is never charted
    }
    currentChannel_ = channel;
    overlaid_.clear();
    chartFrame_->setTitle(ChartSeries{grid_->Caption(i), grid_->UnitText(i), {}}.Legend());
    grid_->Highlight(i);
    ShowRecord();
    DrawChannelChart(channel);
}

void MainWindow::AddChannel(int channel) {
    const auto i = static_cast<std::size_t>(channel);
    const auto at = std::find(overlaid_.begin(), overlaid_.end(), channel);
    if (!GridNavigation::Shown(i) || channel == currentChannel_) {
        grid_->SetChecked(static_cast<std::size_t>(currentChannel_), true);
        return;
    }
    if (at != overlaid_.end()) {
        overlaid_.erase(at);
    } else if (static_cast<int>(overlaid_.size()) < ChartOverlayLines::Most) {
        overlaid_.push_back(channel);
    }
    grid_->SetChecked(i, std::find(overlaid_.begin(), overlaid_.end(), channel) != overlaid_.end());
    DrawChannelChart(currentChannel_);
}

ChartSeries MainWindow::SeriesOf(int channel) const {
    const RecordTable& table = session_.Table();
    const auto i = static_cast<std::size_t>(channel);
    ChartSeries series{grid_->Caption(i), grid_->UnitText(i), QVector<double>(table.RecordCount())};
    for (int r = 1; r <= table.RecordCount(); ++r) {
        series.Values[r - 1] = table.Record(r).Values[i];
    }
    return series;
}

void MainWindow::DrawChannelChart(int channel) {
    const RecordTable& table = session_.Table();
    const ChartSeries charted = SeriesOf(channel);
    QVector<QString> labels(table.RecordCount());
    QVector<double> times(table.RecordCount());
    std::size_t received = 0;
    for (int r = 1; r <= table.RecordCount(); ++r) {
        const BeaconRecord& record = table.Record(r);
        labels[r - 1] = LocaleTexts::FromWindows1252(RxTimeParts::ChartLabel(record.RxTimeText));
        const std::optional<double> reception = ChartTimeBase::Reception(record);
        times[r - 1] = reception ? *reception : ChartTimeBase::OnBoard(record);
        received += reception ? 1 : 0;
    }
    chart_->SetTimes(times,
                     ChartTimeBase::AxisTitle(received, static_cast<std::size_t>(times.size())));
    QVector<ChartSeries> overlays;
    for (int other : overlaid_) {
        overlays.push_back(SeriesOf(other));
    }
    chart_->SetOverlays({charted.Caption, charted.Unit, {}}, overlays);
    chart_->LimitLines().Show(limits_.For(static_cast<std::size_t>(channel)));
    chart_->Draw(bars_->isChecked(), charted.Values, labels);
}

void MainWindow::ShowRecord() {
    const RecordTable& table = session_.Table();
    const int n = navigator_->value();
    if (n < 1 || n > table.RecordCount()) {
        ShowNoRecord();
        return;
    }
    chart_->SetMarker(n - 1);
    const BeaconRecord& record = table.Record(n);
    const std::string separator = locale_.DecimalSeparator();
    for (std::size_t i = 0; i < ChannelCatalogue::Count; ++i) {
        const std::string text =
            ValueText::Display(record.Values[i], ChannelCatalogue::At(i).Rule, separator);
        grid_->SetValueText(i, QString::fromStdString(text));
        grid_->SetLimitState(i, limits_.StateOf(i, record.Values[i]));
    }
    SetInformation(obcTime_, locale_.DateTimeText(ObcClock::J2000DateTime(record.ObcSeconds)));
    SetInformation(rxTime_, LocaleTexts::FromWindows1252(RxTimeParts::ViewText(record.RxTimeText)));
    SetInformation(address_, LocaleTexts::FromWindows1252(record.AddressLabel));
}

// A label of the information line keeps its place and width but grows to
// the right when a text (a long locale date, say) would not fit.
void MainWindow::SetInformation(QLabel* label, const QString& text) {
    label->setText(text);
    const int designed = label->property("designedWidth").toInt();
    label->resize(std::max(designed, label->sizeHint().width()), label->height());
}

// After an open that decoded nothing the window shows nothing: no beacon of
// an earlier open is passed off as one of the files opened.
void MainWindow::ShowNoRecord() {
    chart_->SetMarker(-1);
    grid_->ClearValues();
    obcTime_->clear();
    rxTime_->clear();
    address_->clear();
}

void MainWindow::RefreshNavigator() {
    const int count = session_.Table().RecordCount();
    if (count == 0) {
        navigator_->setEnabled(false);
        navigatorText_->setText(QStringLiteral("#0 / 0"));
        ShowNoRecord();
        return;
    }
    navigator_->setEnabled(true);
    {
        const QSignalBlocker quiet(navigator_);
        navigator_->setRange(1, count);  // moves the position down to the bound
    }
    navigatorText_->setText(QStringLiteral("#%1 / %2").arg(navigator_->value()).arg(count));
    ShowRecord();
    liveFollow_->OnNavigatorShown(navigator_->value(), count);
}

void MainWindow::ResetForOpen() {
    Live().Stop();  // the files opened replace the live pass
    ClearForNewBeacons();
}

void MainWindow::ClearForNewBeacons() {
    grid_->LoadCaptions();
    grid_->ClearValues();
    chart_->ResetZoom();  // a zoom into the old beacons means nothing for the new
}

// What conf.ini and limits.ini had to say at start stays in front until the
// first open has ended: logs named on the command line are read before the
// operator could have read the notes.
void MainWindow::ShowStatus(const QString& text) {
    QStringList parts{startNotes_, text};
    parts.removeAll(QString());
    status_->setText(parts.join(QStringLiteral(" · ")));
}

void MainWindow::LetEventsRun() {
    QCoreApplication::processEvents();
}

// The progress window appears only when a file takes a moment; it does not
// block the window, so Exit and every other command stay at hand.
void MainWindow::WaitWhileReading(const app::FileReading& reading, const QString& path,
                                  int filesDone, int filesChosen) {
    constexpr int kShowAfterMs = 300;
    constexpr int kTickMs = 25;
    if (progress_ == nullptr) {
        progress_ = new QProgressDialog(this);
        progress_->setObjectName(QStringLiteral("ReadingProgress"));
        auto* label = new QLabel(progress_);
        label->setTextFormat(Qt::PlainText);  // a file name is never markup
        progress_->setLabel(label);
        progress_->setWindowTitle(windowTitle());
        progress_->setWindowModality(Qt::NonModal);
        progress_->setAutoReset(false);
        progress_->setAutoClose(false);
        progress_->setMinimumDuration(INT_MAX);  // shown by the loop below
        progress_->reset();
        connect(progress_, &QProgressDialog::canceled, this, [this] { open_.Cancel(); });
    }
    cancelAction_->setEnabled(true);
    QEventLoop loop;
    QTimer tick;
    QElapsedTimer started;
    started.start();
    const auto update = [&] {
        if (reading.Done()) {
            loop.quit();
            return;
        }
        const std::optional<std::uint64_t> size = reading.Size();
        const std::uint64_t bytes = reading.BytesRead();
        if (size && *size > 0) {
            progress_->setRange(0, 1000);
            progress_->setValue(
                static_cast<int>(std::min<std::uint64_t>(bytes, *size) * 1000 / *size));
        } else {
            progress_->setRange(0, 0);  // a pipe or device: no end known
        }
        progress_->setLabelText(QStringLiteral("%1\n%2 read, %3 of %4 files done")
                                    .arg(app::PathText::Readable(path),
                                         locale().formattedDataSize(static_cast<qint64>(bytes)))
                                    .arg(filesDone)
                                    .arg(filesChosen));
        if (!progress_->isVisible() && started.elapsed() >= kShowAfterMs) {
            progress_->show();
        }
    };
    connect(&tick, &QTimer::timeout, &loop, update);
    tick.start(kTickMs);
    update();
    if (!reading.Done()) {
        loop.exec();
    }
    cancelAction_->setEnabled(false);
}

void MainWindow::RefreshAfterFile() {
    SelectChannel(kStartChannel);
    grid_->SetChecked(kStartChannel, true);
    RefreshNavigator();
}

void MainWindow::SetOpenEnabled(bool enabled) {
    if (enabled) {
        startNotes_.clear();  // the open's summary has said them
    }
    openAction_->setEnabled(enabled);
    if (enabled && progress_ != nullptr) {
        progress_->hide();  // the open has ended
    }
}

void MainWindow::SetBusy(bool busy) {
    if (busy) {
        hourglass_.emplace();
    } else {
        hourglass_.reset();
    }
}

namespace {

QStringList LocalFiles(const QMimeData* data) {
    return data != nullptr ? app::PathText::LocalFiles(data->urls()) : QStringList();
}

// A line edit's selection, to be given back after the screenshot.
struct Selection {
    QPointer<QLineEdit> Edit;
    int Start = 0;
    int Length = 0;
};

std::vector<Selection> Deselect(QWidget* form) {
    std::vector<Selection> selections;
    for (QLineEdit* edit : form->findChildren<QLineEdit*>()) {
        if (edit->hasSelectedText()) {
            selections.push_back({edit, edit->selectionStart(), edit->selectionLength()});
            edit->deselect();
        }
    }
    return selections;
}

}  // namespace

void MainWindow::dragEnterEvent(QDragEnterEvent* event) {
    if (!open_.Running() && !LocalFiles(event->mimeData()).isEmpty()) {
        event->acceptProposedAction();
    }
}

void MainWindow::dropEvent(QDropEvent* event) {
    const QStringList files = LocalFiles(event->mimeData());
    if (files.isEmpty()) {
        return;
    }
    event->acceptProposedAction();
    open_.Open(files);
}

// The canvas always covers the client area.
void MainWindow::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    if (canvas_.size() != PictureSize()) {
        canvas_ = QPixmap(PictureSize());
    }
}

// The report is made from what the window shows, so it always matches the screen.
std::vector<TlmEntry> MainWindow::ScreenEntries() const {
    std::vector<TlmEntry> entries;
    for (std::size_t i = 0; i < ChannelCatalogue::Count; ++i) {
        entries.push_back({LocaleTexts::ToWindows1252(grid_->Caption(i)),
                           LocaleTexts::ToWindows1252(grid_->ValueText(i)),
                           LocaleTexts::ToWindows1252(grid_->UnitText(i))});
    }
    return entries;
}

// The picture shows neither "B" nor "S", nor a focus frame or selected
// text (hiding a focused "S" would hand the focus on to the status line and
// select its text); all come back whatever happens.
QImage MainWindow::GrabPicture() {
    const bool screenshotShown = !screenshot_->isHidden();
    QPointer<QWidget> focused = QApplication::focusWidget();
    if (focused != nullptr && centralWidget()->isAncestorOf(focused)) {
        focused->clearFocus();
    } else {
        focused = nullptr;
    }
    const std::vector<Selection> selections = Deselect(centralWidget());
    bars_->hide();
    screenshot_->hide();
    QCoreApplication::processEvents();
    QPainter painter(&canvas_);
    painter.drawPixmap(0, 0, client_->grab());
    painter.drawPixmap(0, client_->height(), bottomRow_->DesignedPicture());
    painter.end();
    bars_->show();
    screenshot_->setVisible(screenshotShown);
    for (const Selection& s : selections) {
        if (s.Edit != nullptr) {
            s.Edit->setSelection(s.Start, s.Length);
        }
    }
    if (focused != nullptr && focused->isVisible()) {
        focused->setFocus(Qt::OtherFocusReason);
    }
    return canvas_.toImage();
}

void MainWindow::SetLimits(const LimitTable& limits) {
    limits_ = limits;
    if (session_.Table().RecordCount() > 0) {
        ShowRecord();
        DrawChannelChart(currentChannel_);
    }
}

void MainWindow::ShowAbout() {
    if (auto* open = findChild<AboutWindow*>()) {
        open->raise();
        open->activateWindow();
        return;
    }
    auto* about = new AboutWindow(dpi_, this);
    about->show();
    about->move(geometry().center() - about->rect().center());
}

// Connected: the pass starts from an empty table and grid.
void MainWindow::ShowNewPass() {
    ClearForNewBeacons();
    RefreshAfterFile();
}

void MainWindow::ShiftChartRows(int rows) {
    chart_->ShiftRows(rows);
}

QString MainWindow::TakeStartNotes() {
    return std::exchange(startNotes_, QString());
}

}  // namespace orvanta::ui
