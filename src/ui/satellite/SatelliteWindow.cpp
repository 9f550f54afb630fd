// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/satellite/SatelliteWindow.h"

#include <QAction>
#include <QApplication>
#include <QBuffer>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QElapsedTimer>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMimeData>
#include <QProgressDialog>
#include <QResizeEvent>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStyle>
#include <QThread>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>
#include <QWindow>
#include <algorithm>
#include <atomic>
#include <cmath>
#include <filesystem>
#include <limits>

#include "app/AtomicFile.h"
#include "app/ChartPictureName.h"
#include "app/ExportCommand.h"
#include "app/ExportDestination.h"
#include "app/FileReading.h"
#include "app/ImageConverter.h"
#include "app/PathText.h"
#include "app/SatelliteReport.h"
#include "app/TncChoiceStore.h"
#include "decode/Ax25Address.h"
#include "export/FieldText.h"
#include "export/OutputNames.h"
#include "kiss/ReadingReport.h"
#include "model/FileError.h"
#include "model/LogGuard.h"
#include "model/ReadingOrder.h"
#include "settings/ConfigurationReader.h"
#include "ui/DialogChartFileChooser.h"
#include "ui/DialogExportFileChooser.h"
#include "ui/DialogRecordNumberAsker.h"
#include "ui/DialogTncChooser.h"
#include "ui/LocaleTexts.h"
#include "ui/NavigatorKeys.h"
#include "ui/RxTimeParts.h"
#include "ui/ScreenFit.h"
#include "ui/chart/ChannelChart.h"
#include "ui/chart/ChartData.h"
#include "ui/chart/ChartWindow.h"
#include "ui/satellite/SatelliteGrid.h"

