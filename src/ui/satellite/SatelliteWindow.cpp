// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/satellite/SatelliteWindow.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMimeData>
#include <QResizeEvent>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStyle>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>
#include <QWindow>
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <limits>

#include "app/ChartPictureName.h"
#include "app/ExportCommand.h"
#include "app/PathText.h"
#include "app/SatelliteReport.h"
#include "decode/Ax25Address.h"
#include "export/FieldText.h"
#include "kiss/ReadingReport.h"
#include "ui/AboutWindow.h"
#include "ui/ClientPicture.h"
#include "ui/DialogChartFileChooser.h"
#include "ui/DialogRecordNumberAsker.h"
#include "ui/LocaleTexts.h"
#include "ui/NavigatorKeys.h"
#include "ui/RxTimeParts.h"
#include "ui/ScreenFit.h"
#include "ui/WindowMenus.h"
#include "ui/chart/ChannelChart.h"
#include "ui/chart/ChartData.h"
#include "ui/chart/ChartMenu.h"
#include "ui/satellite/SatelliteGrid.h"

namespace orvanta::ui {

namespace {

namespace Layout = app::SatelliteLayout;

// The size the window opens at where the screen's free area holds it.
constexpr QSize kOpeningSize(1600, 1000);
// Gap kept inside the client area's edges, and between the grid, the chart and the bottom row;
// PlaceParts takes it off each side and again between parts.
constexpr int kMargin = 6;
// The chart keeps at least this much, and at least this share of the side
// it shares with the grid, however many fields the grid would show.
constexpr int kChartMinimum = 240;
// The chart's least share of the side it splits with the grid, applied by ChartMinimum.
constexpr double kChartShare = 0.4;

// The larger of the fixed least and the share. For a side of 1000 pixels the chart keeps max(240,
// 400) = 400; for 500 pixels the fixed 240 wins over 200.
int ChartMinimum(int total) {
    return std::max(kChartMinimum, static_cast<int>(total * kChartShare));
}
// Fixed width of the navigator scroll bar, so the record slider does not grow or shrink with the
// window.
constexpr int kNavigatorWidth = 240;
// The filter's and the beacon details' widths, and the least they keep in
// a narrow window.
constexpr int kFilterWidth = 180;
// The least width also serves the beacon details line, so both give up width down to the same
// floor.
constexpr int kFilterLeast = 60;
// Added to the measured width of the details line's sample text, so the longest expected text is
// not clipped at the frame.
constexpr int kDetailsPadding = 16;
// Floor for the status line, which otherwise takes only what is left.
constexpr int kStatusLeast = 60;
// Counts only the extra series drawn over the selected field, so the chart shows at most four
// fields at once.
constexpr std::size_t kMostOverlays = 3;  // four fields in all

// Falls back to the field's name when the definition gives it no caption, so a label is never
// empty unless both are.
QString FieldCaption(const definition::FieldChannel& channel) {
    return QString::fromStdString(channel.caption.empty() ? channel.name : channel.caption);
}

}  // namespace

// Construction order matters: the menus and the client must exist before MakeLiveFollow, which is
// handed the navigator, the status line and the Disconnect action, and before NavigatorKeys, which
// drives the navigator. The progress display's cancel callback cancels the running open. The
// limits start sized to the definition's field count.
SatelliteWindow::SatelliteWindow(app::SatelliteSession& session, app::LogFileChooser& chooser,
                                 app::MessagePresenter& messages, QWidget* parent)
    : QMainWindow(parent),
      session_(session),
      messages_(messages),
      dialogAsker_(std::make_unique<DialogRecordNumberAsker>(this)),
      chartSave_(dialogChartChooser_, messages, *this),
      export_(dialogExportChooser_, messages, *this),
      screenshot_(messages, *this),
      open_(session, chooser, messages, *this),
      progress_(*this, [this] { open_.Cancel(); }),
      limits_(session.Satellite().channels.size()),
      liveBeacons_(session) {
    // The chart and export file choosers are told to open over this window.
    dialogChartChooser_.SetParent(this);
    dialogExportChooser_.SetParent(this);
    setAcceptDrops(true);
    // The menus come first: the live presenter built below needs the Disconnect action.
    BuildMenu();
    BuildClient();
    // A first presenter with empty folders, so one exists from the start; SetLiveSettings replaces
    // it while no pass is live.
    MakeLiveFollow(QString(), QString());
    // The key handler asks the table's current size each time, so it sees the record count as
    // beacons arrive or files are read.
    navigatorKeys_ = new NavigatorKeys(
        this, navigator_, [this] { return static_cast<int>(session_.Table().Size()); },
        *dialogAsker_);
    // The read-only status line is passed to LeaveKeysToWindow, as are the two lines below.
    navigatorKeys_->LeaveKeysToWindow(status_);
    navigatorKeys_->LeaveKeysToWindow(navigatorText_);
    navigatorKeys_->LeaveKeysToWindow(details_);
    // With an empty table this shows "#0 / 0", disables the navigator and charts the first field
    // that holds numbers, if any.
    UpdateTitle();
    RefreshNavigator();
    ChooseFirstChartedField();
    // The definition's lines that name no field are said once, here.
    QString start =
        QString::fromStdString(session_.Name()) + QStringLiteral(": ") +
        QString::fromStdString(CountText(session_.Satellite().channels.size(), "field", "fields")) +
        QStringLiteral("; File → Open Kissfile reads its logs");
    // Each note is appended after "; " on the same status line, in the definition's order.
    for (const std::string& note : session_.Satellite().notes) {
        start += QStringLiteral("; ") + QString::fromStdString(note);
    }
    ShowStatus(start);
}

SatelliteWindow::~SatelliteWindow() = default;

// Replaces the whole limit table, then refreshes the grid's limit states through RefreshNavigator
// and the chart's limit lines through DrawChart. An empty problem text leaves the status line as
// it was.
void SatelliteWindow::SetLimits(const LimitTable& limits, const QString& problem) {
    limits_ = limits;
    if (!problem.isEmpty()) {
        ShowStatus(problem);
    }
    RefreshNavigator();
    DrawChart();
}

// The dialog asker made in the constructor stays owned by this window; only the navigator keys
// switch to the given asker.
void SatelliteWindow::SetRecordNumberAsker(RecordNumberAsker& asker) {
    navigatorKeys_->SetAsker(asker);
}

// The built-in window's menus, and "Save Screenshot" (S), which there is
// a button of the bottom row.
void SatelliteWindow::BuildMenu() {
    // Each menu action is wired to the window's handler; Cancel calls straight into the open
    // runner.
    menus_ = WindowMenus::Build(*this);
    connect(menus_.Open, &QAction::triggered, this, &SatelliteWindow::OpenChosen);
    connect(menus_.Connect, &QAction::triggered, this, &SatelliteWindow::ConnectToTnc);
    connect(menus_.Disconnect, &QAction::triggered, this, &SatelliteWindow::DisconnectTnc);
    connect(menus_.Exit, &QAction::triggered, this, &QWidget::close);
    connect(menus_.Cancel, &QAction::triggered, this, [this] { open_.Cancel(); });
    connect(menus_.Csv, &QAction::triggered, this, &SatelliteWindow::WriteCsvFile);
    connect(menus_.Tlm, &QAction::triggered, this, &SatelliteWindow::WriteTlmFile);
    connect(menus_.Info, &QAction::triggered, this, [this] {
        // With no screen yet, 96 dots per inch is passed to the About window.
        AboutWindow::ShowOver(*this, screen() != nullptr ? screen()->logicalDotsPerInch() : 96);
    });
    // The S shortcut is bound to this action, so hiding or disabling it through SetScreenshot also
    // turns off the key.
    screenshotAction_ = new QAction(QStringLiteral("Save &Screenshot"), this);
    screenshotAction_->setObjectName(QStringLiteral("MenuFileScreenshot"));
    screenshotAction_->setShortcut(QKeySequence(Qt::Key_S));
    connect(screenshotAction_, &QAction::triggered, this, &SatelliteWindow::SaveScreenshot);
    const QList<QAction*> file = menus_.File->actions();
    // The new entry goes in ahead of the item that sits just above Exit, so it lands one place
    // higher than directly before Exit.
    menus_.File->insertAction(file.at(file.indexOf(menus_.Exit) - 1), screenshotAction_);
}

// The grid sits in a scroll area that does not resize it: the grid keeps the size Arrange gives it
// and the area scrolls when the grid is larger than its share.
void SatelliteWindow::BuildClient() {
    client_ = new QWidget(this);
    setCentralWidget(client_);
    scroller_ = new QScrollArea(client_);
    scroller_->setObjectName(QStringLiteral("GridScroller"));
    grid_ = new SatelliteGrid(session_.Satellite());
    scroller_->setWidget(grid_);
    scroller_->setWidgetResizable(false);
    // A click that asks to add overlays the field on the chart; any other click makes it the only
    // charted field.
    connect(grid_, &SatelliteGrid::FieldClicked, this,
            [this](int field, bool add) { add ? AddField(field) : SelectField(field); });

    chartFrame_ = new QWidget(client_);
    auto* chartLayout = new QVBoxLayout(chartFrame_);
    chartLayout->setContentsMargins(0, 0, 0, 0);
    BuildChartRow(chartFrame_);
    chart_ = new ChannelChart(chartFrame_);
    // The filter watches the chart's resizes so a chart left undrawn for lack of size is drawn
    // once it has one.
    chart_->installEventFilter(this);
    // Never of no size, even before the first layout: the plot would paint
    // into nothing.
    chart_->setMinimumSize(kChartMinimum, kChartMinimum / 2);
    chartLayout->addWidget(chart_, 1);
    // Chart tooltips are built by ChartTip from the row under the pointer.
    chart_->SetDescriber([this](int row) { return ChartTip(row); });
    const ChartMenu menu = ChartMenu::AddTo(*chart_);
    timeAction_ = menu.Time;
    connect(timeAction_, &QAction::toggled, this, &SatelliteWindow::ShowTimeAxis);
    connect(menu.Save, &QAction::triggered, this, &SatelliteWindow::SaveChart);
    // The chart window opener gets the live chart, its title text and the save handler, so a
    // detached view shows the same title and saves the same way.
    chartWindow_ =
        new ChartWindowOpener({this, chart_, chartTitle_, menu.Window, &dialogChartChooser_,
                               [this] { return chartTitle_->text(); }, [this] { SaveChart(); }});
    // Chart rows count from 0 and the navigator from 1; setting the value fires valueChanged,
    // which shows that beacon through RefreshNavigator.
    connect(chart_, &ChannelChart::RowClicked, this,
            [this](int row) { navigator_->setValue(row + 1); });
    // Built last because its "Hide absent" box is wired to the grid made above.
    bottom_ = BuildBottomRow();
}

// Above the chart: what it shows, then "B" (bars or line) and "T" (time axis).
void SatelliteWindow::BuildChartRow(QWidget* frame) {
    // Added to the frame's layout before the chart is, so it sits above the chart.
    auto* row = new QWidget(frame);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    chartTitle_ = new QLabel(row);
    chartTitle_->setObjectName(QStringLiteral("ChartTitle"));
    layout->addWidget(chartTitle_, 1);
    bars_ = new QCheckBox(QStringLiteral("&B"), row);
    // Bars are the default chart style; toggling redraws the chart.
    bars_->setChecked(true);
    bars_->setToolTip(QStringLiteral("Bars or line"));
    // Hidden for the screenshot without moving the chart.
    QSizePolicy keepsItsPlace = bars_->sizePolicy();
    keepsItsPlace.setRetainSizeWhenHidden(true);
    bars_->setSizePolicy(keepsItsPlace);
    connect(bars_, &QCheckBox::toggled, this, [this] { DrawChart(); });
    layout->addWidget(bars_);
    timeBox_ = new QCheckBox(QStringLiteral("&T"), row);
    timeBox_->setToolTip(QStringLiteral("Time axis"));
    // ShowTimeAxis sets this box and the menu entry to the same state; setChecked to an unchanged
    // state emits no toggled signal, so the two do not call each other endlessly.
    connect(timeBox_, &QCheckBox::toggled, this, &SatelliteWindow::ShowTimeAxis);
    layout->addWidget(timeBox_);
    // The frame's layout is the vertical one made in BuildClient.
    static_cast<QVBoxLayout*>(frame->layout())->addWidget(row);
}

// The fields' filter and "Hide absent" first, the status line, then what
// tells the beacon shown apart (its reception time and source, its record
// number) beside the navigator. The filter and the details give up width
// before the navigator does.
QWidget* SatelliteWindow::BuildBottomRow() {
    // Stretch factors 4 for the filter, 1 for the status line and 8 for the details share spare
    // width, each within its own minimum and maximum.
    auto* row = new QWidget(client_);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    filter_ = new QLineEdit(row);
    filter_->setObjectName(QStringLiteral("FieldFilter"));
    filter_->setPlaceholderText(QStringLiteral("Filter fields (Ctrl+F)"));
    filter_->setClearButtonEnabled(true);
    filter_->setToolTip(QStringLiteral("Shows only the fields whose name or caption holds this"));
    // The filter grows to its full width only when the row has room, and shrinks to its floor
    // before the navigator is squeezed.
    filter_->setMinimumWidth(kFilterLeast);
    filter_->setMaximumWidth(kFilterWidth);
    connect(filter_, &QLineEdit::textChanged, this, &SatelliteWindow::FilterFields);
    // Added to the window rather than the filter, so Ctrl+F reaches the filter from anywhere in
    // the window and selects what was typed before.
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
    // The box drives the grid directly; ShowRecord keeps the grid's presence flags current for it.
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
    // The cap is the pixel width of a sample of the details text in the current font, plus the
    // padding, so it follows the font rather than a fixed count.
    details_->setMaximumWidth(
        details_->fontMetrics().horizontalAdvance(QStringLiteral("RX 0000-00-00 00:00:00  from "
                                                                 "WWWWWW-15")) +
        kDetailsPadding);
    layout->addWidget(details_, 8);
    navigatorText_ = new QLineEdit(row);
    navigatorText_->setObjectName(QStringLiteral("NavigatorText"));
    navigatorText_->setReadOnly(true);
    navigatorText_->setAlignment(Qt::AlignCenter);
    // Fixed width for the "#n / m" record counter.
    navigatorText_->setFixedWidth(110);
    layout->addWidget(navigatorText_);
    navigator_ = new QScrollBar(Qt::Horizontal, row);
    navigator_->setObjectName(QStringLiteral("Navigator"));
    navigator_->setFixedWidth(kNavigatorWidth);
    // The range starts at 1..1 and RefreshNavigator sets 1..count; single and page steps of 1 move
    // one beacon per click.
    navigator_->setRange(1, 1);
    navigator_->setSingleStep(1);
    navigator_->setPageStep(1);
    navigator_->setFocusPolicy(Qt::StrongFocus);
    // Every change of value, by key, click or code without a signal blocker, shows the chosen
    // beacon.
    connect(navigator_, &QScrollBar::valueChanged, this, &SatelliteWindow::RefreshNavigator);
    layout->addWidget(navigator_);
    return row;
}

// The grid's share follows what the filter lets through.
void SatelliteWindow::FilterFields(const QString& typed) {
    // The grid applies the filter first, so PlaceParts sizes the grid by the fields it now lets
    // through.
    grid_->SetFilter(typed);
    PlaceParts();
}

// The bottom row across the foot; above it the grid and the chart share
// the rest, side by side when the window is wider than tall.
void SatelliteWindow::PlaceParts() {
    // The bottom row takes its hinted height at the foot; the area above it loses that height and
    // one more margin.
    const QRect all = client_->rect().marginsRemoved({kMargin, kMargin, kMargin, kMargin});
    const int bottomHeight = bottom_->sizeHint().height();
    bottom_->setGeometry(all.left(), all.bottom() - bottomHeight + 1, all.width(), bottomHeight);
    const QRect area(all.left(), all.top(), all.width(), all.height() - bottomHeight - kMargin);
    if (area.width() <= 0 || area.height() <= 0) {
        // Returning here leaves the grid and chart where they were until a later resize gives
        // room.
        return;  // not laid out yet: a chart of no size would paint into nothing
    }
    const Layout::CellSize cell = grid_->Cell();
    // The scroll area's frame is counted on both sides, and the scroll bar's thickness is
    // reserved, so the grid's shown width matches its content.
    const int frame = 2 * scroller_->frameWidth();
    const int bar = style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    // Sized by the fields the filter lets through, absent ones included, so
    // that the grid and the chart keep their places from beacon to beacon.
    const std::vector<Layout::Group> groups = grid_->MatchedGroups();
    // When the chart goes beside the grid, the grid is first fitted to the full height to learn
    // the widest it would need, then the width is split with at least one column for the grid and
    // ChartMinimum for the chart, and the groups are reflowed into the grid's share.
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
        // Stacked: the groups reflow across the full width first, then the height is split with
        // room for at least three cell rows for the grid and ChartMinimum of the height for the
        // chart.
        const Layout::GridShape wide =
            Layout::ReflowGroups(groups, area.width() - frame - bar, cell);
        grid_->Arrange(wide.columns);
        const Layout::Share share =
            Layout::Split(area.height(), Layout::HeightOf(wide, cell) + frame,
                          cell.height * 3 + frame, ChartMinimum(area.height()));
        scroller_->setGeometry(area.left(), area.top(), area.width(), share.grid);
        // The chart frame gives up one margin of its share to the gap below the grid.
        chartFrame_->setGeometry(area.left(), area.top() + share.grid + kMargin, area.width(),
                                 std::max(0, share.chart - kMargin));
    }
    // Called after every placement, since a larger view can show more boxes.
    grid_->ShowInView();  // a larger view shows more boxes
}

// The redraw is queued with a zero timer, so it runs after the resize is finished and the chart
// has its new size. Only a chart marked stale by DrawChart triggers it. The event is always passed
// on to the base class.
bool SatelliteWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == chart_ && event->type() == QEvent::Resize && chartStale_) {
        QTimer::singleShot(0, this, [this] { DrawChart(); });
    }
    return QMainWindow::eventFilter(watched, event);
}

void SatelliteWindow::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    // Runs after the base handler so the client widget already has its new size.
    PlaceParts();
}

// Opens at a size that fits the screen's free area with the frame; the
// operator may then resize or maximise it at will.
void SatelliteWindow::FitToScreen() {
    // With no screen yet the window keeps its size.
    const QScreen* screen = this->screen();
    if (screen == nullptr) {
        return;
    }
    QMargins frame;
    if (const QWindow* window = windowHandle(); window != nullptr) {
        frame = window->frameMargins();
    }
    // Before the window manager reports decorations the margins are empty, so they are estimated
    // from the style's title bar height and frame width.
    if (frame.isNull()) {
        const int border = style()->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth);
        frame = {border, style()->pixelMetric(QStyle::PM_TitleBarHeight) + border, border, border};
    }
    // The placed rectangle is used as the client area: resize sets that size, and move positions
    // the outer frame, so the frame's left and top are taken off.
    const QRect placed = ScreenFit::Place(kOpeningSize, frame, screen->availableGeometry());
    resize(placed.size());
    move(placed.topLeft() - QPoint(frame.left(), frame.top()));
}