namespace orvanta::ui {

namespace {

namespace Layout = app::SatelliteLayout;

// The size the window opens at where the screen's free area holds it.
constexpr QSize kOpeningSize(1600, 1000);
constexpr int kMargin = 6;
// The chart keeps at least this much, and at least this share of the side
// it shares with the grid, however many fields the grid would show.
constexpr int kChartMinimum = 240;
constexpr double kChartShare = 0.4;

int ChartMinimum(int total) {
    return std::max(kChartMinimum, static_cast<int>(total * kChartShare));
}
constexpr int kNavigatorWidth = 240;
// The filter's and the beacon details' widths, and the least they keep in
// a narrow window.
constexpr int kFilterWidth = 180;
constexpr int kFilterLeast = 60;
constexpr int kDetailsPadding = 16;
constexpr int kStatusLeast = 60;
constexpr std::size_t kMostOverlays = 3;  // four fields in all

QString FieldCaption(const definition::FieldChannel& channel) {
    return QString::fromStdString(channel.caption.empty() ? channel.name : channel.caption);
}

}  // namespace

SatelliteWindow::SatelliteWindow(app::SatelliteSession& session, app::LogFileChooser& chooser,
                                 app::MessagePresenter& messages, QWidget* parent)
    : QMainWindow(parent),
      session_(session),
      chooser_(chooser),
      messages_(messages),
      dialogAsker_(std::make_unique<DialogRecordNumberAsker>(this)),
      limits_(session.Satellite().channels.size()),
      liveBeacons_(session) {
    setAcceptDrops(true);
    MakeLive(QString());
    BuildMenu();
    BuildClient();
    navigatorKeys_ = new NavigatorKeys(
        this, navigator_, [this] { return static_cast<int>(session_.Table().Size()); },
        *dialogAsker_);
    navigatorKeys_->LeaveKeysToWindow(status_);
    navigatorKeys_->LeaveKeysToWindow(navigatorText_);
    navigatorKeys_->LeaveKeysToWindow(details_);
    UpdateTitle();
    RefreshNavigator();
    ChooseFirstChartedField();
    // The definition's lines that name no field are said once, here.
    QString start =
        QString::fromStdString(session_.Name()) + QStringLiteral(": ") +
        QString::fromStdString(CountText(session_.Satellite().channels.size(), "field", "fields")) +
        QStringLiteral("; File → Open reads its logs");
    for (const std::string& note : session_.Satellite().notes) {
        start += QStringLiteral("; ") + QString::fromStdString(note);
    }
    ShowStatus(start);
}

SatelliteWindow::~SatelliteWindow() = default;

void SatelliteWindow::SetLimits(const LimitTable& limits, const QString& problem) {
    limits_ = limits;
    if (!problem.isEmpty()) {
        ShowStatus(problem);
    }
    RefreshNavigator();
    DrawChart();
}

void SatelliteWindow::SetRecordNumberAsker(RecordNumberAsker& asker) {
    navigatorKeys_->SetAsker(asker);
}

void SatelliteWindow::BuildMenu() {
    QMenu* file = menuBar()->addMenu(QStringLiteral("&File"));
    file->addAction(QStringLiteral("&Open…"), QKeySequence::Open, this,
                    &SatelliteWindow::OpenChosen);
    file->addAction(QStringLiteral("&Connect to TNC…"), this, &SatelliteWindow::ConnectToTnc);
    disconnectAction_ =
        file->addAction(QStringLiteral("&Disconnect"), this, &SatelliteWindow::DisconnectTnc);
    disconnectAction_->setEnabled(false);
    screenshotAction_ = file->addAction(QStringLiteral("Save &Screenshot"), QKeySequence(Qt::Key_S),
                                        this, &SatelliteWindow::SaveScreenshot);
    file->addSeparator();
    file->addAction(QStringLiteral("E&xit"), QKeySequence::Quit, this, &QWidget::close);
    QMenu* tlm = menuBar()->addMenu(QStringLiteral("T&LM File"));
    tlm->addAction(QStringLiteral("Write &TLM File"), this, &SatelliteWindow::WriteTlmFile);
    tlm->addAction(QStringLiteral("Write &CSV File"), this, &SatelliteWindow::WriteCsvFile);
    helpMenu_ = menuBar()->addMenu(QStringLiteral("&Help"));
    helpMenu_->addAction(QStringLiteral("&About Qt"), qApp, &QApplication::aboutQt);
}

QMenu* SatelliteWindow::AddMenu(const QString& title) {
    auto* menu = new QMenu(title, this);
    menuBar()->insertMenu(helpMenu_->menuAction(), menu);
    return menu;
}

void SatelliteWindow::BuildClient() {
    client_ = new QWidget(this);
    setCentralWidget(client_);
    scroller_ = new QScrollArea(client_);
    scroller_->setObjectName(QStringLiteral("GridScroller"));
    grid_ = new SatelliteGrid(session_.Satellite());
    scroller_->setWidget(grid_);
    scroller_->setWidgetResizable(false);
    connect(grid_, &SatelliteGrid::FieldClicked, this,
            [this](int field, bool add) { add ? AddField(field) : SelectField(field); });

    chartFrame_ = new QWidget(client_);
    auto* chartLayout = new QVBoxLayout(chartFrame_);
    chartLayout->setContentsMargins(0, 0, 0, 0);
    BuildChartRow(chartFrame_);
    chart_ = new ChannelChart(chartFrame_);
    chart_->installEventFilter(this);
    // Never of no size, even before the first layout: the plot would paint
    // into nothing.
    chart_->setMinimumSize(kChartMinimum, kChartMinimum / 2);
    chartLayout->addWidget(chart_, 1);
    chart_->SetDescriber([this](int row) { return ChartTip(row); });
    auto* save = new QAction(QStringLiteral("Save chart as…"), chart_);
    save->setObjectName(QStringLiteral("MenuChartSave"));
    connect(save, &QAction::triggered, this, &SatelliteWindow::SaveChart);
    chart_->Plot()->addAction(save);
    auto* window = new QAction(ChartWindow::OpenText, chart_);
    window->setObjectName(QStringLiteral("MenuChartWindow"));
    connect(window, &QAction::triggered, this, &SatelliteWindow::OpenChartWindow);
    chart_->Plot()->addAction(window);
    ChartWindow::OpenOnDoubleClick(*chartTitle_, [this] { OpenChartWindow(); });
    chart_->Plot()->setContextMenuPolicy(Qt::ActionsContextMenu);
    connect(chart_, &ChannelChart::RowClicked, this,
            [this](int row) { navigator_->setValue(row + 1); });
    bottom_ = BuildBottomRow();
}

// Above the chart: what it shows, then "B" (bars or line) and "T" (time axis).
void SatelliteWindow::BuildChartRow(QWidget* frame) {
    auto* row = new QWidget(frame);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    chartTitle_ = new QLabel(row);
    chartTitle_->setObjectName(QStringLiteral("ChartTitle"));
    layout->addWidget(chartTitle_, 1);
    bars_ = new QCheckBox(QStringLiteral("&B"), row);
    bars_->setChecked(true);
    bars_->setToolTip(QStringLiteral("Bars or line"));
    connect(bars_, &QCheckBox::toggled, this, [this] { DrawChart(); });
    layout->addWidget(bars_);
    timeBox_ = new QCheckBox(QStringLiteral("&T"), row);
    timeBox_->setToolTip(QStringLiteral("Time axis"));
    connect(timeBox_, &QCheckBox::toggled, this, &SatelliteWindow::ShowTimeAxis);
    layout->addWidget(timeBox_);
    static_cast<QVBoxLayout*>(frame->layout())->addWidget(row);
}

// The fields' filter and "Hide absent" first, the status line, then what
// tells the beacon shown apart (its reception time and source, its record
// number) beside the navigator. The filter and the details give up width
// before the navigator does.
QWidget* SatelliteWindow::BuildBottomRow() {
    auto* row = new QWidget(client_);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    filter_ = new QLineEdit(row);
    filter_->setObjectName(QStringLiteral("FieldFilter"));
    filter_->setPlaceholderText(QStringLiteral("Filter fields (Ctrl+F)"));
    filter_->setClearButtonEnabled(true);
    filter_->setToolTip(QStringLiteral("Shows only the fields whose name or caption holds this"));
    filter_->setMinimumWidth(kFilterLeast);
    filter_->setMaximumWidth(kFilterWidth);
    connect(filter_, &QLineEdit::textChanged, this, &SatelliteWindow::FilterFields);
    auto* find = new QAction(this);
    find->setShortcut(QKeySequence::Find);
    connect(find, &QAction::triggered, this, [this] {
        filter_->setFocus(Qt::ShortcutFocusReason);
        filter_->selectAll();
    });
    addAction(find);
    layout->addWidget(filter_, 4);
    hideAbsent_ = new QCheckBox(QStringLiteral("Hi&de absent"), row);
    hideAbsent_->setObjectName(QStringLiteral("HideAbsent"));
    hideAbsent_->setToolTip(QStringLiteral("Hides the fields the beacon shown lacks"));
    connect(hideAbsent_, &QCheckBox::toggled, grid_, &SatelliteGrid::SetHideAbsent);
    layout->addWidget(hideAbsent_);
    status_ = new QLineEdit(row);
    status_->setObjectName(QStringLiteral("Status"));
    status_->setReadOnly(true);
    // The status line takes what the filter and the details leave, once
    // they have their widths, down to its least.
    status_->setSizePolicy(QSizePolicy::Ignored, status_->sizePolicy().verticalPolicy());
    status_->setMinimumWidth(kStatusLeast);
    layout->addWidget(status_, 1);
    details_ = new QLineEdit(row);
    details_->setObjectName(QStringLiteral("BeaconDetails"));
    details_->setReadOnly(true);
    details_->setMinimumWidth(kFilterLeast);
    details_->setMaximumWidth(
        details_->fontMetrics().horizontalAdvance(QStringLiteral("RX 0000-00-00 00:00:00  from "
                                                                 "WWWWWW-15")) +
        kDetailsPadding);
    layout->addWidget(details_, 8);
    navigatorText_ = new QLineEdit(row);
    navigatorText_->setObjectName(QStringLiteral("NavigatorText"));
    navigatorText_->setReadOnly(true);
    navigatorText_->setAlignment(Qt::AlignCenter);
    navigatorText_->setFixedWidth(110);
    layout->addWidget(navigatorText_);
    navigator_ = new QScrollBar(Qt::Horizontal, row);
    navigator_->setObjectName(QStringLiteral("Navigator"));
    navigator_->setFixedWidth(kNavigatorWidth);
    navigator_->setRange(1, 1);
    navigator_->setSingleStep(1);
    navigator_->setPageStep(1);
    navigator_->setFocusPolicy(Qt::StrongFocus);
    connect(navigator_, &QScrollBar::valueChanged, this, &SatelliteWindow::RefreshNavigator);
    layout->addWidget(navigator_);
    return row;
}

// The grid's share follows what the filter lets through.
void SatelliteWindow::FilterFields(const QString& typed) {
    grid_->SetFilter(typed);
    PlaceParts();
}

// The bottom row across the foot; above it the grid and the chart share
// the rest, side by side when the window is wider than tall.
void SatelliteWindow::PlaceParts() {
    const QRect all = client_->rect().marginsRemoved({kMargin, kMargin, kMargin, kMargin});
    const int bottomHeight = bottom_->sizeHint().height();
    bottom_->setGeometry(all.left(), all.bottom() - bottomHeight + 1, all.width(), bottomHeight);
    const QRect area(all.left(), all.top(), all.width(), all.height() - bottomHeight - kMargin);
    if (area.width() <= 0 || area.height() <= 0) {
        return;  // not laid out yet: a chart of no size would paint into nothing
    }
    const Layout::CellSize cell = grid_->Cell();
    const int frame = 2 * scroller_->frameWidth();
    const int bar = style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    // Sized by the fields the filter lets through, absent ones included, so
    // that the grid and the chart keep their places from beacon to beacon.
    const std::vector<Layout::Group> groups = grid_->MatchedGroups();
    if (Layout::SideFor(area.width(), area.height()) == Layout::ChartSide::Beside) {
        const Layout::GridShape tall =
            Layout::FitHeightGroups(groups, area.height() - frame - bar, cell);
        const Layout::Share share =
            Layout::Split(area.width(), Layout::WidthOf(tall, cell) + frame + bar,
                          cell.width + frame + bar, ChartMinimum(area.width()));
        const Layout::GridShape shape =
            Layout::ReflowGroups(groups, share.grid - frame - bar, cell);
        grid_->Arrange(shape.columns);
        // Room left over beside the last column goes to the chart.
        const int gridWidth = std::min(share.grid, Layout::WidthOf(shape, cell) + frame + bar);
        scroller_->setGeometry(area.left(), area.top(), gridWidth, area.height());
        chartFrame_->setGeometry(area.left() + gridWidth + kMargin, area.top(),
                                 std::max(0, area.width() - gridWidth - kMargin), area.height());
    } else {
        const Layout::GridShape wide =
            Layout::ReflowGroups(groups, area.width() - frame - bar, cell);
        grid_->Arrange(wide.columns);
        const Layout::Share share =
            Layout::Split(area.height(), Layout::HeightOf(wide, cell) + frame,
                          cell.height * 3 + frame, ChartMinimum(area.height()));
        scroller_->setGeometry(area.left(), area.top(), area.width(), share.grid);
        chartFrame_->setGeometry(area.left(), area.top() + share.grid + kMargin, area.width(),
                                 std::max(0, share.chart - kMargin));
    }
    grid_->ShowInView();  // a larger view shows more boxes
}

bool SatelliteWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == chart_ && event->type() == QEvent::Resize && chartStale_) {
        QTimer::singleShot(0, this, [this] { DrawChart(); });
    }
    return QMainWindow::eventFilter(watched, event);
}

void SatelliteWindow::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    PlaceParts();
}

// Opens at a size that fits the screen's free area with the frame; the
// operator may then resize or maximise it at will.
void SatelliteWindow::FitToScreen() {
    const QScreen* screen = this->screen();
    if (screen == nullptr) {
        return;
    }
    QMargins frame;
    if (const QWindow* window = windowHandle(); window != nullptr) {
        frame = window->frameMargins();
    }
    if (frame.isNull()) {
        const int border = style()->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth);
        frame = {border, style()->pixelMetric(QStyle::PM_TitleBarHeight) + border, border, border};
    }
    const QRect placed = ScreenFit::Place(kOpeningSize, frame, screen->availableGeometry());
    resize(placed.size());
    move(placed.topLeft() - QPoint(frame.left(), frame.top()));
}

void SatelliteWindow::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    if (!fittedOnShow_) {
        fittedOnShow_ = true;
        FitToScreen();
    }
}

void SatelliteWindow::ShowStatus(const QString& text) {
    status_->setText(text);
    status_->setCursorPosition(0);
    status_->setToolTip(text);
}

QString SatelliteWindow::StatusText() const {
    return status_->text();
}

void SatelliteWindow::UpdateTitle() {
    QString title = QString::fromStdString(session_.Name());
    if (!logs_.isEmpty()) {
        title +=
            QStringLiteral(" — ") + app::PathText::Readable(app::PathText::FileName(logs_.back()));
        if (logs_.size() > 1) {
            title += QStringLiteral(" (+%1)").arg(logs_.size() - 1);
        }
    }
    setWindowTitle(title);
}