// Fits to the screen on the first show only, so a later show leaves the operator's size and
// position alone.
void SatelliteWindow::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    if (!fittedOnShow_) {
        fittedOnShow_ = true;
        FitToScreen();
    }
}

// The cursor goes back to the start so a message longer than the line shows its beginning; the
// tooltip carries the full text.
void SatelliteWindow::ShowStatus(const QString& text) {
    status_->setText(text);
    status_->setCursorPosition(0);
    status_->setToolTip(text);
}

QString SatelliteWindow::StatusText() const {
    return status_->text();
}

// The name alone while no file is shown. Showing a.kss out of three opened files gives "Name —
// a.kss (+2)"; the count is added only when the shown file is among the selection.
void SatelliteWindow::UpdateTitle() {
    QString title = QString::fromStdString(session_.Name());
    const QString& shown = session_.CurrentInputFile();
    if (!shown.isEmpty()) {
        title += QStringLiteral(" — ") + app::PathText::Readable(app::PathText::FileName(shown));
        const QStringList& opened = session_.Selection();
        if (opened.size() > 1 && opened.contains(shown)) {
            title += QStringLiteral(" (+%1)").arg(opened.size() - 1);
        }
    }
    setWindowTitle(title);
}

void SatelliteWindow::OpenChosen() {
    open_.Run();
}