void SatelliteWindow::OpenChosen() {
    const std::optional<QStringList> chosen = chooser_.Choose();
    if (chosen && !chosen->isEmpty()) {
        Open(*chosen);
    }
}

void SatelliteWindow::MakeLive(const QString& recordFolder) {
    live_ = std::make_unique<app::LiveSession>(liveBeacons_, recordFolder);
    connect(live_.get(), &app::LiveSession::BeaconsArrived, this, &SatelliteWindow::OnLiveBeacons);
    connect(live_.get(), &app::LiveSession::StatusChanged, this, &SatelliteWindow::ShowLiveStatus);
    connect(live_.get(), &app::LiveSession::Began, this, &SatelliteWindow::OnLiveBegan);
    connect(live_.get(), &app::LiveSession::RecordingFailed, this, [this](const QString& message) {
        messages_.Show(message, windowTitle(), app::MessagePresenter::Icon::Warning);
    });
}

void SatelliteWindow::SetLiveSettings(const QString& recordFolder, const QString& configFolder) {
    configFolder_ = configFolder;
    if (!live_->Active()) {
        MakeLive(recordFolder);
    }
}

void SatelliteWindow::ConnectToTnc() {
    if (tncChooser_ == nullptr) {
        auto dialog = std::make_unique<DialogTncChooser>();
        dialog->SetParent(this);
        tncChooser_ = dialog.get();
        dialogTncChooser_ = std::move(dialog);
    }
    const app::TncChoiceStore choices(configFolder_);
    if (const auto chosen = tncChooser_->Choose(choices.Load())) {
        choices.Save(*chosen);
        ConnectTo(*chosen);
    }
}

// Like an open, a live pass replaces what is shown, but only once the TNC
// answers (OnLiveBegan); until then the status line tells how it goes.
void SatelliteWindow::ConnectTo(const app::TncAddress& address) {
    if (reading_) {
        return;
    }
    live_->Start(address);
    disconnectAction_->setEnabled(true);
    ShowLiveStatus();
}

// Connected: the pass starts from an empty table.
void SatelliteWindow::OnLiveBegan() {
    logs_ = QStringList{live_->RecordingPath()};
    grid_->ClearValues();
    chart_->ResetZoom();
    UpdateTitle();
    RefreshNavigator();
    DrawChart();
}

void SatelliteWindow::DisconnectTnc() {
    live_->Stop();
    disconnectAction_->setEnabled(false);
}

namespace {

QStringList LocalFiles(const QMimeData* data) {
    return data != nullptr ? app::PathText::LocalFiles(data->urls()) : QStringList();
}

}  // namespace

void SatelliteWindow::dragEnterEvent(QDragEnterEvent* event) {
    if (client_->isEnabled() && !LocalFiles(event->mimeData()).isEmpty()) {
        event->acceptProposedAction();
    }
}

void SatelliteWindow::dropEvent(QDropEvent* event) {
    const QStringList files = LocalFiles(event->mimeData());
    if (files.isEmpty() || !client_->isEnabled()) {
        return;
    }
    event->acceptProposedAction();
    Open(files);
}

void SatelliteWindow::closeEvent(QCloseEvent* event) {
    live_->Stop();
    QMainWindow::closeEvent(event);
}