// The recordings' folder is the pass's for its whole length: a pass under
// way keeps its presenter.
void SatelliteWindow::MakeLiveFollow(const QString& configFolder, const QString& recordFolder) {
    liveFollow_ = std::make_unique<LiveFollowPresenter>(
        liveBeacons_, static_cast<LiveFollowView&>(*this),
        LiveFollowPresenter::Widgets{navigator_, status_, menus_.Disconnect}, configFolder,
        recordFolder, this);
    if (tncChooser_ != nullptr) {
        liveFollow_->SetTncChooser(*tncChooser_);
    }
    connect(&Live(), &app::LiveSession::RecordingFailed, this, [this](const QString& message) {
        messages_.Show(message, windowTitle(), app::MessagePresenter::Icon::Warning);
    });
}

void SatelliteWindow::SetLiveSettings(const QString& recordFolder, const QString& configFolder) {
    // A live pass keeps its presenter and so its folders; the new folders apply only while none is
    // active.
    if (!Live().Active()) {
        MakeLiveFollow(configFolder, recordFolder);
    }
}

void SatelliteWindow::SetTncChooser(app::TncChooser& chooser) {
    // Remembered so that a presenter made later by MakeLiveFollow receives it too.
    tncChooser_ = &chooser;
    liveFollow_->SetTncChooser(chooser);
}

// The table is the reading's while files are read.
void SatelliteWindow::ConnectToTnc() {
    // Connection requests while files are being read are ignored, not queued.
    if (!reading_) {
        liveFollow_->ConnectToTnc();
    }
}

void SatelliteWindow::ConnectTo(const app::TncAddress& address) {
    if (!reading_) {
        liveFollow_->ConnectTo(address);
    }
}

// Connected: the pass starts from an empty table, named after its recording.
void SatelliteWindow::ShowNewPass() {
    // The grid's values and chart zoom are cleared before the navigator and chart are refreshed
    // from the new, empty table.
    grid_->ClearValues();
    chart_->ResetZoom();
    UpdateTitle();
    RefreshNavigator();
    RedrawChart();
}

// Passed straight to the chart, which moves its rows by the given count.
void SatelliteWindow::ShiftChartRows(int rows) {
    chart_->ShiftRows(rows);
}

// With no field charted yet, a new table may now hold numbers, so the first field with numbers is
// chosen; otherwise the current chart is redrawn.
void SatelliteWindow::RedrawChart() {
    if (currentField_ < 0) {
        ChooseFirstChartedField();
    } else {
        DrawChart();
    }
}

namespace {

// A drag without MIME data gives an empty list, which the drag handlers refuse.
QStringList LocalFiles(const QMimeData* data) {
    return data != nullptr ? app::PathText::LocalFiles(data->urls()) : QStringList();
}

}  // namespace