// While the navigator is on the newest beacon it follows each new one.
void SatelliteWindow::OnLiveBeacons(int added, int scrolledOut) {
    const int count = static_cast<int>(session_.Table().Size());
    const bool follow = navigator_->value() >= count - added;
    chart_->ShiftRows(scrolledOut);
    {
        const QSignalBlocker quiet(navigator_);
        navigator_->setRange(1, std::max(1, count));
        navigator_->setValue(follow ? count : std::max(1, navigator_->value() - scrolledOut));
    }
    if (currentField_ < 0) {
        ChooseFirstChartedField();
    } else {
        DrawChart();
    }
    RefreshNavigator();
    ShowLiveStatus();
}

void SatelliteWindow::ShowLiveStatus() {
    ShowStatus(QString::fromStdString(session_.Name()) + QStringLiteral(": ") +
               live_->Status().Text());
}

// On a thread of its own, so an endless pipe or a huge log never freezes the
// window: after a moment a progress dialog shows how far it is, and its
// Cancel ends the reading, keeping what was read. The failure's text when
// the file could not be read.
std::optional<QString> SatelliteWindow::ReadOne(const std::string& path, int done, int count) {
    constexpr int kShowAfterMs = 300;
    // A costly definition looks at the cancel within its frames too.
    std::atomic<bool> cancel{false};
    session_.StopFramesWhen([&cancel] { return cancel.load(); });
    app::FileReading reading(session_.Reader(), session_.Sink(), path, &session_.Rule());
    QProgressDialog progress(this);
    progress.setWindowTitle(windowTitle());
    progress.setMinimumDuration(kShowAfterMs);
    progress.setRange(0, 0);
    progress.setLabelText(QStringLiteral("%1\n%2 of %3 files done")
                              .arg(app::PathText::ReadableBytes(path))
                              .arg(done)
                              .arg(count));
    QElapsedTimer started;
    started.start();
    while (!reading.Done()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        if (progress.wasCanceled()) {
            cancel = true;
            reading.Cancel();
            cancelled_ = true;
        }
        if (started.elapsed() > kShowAfterMs && !progress.isVisible()) {
            progress.show();
        }
        QThread::msleep(reading.Done() ? 0 : 5);
    }
    reading.Wait();
    session_.StopFramesWhen({});
    if (reading.Error()) {
        return app::PathText::ReadableBytes(path) + QStringLiteral(": ") +
               QString::fromStdString(*reading.Error());
    }
    session_.Took(reading, path);
    return std::nullopt;
}

// While files are read the table is the reading's: the menus are off, and
// what would read the table (a second open, the navigator's keys, the
// exports, a connection) waits until the reading has ended.
void SatelliteWindow::Open(const QStringList& paths) {
    if (reading_) {
        return;
    }
    live_->Stop();  // the files opened replace the live pass
    disconnectAction_->setEnabled(false);
    std::vector<std::string> sorted = ReadingOrder::Sort(app::PathText::ToBytes(paths));
    session_.StartOpen();
    logs_.clear();
    QStringList notRead;
    cancelled_ = false;
    reading_ = true;
    client_->setEnabled(false);
    menuBar()->setEnabled(false);
    for (std::size_t i = 0; i < sorted.size() && !cancelled_; ++i) {
        logs_ << app::PathText::FromBytes(sorted[i]);
        if (const std::optional<QString> failure =
                ReadOne(sorted[i], static_cast<int>(i), static_cast<int>(sorted.size()))) {
            notRead << *failure;
            messages_.Show(*failure, windowTitle(), app::MessagePresenter::Icon::Warning);
        }
    }
    reading_ = false;
    client_->setEnabled(true);
    menuBar()->setEnabled(true);
    grid_->ClearValues();
    chart_->ResetZoom();
    {
        const QSignalBlocker quiet(navigator_);
        navigator_->setValue(1);
    }
    UpdateTitle();
    RefreshNavigator();
    if (currentField_ < 0 ||
        !session_.Table().HasNumbers(static_cast<std::size_t>(currentField_))) {
        ChooseFirstChartedField();
    } else {
        DrawChart();
    }
    QString text = QString::fromStdString(session_.Name()) + QStringLiteral(": ") +
                   QString::fromStdString(session_.Summary().Text());
    if (!session_.FirstReasons().empty()) {
        text += QStringLiteral(" (");
        for (std::size_t i = 0; i < session_.FirstReasons().size(); ++i) {
            text += (i == 0 ? QString() : QStringLiteral("; ")) +
                    QString::fromStdString(session_.FirstReasons()[i]);
        }
        text += QStringLiteral(")");
    }
    if (session_.Table().LeftOut() != 0) {
        text += QStringLiteral("; %1 more left out beyond the window's records")
                    .arg(session_.Table().LeftOut());
    }
    if (!notRead.isEmpty()) {
        text += QStringLiteral("; not read: ") + notRead.join(QStringLiteral("; "));
    }
    if (cancelled_) {
        text += QStringLiteral("; cancelled in ") +
                app::PathText::Readable(app::PathText::FileName(logs_.back()));
    }
    ShowStatus(text);
}