// Refused while reading, when the client is disabled, and when the drag carries no local file.
void SatelliteWindow::dragEnterEvent(QDragEnterEvent* event) {
    if (client_->isEnabled() && !LocalFiles(event->mimeData()).isEmpty()) {
        event->acceptProposedAction();
    }
}

// Checked again on drop, since the state may change between enter and drop.
void SatelliteWindow::dropEvent(QDropEvent* event) {
    const QStringList files = LocalFiles(event->mimeData());
    if (files.isEmpty() || !client_->isEnabled()) {
        return;
    }
    event->acceptProposedAction();
    Open(files);
}

void SatelliteWindow::closeEvent(QCloseEvent* event) {
    // Any live pass is stopped before the window closes.
    Live().Stop();
    QMainWindow::closeEvent(event);
}

QStringList SatelliteWindow::Logs() const {
    // The live session's recording path is passed along with the session's logs.
    return session_.Logs(liveFollow_->Session().RecordingPath());
}

void SatelliteWindow::Open(const QStringList& paths) {
    open_.Open(paths);
}

// The files opened replace the live pass; the navigator starts at the first.
void SatelliteWindow::ResetForOpen() {
    // The live pass is stopped and Disconnect turned off before the table is cleared. The
    // navigator is set to 1 with its signals blocked, so no record is shown from a table that is
    // being replaced.
    Live().Stop();
    menus_.Disconnect->setEnabled(false);
    grid_->ClearValues();
    chart_->ResetZoom();
    const QSignalBlocker quiet(navigator_);
    navigator_->setValue(1);
}

void SatelliteWindow::LetEventsRun() {
    // Lets queued events run during a long open, such as the progress display's Cancel.
    QCoreApplication::processEvents();
}

void SatelliteWindow::WaitWhileReading(const app::FileReading& reading, const QString& path,
                                       int filesDone, int filesChosen) {
    // Cancel is enabled only for as long as the wait lasts.
    menus_.Cancel->setEnabled(true);
    progress_.WaitWhile(reading, path, filesDone, filesChosen);
    menus_.Cancel->setEnabled(false);
}

// After each file the title and navigator are refreshed; if the charted field holds no numbers in
// the new table, the first field that does is chosen instead.
void SatelliteWindow::RefreshAfterFile() {
    UpdateTitle();
    RefreshNavigator();
    if (currentField_ < 0 ||
        !session_.Table().HasNumbers(static_cast<std::size_t>(currentField_))) {
        ChooseFirstChartedField();
    } else {
        DrawChart();
    }
}

// While files are read the menus are off, and what would read or write
// beside the logs (a second open, the exports, a connection) waits until
// the open has ended.
void SatelliteWindow::SetOpenEnabled(bool enabled) {
    // The whole menu bar is switched; the progress display is hidden once opening is allowed
    // again.
    menuBar()->setEnabled(enabled);
    if (enabled) {
        progress_.Hide();
    }
}

// The beacons go straight into the table while a file is read: nothing
// looks at it meanwhile, the navigator's keys included.
void SatelliteWindow::SetBusy(bool busy) {
    // While busy, RefreshNavigator, DrawChart, ChartTip and the connect handlers return early, the
    // client ignores input, and the optional hourglass lives only until busy is cleared.
    reading_ = busy;
    client_->setEnabled(!busy);
    if (busy) {
        hourglass_.emplace();
    } else {
        hourglass_.reset();
    }
}

// The table is the reading's while files are read.
void SatelliteWindow::WriteTlmFile() {
    if (!open_.Running()) {
        export_.WriteTlmFile();
    }
}

void SatelliteWindow::WriteCsvFile() {
    // Ignored while an open runs, as the TLM export is.
    if (!open_.Running()) {
        export_.WriteCsvFile();
    }
}

app::ExportText SatelliteWindow::Report() const {
    // The report is for the beacon the navigator shows, converted to a row from 0.
    return app::SatelliteReport::TlmExport(session_, static_cast<std::size_t>(Record() - 1));
}

app::ExportText SatelliteWindow::Csv() const {
    return app::SatelliteReport::CsvExport(session_);
}

void SatelliteWindow::SetScreenshot(const std::string& imageFolder, bool shown,
                                    std::filesystem::path picturesFolder) {
    // The action's visibility and enabled state follow the same flag, so a hidden entry cannot
    // fire through its shortcut.
    screenshot_.SetFolders(imageFolder, std::move(picturesFolder));
    screenshotAction_->setVisible(shown);
    screenshotAction_->setEnabled(shown);
}

// The picture shows no "B", as the built-in window's; "T" stays, as there.
QImage SatelliteWindow::GrabPicture() {
    // The client is grabbed with "B" hidden; its retained size keeps everything else where it is.
    return ClientPicture::Take(*client_, {bars_}, [this] { return client_->grab().toImage(); });
}

int SatelliteWindow::Record() const {
    // Counts from 1; 0 means the table is empty.
    return session_.Table().Empty() ? 0 : navigator_->value();
}

void SatelliteWindow::RefreshNavigator() {
    // Skipped while reading: the table is still being filled.
    if (reading_) {
        return;
    }
    const int count = static_cast<int>(session_.Table().Size());
    // An empty table disables the navigator, clears the grid and details, and removes the chart
    // marker unless the chart awaits its first draw.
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
        // setRange can move the value into the new range; blocking signals keeps that from
        // re-entering this method, and the shown record below uses the adjusted value. A value of
        // 10 with 5 rows becomes 5.
        const QSignalBlocker quiet(navigator_);
        navigator_->setRange(1, count);
    }
    navigatorText_->setText(QStringLiteral("#%1 / %2").arg(navigator_->value()).arg(count));
    ShowRecord();
    // Guards calls made before the live presenter exists.
    if (liveFollow_ != nullptr) {
        liveFollow_->OnNavigatorShown(navigator_->value(), count);
    }
}