// A report has no heading of its own: it is known by its lines of this
// satellite's fields; the CSV file by its header line of their names.
void SatelliteWindow::WriteTlmFile() {
    if (reading_) {
        return;
    }
    std::vector<std::string> names;
    for (const auto& channel : session_.Satellite().channels) {
        names.push_back(channel.name);
    }
    const std::string report = Record() > 0 ? app::SatelliteReport::TlmText(
                                                  session_, static_cast<std::size_t>(Record() - 1))
                                            : std::string();
    WriteBesideLog(&OutputNames::ReportPath, app::ExportKind::Report,
                   app::OwnExport::FieldLines(std::move(names)), report);
}

void SatelliteWindow::WriteCsvFile() {
    if (reading_) {
        return;
    }
    const std::string csv = app::SatelliteReport::CsvText(session_);
    WriteBesideLog(&OutputNames::CsvPath, app::ExportKind::Csv,
                   app::OwnExport::BeginningWith(app::OwnExport::Heading(csv, 1)), csv);
}

// By identity: a link or another spelling of a log is that log.
void SatelliteWindow::GuardLogs(const std::string& output) const {
    if (LogGuard(app::PathText::ToBytes(logs_)).Guards(output)) {
        throw FileError(output, app::ExportCommand::ALogShown);
    }
}

// Said in the status line and in a message, once.
void SatelliteWindow::ReportFailure(const FileError& failure) {
    const QString text = app::PathText::FailureText(failure);
    ShowStatus(text);
    messages_.Show(text, windowTitle(), app::MessagePresenter::Icon::Warning);
}

// An empty file would replace a good earlier export, so nothing is written
// without beacons.
void SatelliteWindow::WriteBesideLog(std::string (*name)(std::string_view), app::ExportKind kind,
                                     const app::OwnExport::Recogniser& isOwn,
                                     const std::string& content) {
    if (logs_.isEmpty() || session_.Table().Empty()) {
        ShowStatus(QStringLiteral("nothing to write: no beacon is loaded"));
        return;
    }
    if (exportChooser_ == nullptr) {
        auto dialog = std::make_unique<DialogExportFileChooser>();
        dialog->SetParent(this);
        dialogExportChooser_ = std::move(dialog);
        exportChooser_ = dialogExportChooser_.get();
    }
    try {
        const std::optional<std::string> path =
            app::ExportDestination(logs_, *exportChooser_)
                .Choose(name(app::PathText::ToBytes(logs_.back())), kind, isOwn);
        if (!path) {
            ShowStatus(app::ExportDestination::Cancelled);
            return;
        }
        app::AtomicFile::Write(*path, QByteArray::fromStdString(content));
        ShowStatus(app::PathText::ReadableBytes(*path) + QStringLiteral(" has been written"));
    } catch (const FileError& failure) {
        ReportFailure(failure);
    }
}

void SatelliteWindow::SetScreenshot(const std::string& imageFolder, bool shown,
                                    std::filesystem::path picturesFolder) {
    imageFolder_ = imageFolder;
    picturesFolder_ = std::move(picturesFolder);
    screenshotAction_->setVisible(shown);
    screenshotAction_->setEnabled(shown);
}

void SatelliteWindow::SaveScreenshot() {
    if (logs_.isEmpty()) {
        ShowStatus(QStringLiteral("no input file"));
        return;
    }
    try {
        const std::string path =
            OutputNames::PicturePath(imageFolder_, app::PathText::ToBytes(logs_.back()));
        const std::string png =
            app::PathText::ToBytes(app::ImageConverter::PngPath(app::PathText::FromBytes(path)));
        GuardLogs(path);
        GuardLogs(png);
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        if (!client_->grab().toImage().save(&buffer, "BMP")) {
            throw FileError(path, "the picture could not be encoded as BMP");
        }
        ConfigurationReader::MakePicturesFolder(picturesFolder_, path);
        app::AtomicFile::Write(path, bytes);
        ShowStatus(app::PathText::ReadableBytes(path) + QStringLiteral(" saved"));
        if (app::ImageConverter::Start(app::PathText::FromBytes(path))) {
            ShowStatus(app::PathText::ReadableBytes(png) + QStringLiteral(" converted and saved"));
        }
    } catch (const FileError& failure) {
        ReportFailure(failure);
    }
}

int SatelliteWindow::Record() const {
    return session_.Table().Empty() ? 0 : navigator_->value();
}

void SatelliteWindow::RefreshNavigator() {
    if (reading_) {
        return;
    }
    const int count = static_cast<int>(session_.Table().Size());
    if (count == 0) {
        navigator_->setEnabled(false);
        navigatorText_->setText(QStringLiteral("#0 / 0"));
        grid_->ClearValues();
        ShowDetails(-1);
        if (!chartStale_) {
            chart_->SetMarker(-1);
        }
        return;
    }
    navigator_->setEnabled(true);
    {
        const QSignalBlocker quiet(navigator_);
        navigator_->setRange(1, count);
    }
    navigatorText_->setText(QStringLiteral("#%1 / %2").arg(navigator_->value()).arg(count));
    ShowRecord();
}