QString SatelliteWindow::ValueText(int row, int field) const {
    const auto& channel = session_.Satellite().channels[static_cast<std::size_t>(field)];
    std::string text;
    // The value is written with the field's number of decimals; an absent value gives the text
    // FieldText writes for it.
    FieldText::AppendShown(
        text,
        session_.Table().Value(static_cast<std::size_t>(row), static_cast<std::size_t>(field)),
        channel.decimals);
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// Fields the beacon does not reach stay empty, or are hidden.
void SatelliteWindow::ShowRecord() {
    // Navigator values count from 1, table rows from 0.
    const int row = navigator_->value() - 1;
    const app::SatelliteTable& table = session_.Table();
    // One flag per field, filled below, for "Hide absent".
    std::vector<bool> present(static_cast<std::size_t>(grid_->FieldCount()));
    for (int field = 0; field < grid_->FieldCount(); ++field) {
        const auto at = static_cast<std::size_t>(field);
        const definition::FieldValue value = table.Value(static_cast<std::size_t>(row), at);
        present[at] = value.Present();
        grid_->SetValueText(field, ValueText(row, field));
        // Only numeric values are checked against the limits; text and absent values are shown as
        // in bounds.
        grid_->SetLimitState(field, value.IsNumeric() ? limits_.StateOf(at, value.AsDouble())
                                                      : LimitState::InBounds);
    }
    grid_->SetPresent(present);
    ShowDetails(row);
    // A stale chart gets its marker when DrawChart runs.
    if (!chartStale_) {
        chart_->SetMarker(row);
    }
}

// What tells the beacon apart from the others of the pass: when it was
// received and, for an AX.25 frame, who sent it; the tooltip says it whole.
void SatelliteWindow::ShowDetails(int row) {
    // A negative row clears both text and tooltip.
    if (row < 0) {
        details_->clear();
        details_->setToolTip(QString());
        return;
    }
    const app::SatelliteTable& table = session_.Table();
    const auto at = static_cast<std::size_t>(row);
    // The reception time is converted from Windows-1252 text; an empty result shows "no RX time".
    const QString rx = LocaleTexts::FromWindows1252(RxTimeParts::ViewText(table.RxText(at)));
    const std::optional<Ax25Address::Addresses> address = Ax25Address::Read(table.Frame(at));
    QString text = rx.isEmpty() ? QStringLiteral("no RX time") : QStringLiteral("RX ") + rx;
    QString tip =
        QStringLiteral("Record %1 of %2\n").arg(row + 1).arg(table.Size()) +
        (rx.isEmpty() ? QStringLiteral("No reception time") : QStringLiteral("Received ") + rx);
    // The sender is added only when the frame reads as an AX.25 address; the tooltip also names
    // the destination.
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

// The first field in grid order that holds numbers is selected. With none, nothing is selected and
// the chart is drawn empty.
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

// Out-of-range indices are refused. With an empty table any field may be chosen, since there is
// nothing to show it lacks numbers.
bool SatelliteWindow::Chartable(int field) const {
    return field >= 0 && field < grid_->FieldCount() &&
           (session_.Table().Empty() ||
            session_.Table().HasNumbers(static_cast<std::size_t>(field)));
}

// Selecting a field drops all overlays and charts it alone.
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
    // Out-of-range indices give no message.
    if (field >= 0 && field < grid_->FieldCount()) {
        const auto& channel = session_.Satellite().channels[static_cast<std::size_t>(field)];
        ShowStatus(FieldCaption(channel) + QStringLiteral(" holds no numbers to chart"));
    }
}

// Clicking the selected field, or any field with none selected, selects it. Otherwise the click
// toggles an overlay: with field 2 charted and 5, 7, 9 overlaid, clicking 5 removes it, while
// clicking 11 is ignored until one is removed.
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

// "T" and the chart menu's entry stay in step.
void SatelliteWindow::ShowTimeAxis(bool on) {
    // The box and the menu entry are set to the same state before the chart switches axis and
    // redraws.
    timeBox_->setChecked(on);
    timeAction_->setChecked(on);
    chart_->SetTimeAxis(on);
    DrawChart();
}

QString SatelliteWindow::Legend(int field) const {
    // The legend is built from the caption and unit with no values.
    const auto& channel = session_.Satellite().channels[static_cast<std::size_t>(field)];
    return ChartSeries{FieldCaption(channel), QString::fromStdString(channel.unit), {}}.Legend();
}

void SatelliteWindow::SaveChart() {
    // Ignored while an open runs.
    if (!open_.Running()) {
        chartSave_.Run();
    }
}

QByteArray SatelliteWindow::ChartPicture(app::ChartPictureFormat format) {
    // The picture comes from the chart window opener in the chosen format.
    return chartWindow_->Picture(format);
}

namespace {

QVector<double> AsSeries(const std::vector<double>& numbers) {
    return QVector<double>(numbers.begin(), numbers.end());
}

}  // namespace

// A chart drawn before it has a size would paint into nothing: it is drawn
// once it has one.
void SatelliteWindow::DrawChart() {
    // Nothing is drawn while reading. A hidden or empty-sized chart is marked stale and left; the
    // event filter draws it on its next resize.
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
    // Rows without a reception time stay NaN; times go from milliseconds to seconds, so 1500 ms
    // becomes 1.5.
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
    // The axis title notes when some beacons lack a time, since those rows are left out of the
    // time axis.
    chart_->SetTimes(times,
                     received == static_cast<std::size_t>(rows)
                         ? QStringLiteral("Reception time (UTC)")
                         : QStringLiteral("Reception time (UTC); beacons without one left out"));
    // With no field charted the values stay NaN and the chart gets an empty series.
    QVector<double> values(rows, std::numeric_limits<double>::quiet_NaN());
    ChartSeries charted;
    QVector<ChartSeries> overlays;
    if (currentField_ >= 0) {
        const auto& channel =
            session_.Satellite().channels[static_cast<std::size_t>(currentField_)];
        charted = {FieldCaption(channel), QString::fromStdString(channel.unit), {}};
        values = AsSeries(table.Numbers(static_cast<std::size_t>(currentField_)));
        // Overlays are drawn in the order they were added.
        for (const int other : overlaid_) {
            const auto& more = session_.Satellite().channels[static_cast<std::size_t>(other)];
            overlays.push_back({FieldCaption(more), QString::fromStdString(more.unit),
                                AsSeries(table.Numbers(static_cast<std::size_t>(other)))});
        }
    }
    chartTitle_->setText(currentField_ >= 0 ? Legend(currentField_) : QString());
    chart_->SetOverlays(charted, overlays);
    // Limit lines for the charted field, or none when no field is charted.
    chart_->LimitLines().Show(
        currentField_ >= 0 ? limits_.For(static_cast<std::size_t>(currentField_)) : nullptr);
    chart_->Draw(bars_->isChecked(), values, labels);
    // With an empty table Record is 0, so the marker goes to -1.
    chart_->SetMarker(Record() - 1);
}

QString SatelliteWindow::ChartTip(int row) const {
    // No tooltip while reading, with no field charted, or for a row outside the table.
    if (reading_ || currentField_ < 0 || row < 0 ||
        row >= static_cast<int>(session_.Table().Size())) {
        return {};
    }
    const auto& channel = session_.Satellite().channels[static_cast<std::size_t>(currentField_)];
    QString value = ValueText(row, currentField_);
    // An empty value means the beacon lacks the field; the unit is added only to a shown value.
    if (value.isEmpty()) {
        value = QStringLiteral("(not in this beacon)");
    } else if (!channel.unit.empty()) {
        value += QLatin1Char(' ') + QString::fromStdString(channel.unit);
    }
    QString tip = QStringLiteral("#%1  %2 = %3").arg(row + 1).arg(FieldCaption(channel), value);
    const std::string& rx = session_.Table().RxText(static_cast<std::size_t>(row));
    // The raw RX text is added as a second line, converted from Windows-1252.
    if (!rx.empty()) {
        tip += QStringLiteral("\nRX ") + LocaleTexts::FromWindows1252(rx);
    }
    return tip;
}

}  // namespace orvanta::ui