QString SatelliteWindow::ValueText(int row, int field) const {
    const auto& channel = session_.Satellite().channels[static_cast<std::size_t>(field)];
    std::string text;
    FieldText::AppendShown(
        text,
        session_.Table().Value(static_cast<std::size_t>(row), static_cast<std::size_t>(field)),
        channel.decimals);
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// Fields the beacon does not reach stay empty, or are hidden.
void SatelliteWindow::ShowRecord() {
    const int row = navigator_->value() - 1;
    const app::SatelliteTable& table = session_.Table();
    std::vector<bool> present(static_cast<std::size_t>(grid_->FieldCount()));
    for (int field = 0; field < grid_->FieldCount(); ++field) {
        const auto at = static_cast<std::size_t>(field);
        const definition::FieldValue value = table.Value(static_cast<std::size_t>(row), at);
        present[at] = value.Present();
        grid_->SetValueText(field, ValueText(row, field));
        grid_->SetLimitState(field, value.IsNumeric() ? limits_.StateOf(at, value.AsDouble())
                                                      : LimitState::InBounds);
    }
    grid_->SetPresent(present);
    ShowDetails(row);
    if (!chartStale_) {
        chart_->SetMarker(row);
    }
}

// What tells the beacon apart from the others of the pass: when it was
// received and, for an AX.25 frame, who sent it; the tooltip says it whole.
void SatelliteWindow::ShowDetails(int row) {
    if (row < 0) {
        details_->clear();
        details_->setToolTip(QString());
        return;
    }
    const app::SatelliteTable& table = session_.Table();
    const auto at = static_cast<std::size_t>(row);
    const QString rx = LocaleTexts::FromWindows1252(RxTimeParts::ViewText(table.RxText(at)));
    const std::optional<Ax25Address::Addresses> address = Ax25Address::Read(table.Frame(at));
    QString text = rx.isEmpty() ? QStringLiteral("no RX time") : QStringLiteral("RX ") + rx;
    QString tip =
        QStringLiteral("Record %1 of %2\n").arg(row + 1).arg(table.Size()) +
        (rx.isEmpty() ? QStringLiteral("No reception time") : QStringLiteral("Received ") + rx);
    if (address) {
        const QString source = QString::fromStdString(address->Source);
        text += QStringLiteral("  from ") + source;
        tip += QStringLiteral("\nFrom ") + source + QStringLiteral(" to ") +
               QString::fromStdString(address->Destination);
    }
    details_->setText(text);
    details_->setCursorPosition(0);
    details_->setToolTip(tip);
}

void SatelliteWindow::ChooseFirstChartedField() {
    for (int field = 0; field < grid_->FieldCount(); ++field) {
        if (session_.Table().HasNumbers(static_cast<std::size_t>(field))) {
            SelectField(field);
            return;
        }
    }
    currentField_ = -1;
    grid_->SetSelected(-1);
    DrawChart();
}

bool SatelliteWindow::Chartable(int field) const {
    return field >= 0 && field < grid_->FieldCount() &&
           (session_.Table().Empty() ||
            session_.Table().HasNumbers(static_cast<std::size_t>(field)));
}

void SatelliteWindow::SelectField(int field) {
    if (!Chartable(field)) {
        SayNotCharted(field);
        return;
    }
    overlaid_.clear();
    currentField_ = field;
    grid_->SetSelected(field);
    DrawChart();
}

void SatelliteWindow::SayNotCharted(int field) {
    if (field >= 0 && field < grid_->FieldCount()) {
        const auto& channel = session_.Satellite().channels[static_cast<std::size_t>(field)];
        ShowStatus(FieldCaption(channel) + QStringLiteral(" holds no numbers to chart"));
    }
}

void SatelliteWindow::AddField(int field) {
    if (currentField_ < 0 || field == currentField_) {
        SelectField(field);
        return;
    }
    const auto at = std::find(overlaid_.begin(), overlaid_.end(), field);
    if (at != overlaid_.end()) {
        overlaid_.erase(at);
    } else if (!Chartable(field)) {
        SayNotCharted(field);
        return;
    } else if (overlaid_.size() < kMostOverlays) {
        overlaid_.push_back(field);
    } else {
        return;
    }
    DrawChart();
}

void SatelliteWindow::ShowTimeAxis(bool on) {
    timeBox_->setChecked(on);
    chart_->SetTimeAxis(on);
    DrawChart();
}

QString SatelliteWindow::Legend(int field) const {
    const auto& channel = session_.Satellite().channels[static_cast<std::size_t>(field)];
    return ChartSeries{FieldCaption(channel), QString::fromStdString(channel.unit), {}}.Legend();
}

void SatelliteWindow::SaveChart() {
    if (reading_) {
        return;
    }
    if (chartChooser_ == nullptr) {
        auto dialog = std::make_unique<DialogChartFileChooser>();
        dialogChartDialog_ = dialog.get();
        dialogChartChooser_ = std::move(dialog);
        chartChooser_ = dialogChartChooser_.get();
    }
    if (dialogChartDialog_ != nullptr) {
        // Saving the chart's own window, the dialog stands over it, so that
        // window stays in front.
        dialogChartDialog_->SetParent(pictured_ != nullptr && chartWindow_ != nullptr
                                          ? static_cast<QWidget*>(chartWindow_)
                                          : this);
    }
    const QString log = logs_.isEmpty() ? QString() : logs_.back();
    const std::optional<QString> chosen =
        chartChooser_->Choose(app::ChartPictureName::Suggested(log));
    if (chosen && !chosen->isEmpty()) {
        SaveChartAs(*chosen);
    }
}

void SatelliteWindow::OpenChartWindow() {
    if (chartWindow_ == nullptr) {
        chartWindow_ = new ChartWindow(
            *chart_, [this] { return chartTitle_->text(); }, this);
        connect(chartWindow_, &ChartWindow::SaveAsked, this, [this] {
            pictured_ = &chartWindow_->Chart();
            SaveChart();
            pictured_ = nullptr;
        });
    }
    chartWindow_->ShowInFront();
}

// As the built-in window saves its chart: PNG or SVG by the suffix, whole
// or not at all, never onto a log shown.
void SatelliteWindow::SaveChartAs(const QString& path) {
    const std::string local = app::PathText::ToBytes(path);
    try {
        const auto format = app::ChartPictureName::FormatOf(path);
        if (!format) {
            throw FileError(local, "a chart is saved as .png or .svg");
        }
        GuardLogs(local);
        const QByteArray picture =
            (pictured_ != nullptr ? pictured_ : chart_)->Picture(*format, chartTitle_->text());
        if (picture.isEmpty()) {
            throw FileError(local, "the chart could not be encoded as a picture");
        }
        app::AtomicFile::Write(local, picture);
        ShowStatus(app::PathText::Readable(path) + QStringLiteral(" saved"));
    } catch (const FileError& failure) {
        ReportFailure(failure);
    }
}

namespace {

QVector<double> AsSeries(const std::vector<double>& numbers) {
    return QVector<double>(numbers.begin(), numbers.end());
}

}  // namespace

// A chart drawn before it has a size would paint into nothing: it is drawn
// once it has one.
void SatelliteWindow::DrawChart() {
    if (reading_) {
        return;
    }
    chartStale_ = !chart_->isVisible() || chart_->size().isEmpty();
    if (chartStale_) {
        return;
    }
    const app::SatelliteTable& table = session_.Table();
    const int rows = static_cast<int>(table.Size());
    QVector<QString> labels(rows);
    QVector<double> times(rows, std::numeric_limits<double>::quiet_NaN());
    std::size_t received = 0;
    for (int r = 0; r < rows; ++r) {
        const auto row = static_cast<std::size_t>(r);
        labels[r] = LocaleTexts::FromWindows1252(RxTimeParts::ChartLabel(table.RxText(row)));
        if (const auto ms = table.RxUnixMs(row)) {
            times[r] = static_cast<double>(*ms) / 1000.0;
            ++received;
        }
    }
    chart_->SetTimes(times,
                     received == static_cast<std::size_t>(rows)
                         ? QStringLiteral("Reception time (UTC)")
                         : QStringLiteral("Reception time (UTC); beacons without one left out"));
    QVector<double> values(rows, std::numeric_limits<double>::quiet_NaN());
    ChartSeries charted;
    QVector<ChartSeries> overlays;
    if (currentField_ >= 0) {
        const auto& channel =
            session_.Satellite().channels[static_cast<std::size_t>(currentField_)];
        charted = {FieldCaption(channel), QString::fromStdString(channel.unit), {}};
        values = AsSeries(table.Numbers(static_cast<std::size_t>(currentField_)));
        for (const int other : overlaid_) {
            const auto& more = session_.Satellite().channels[static_cast<std::size_t>(other)];
            overlays.push_back({FieldCaption(more), QString::fromStdString(more.unit),
                                AsSeries(table.Numbers(static_cast<std::size_t>(other)))});
        }
    }
    chartTitle_->setText(currentField_ >= 0 ? Legend(currentField_) : QString());
    chart_->SetOverlays(charted, overlays);
    chart_->LimitLines().Show(
        currentField_ >= 0 ? limits_.For(static_cast<std::size_t>(currentField_)) : nullptr);
    chart_->Draw(bars_->isChecked(), values, labels);
    chart_->SetMarker(Record() - 1);
}

QString SatelliteWindow::ChartTip(int row) const {
    if (reading_ || currentField_ < 0 || row < 0 ||
        row >= static_cast<int>(session_.Table().Size())) {
        return {};
    }
    const auto& channel = session_.Satellite().channels[static_cast<std::size_t>(currentField_)];
    QString value = ValueText(row, currentField_);
    if (value.isEmpty()) {
        value = QStringLiteral("(not in this beacon)");
    } else if (!channel.unit.empty()) {
        value += QLatin1Char(' ') + QString::fromStdString(channel.unit);
    }
    QString tip = QStringLiteral("#%1  %2 = %3").arg(row + 1).arg(FieldCaption(channel), value);
    const std::string& rx = session_.Table().RxText(static_cast<std::size_t>(row));
    if (!rx.empty()) {
        tip += QStringLiteral("\nRX ") + LocaleTexts::FromWindows1252(rx);
    }
    return tip;
}

}  // namespace orvanta::ui
