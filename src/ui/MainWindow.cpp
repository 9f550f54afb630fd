// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/MainWindow.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMimeData>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStyle>
#include <QTimer>
#include <QUrl>
#include <QWindow>
#include <algorithm>
#include <utility>

#include "app/BeaconExport.h"
#include "app/FileReading.h"
#include "app/PathText.h"
#include "decode/ObcClock.h"
#include "export/ValueText.h"
#include "ui/AboutWindow.h"
#include "ui/BottomRow.h"
#include "ui/ChannelGrid.h"
#include "ui/ClientPicture.h"
#include "ui/DialogRecordNumberAsker.h"
#include "ui/GridNavigation.h"
#include "ui/MainWindowForm.h"
#include "ui/NavigatorKeys.h"
#include "ui/RxTimeParts.h"
#include "ui/ScreenFit.h"
#include "ui/chart/ChannelChart.h"
#include "ui/chart/ChartData.h"

namespace orvanta::ui {

namespace {

// The channel that is selected and checked after each open and each new pass, in RefreshAfterFile.
constexpr int kStartChannel = 3;
// On a screen too small for the form the window may shrink this far.
constexpr QSize kSmallestFittedSize(320, 240);

}  // namespace

const QString MainWindow::Caption = QStringLiteral("ORVANTA Telemetry Decoder (TARROW)   ");

// Members are built in declaration order. recordAsker_ must exist before the form made in the
// body, and the progress window's cancel goes to open_.Cancel(). Without a primary screen, 96 dpi
// is assumed.
MainWindow::MainWindow(app::DecoderSession& session, app::LogFileChooser& chooser,
                       app::MessagePresenter& messages, Configuration config, QWidget* parent)
    : QMainWindow(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                              Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint),
      session_(session),
      messages_(messages),
      config_(std::move(config)),
      open_(session, chooser, messages, *this),
      export_(dialogExportChooser_, messages, *this),
      screenshot_(messages, *this),
      chartSave_(dialogChartChooser_, messages, *this),
      recordAsker_(std::make_unique<DialogRecordNumberAsker>(this)),
      progress_(*this, [this] { open_.Cancel(); }),
      dpi_(QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->logicalDotsPerInch()
                                            : 96) {
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(Caption);
    // The form is made in the body because it needs dpi_ and the record asker. Its count callback
    // reads the table each time it is asked, not once.
    form_ = std::make_unique<MainWindowForm>(
        *this, dpi_, session_.Table().Capacity(), [this] { return session_.Table().RecordCount(); },
        *recordAsker_);
    ConnectForm();
    // The presenter drives the form's navigator, status line and disconnect action, so the form
    // must exist first. It keeps the last TNC in the config folder and writes recordings to the
    // record folder.
    liveFollow_ = std::make_unique<LiveFollowPresenter>(
        session_, static_cast<LiveFollowView&>(*this),
        LiveFollowPresenter::Widgets{form_->Navigator(), form_->Status(),
                                     form_->DisconnectAction()},
        app::PathText::FromBytes(config_.Folders.Config.native()),
        app::PathText::FromBytes(config_.RecordFolder), this);

    // Captions are loaded and the table emptied before anything is shown, so the first
    // RefreshNavigator sees no records.
    form_->Grid()->LoadCaptions();
    session_.Table().Reset();
    dialogChartChooser_.SetParent(this);
    dialogExportChooser_.SetParent(this);
    // A failed recording during a live pass is reported as a warning under the window's own title.
    connect(&Live(), &app::LiveSession::RecordingFailed, this, [this](const QString& message) {
        messages_.Show(message, windowTitle(), app::MessagePresenter::Icon::Warning);
    });
    form_->Screenshot()->setVisible(config_.ScreenshotShown);
    screenshot_.SetFolders(config_.ImageFolder, config_.Folders.Pictures);
    // Start notes are joined with " · " and stay until the first open ends (SetOpenEnabled) or a
    // live pass takes them (TakeStartNotes).
    QStringList notes;
    for (const std::string& note : config_.Notes) {
        notes << app::PathText::ReadableBytes(note);
    }
    startNotes_ = notes.join(QStringLiteral(" · "));
    form_->Status()->setText(startNotes_);
    setAcceptDrops(true);
    // The canvas starts at the designed client size; resizeEvent keeps it that size.
    canvas_ = QPixmap(PictureSize());
    // This first fit uses the style's estimated frame, because the real one is not known before
    // the window is shown.
    FitToScreen();
}

// What the form's widgets, menus and switches do.
void MainWindow::ConnectForm() {
    const MainWindowForm& form = *form_;
    connect(form.Grid(), &ChannelGrid::ChannelClicked, this, &MainWindow::SelectChannel);
    connect(form.Grid(), &ChannelGrid::ChannelAdded, this, &MainWindow::AddChannel);
    connect(form.OpenAction(), &QAction::triggered, this, [this] { open_.Run(); });
    connect(form.ExitAction(), &QAction::triggered, this, [this] {
        // The current open is stopped before quitting.
        open_.Stop();  // an open in progress reads no further file
        QCoreApplication::quit();
    });
    connect(form.ConnectAction(), &QAction::triggered, this, &MainWindow::ConnectToTnc);
    connect(form.DisconnectAction(), &QAction::triggered, this, &MainWindow::DisconnectTnc);
    connect(form.CancelAction(), &QAction::triggered, this, [this] { open_.Cancel(); });
    connect(form.CsvAction(), &QAction::triggered, this, [this] { export_.WriteCsvFile(); });
    connect(form.TlmAction(), &QAction::triggered, this, [this] { export_.WriteTlmFile(); });
    connect(form.InfoAction(), &QAction::triggered, this, &MainWindow::ShowAbout);
    ConnectChart();
    connect(form.Screenshot(), &QPushButton::clicked, this, [this] { screenshot_.Run(); });
    // Every change of navigator position, by the operator or by code not blocked, shows the record
    // again.
    connect(form.Navigator(), &QScrollBar::valueChanged, this, &MainWindow::RefreshNavigator);
}

// The time axis is switched from "T" beside "B" or from the chart's own
// menu; both stay in step.
void MainWindow::ConnectChart() {
    const MainWindowForm& form = *form_;
    // The "B" box only changes how the current channel is drawn, so it redraws that channel.
    connect(form.Bars(), &QCheckBox::clicked, this, [this] { DrawChannelChart(currentChannel_); });
    // Chart rows count from 0 and the navigator from 1, hence the +1 here and in the tip.
    connect(form.Chart(), &ChannelChart::RowClicked, this,
            [this](int row) { form_->Navigator()->setValue(row + 1); });
    form.Chart()->SetDescriber([this](int row) { return ChartTip(row + 1); });
    connect(form.SaveChartAction(), &QAction::triggered, this, [this] { chartSave_.Run(); });
    chartWindow_ = new ChartWindowOpener(
        {this, form.Chart(), form.ChartFrame(), form.ChartWindowAction(), &dialogChartChooser_,
         [this] { return form_->ChartFrame()->title(); }, [this] { chartSave_.Run(); }});
    // ShowTimeAxis sets both controls; setChecked with the value already held emits no toggled, so
    // the two connections do not feed each other.
    connect(form.TimeBox(), &QCheckBox::toggled, this, &MainWindow::ShowTimeAxis);
    connect(form.TimeAction(), &QAction::toggled, this, &MainWindow::ShowTimeAxis);
}

// The frame is known once the window is shown; until then the style's title
// bar stands for it.
QMargins MainWindow::FrameMargins() const {
    // Real margins are used only when the window is visible and reports some. Otherwise the sides
    // are the MDI frame width and the top adds the title bar height to it.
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
    return {form_->Client()->width(), form_->Client()->height() + form_->Bottom()->height()};
}

void MainWindow::FitToScreen() {
    FitToScreen(FrameMargins());
}

void MainWindow::FitToScreen(const QMargins& frame) {
    const QSize picture = PictureSize();
    // The menu bar's height at the picture's width is added below the title, so the designed
    // window holds both the menu and the picture.
    const QSize designed(picture.width(),
                         picture.height() + menuBar()->heightForWidth(picture.width()));
    const QScreen* screen = this->screen();
    // Without a screen there is nothing to fit to, and the window keeps its designed size.
    if (screen == nullptr) {
        setFixedSize(designed);
        return;
    }
    const int scrollBar =
        style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, form_->Scroller());
    const ScreenFit::Scrolled placed =
        ScreenFit::PlaceScrolling(designed, scrollBar, frame, screen->availableGeometry());
    // When everything fits on the screen the window stays fixed at the designed size. Otherwise it
    // may be resized, scrolling, between a smallest size and PlaceScrolling's Largest.
    if (placed.Inner.size() == designed) {
        setFixedSize(designed);
    } else {
        // The smallest width is 320 or the bottom row's narrowest, whichever is larger, and the
        // height is 240. boundedTo keeps it no larger than the design: with a narrowest of 400 and
        // a design of 800×600, the minimum is 400×240.
        const QSize smallest(std::max(kSmallestFittedSize.width(), form_->Bottom()->Narrowest()),
                             kSmallestFittedSize.height());
        setMinimumSize(smallest.boundedTo(designed));
        setMaximumSize(placed.Largest);
    }
    setGeometry(placed.Inner);
}

// Once shown, the real frame and every later screen or work area count.
void MainWindow::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    // Only the first show sets this up; later screen or area changes come through the connections
    // made here.
    if (fittedOnShow_ || windowHandle() == nullptr) {
        return;
    }
    fittedOnShow_ = true;
    // The fit is deferred to the event loop, by which time the window manager has usually put the
    // frame on.
    QTimer::singleShot(0, this, [this] { FitToScreen(); });  // the frame is on by then
    // On a new screen the window fits again and watches that screen's work area instead of the old
    // one.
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
    // Refitting only when the frame margins differ from the last ones seen keeps ordinary moves
    // from refitting.
    if (const QMargins known = windowHandle()->frameMargins(); known != knownFrame_) {
        knownFrame_ = known;
        FitToScreen();
    }
}

void MainWindow::WatchAvailableArea(QScreen* screen) {
    // The old connection is dropped first so that only one screen's work area is ever watched.
    disconnect(areaWatch_);
    if (screen != nullptr) {
        areaWatch_ =
            connect(screen, &QScreen::availableGeometryChanged, this, [this] { FitToScreen(); });
    }
}

void MainWindow::SetRecordNumberAsker(RecordNumberAsker& asker) {
    form_->Keys()->SetAsker(asker);
}

// The files opened last, the one read last and a live pass's recording.
QStringList MainWindow::LogsRead() const {
    return session_.Selection();
}

QStringList MainWindow::Logs() const {
    return session_.Logs(liveFollow_->Session().RecordingPath());
}

QByteArray MainWindow::ChartPicture(app::ChartPictureFormat format) {
    return chartWindow_->Picture(format);
}

void MainWindow::ShowTimeAxis(bool on) {
    form_->TimeBox()->setChecked(on);
    form_->TimeAction()->setChecked(on);
    form_->Chart()->SetTimeAxis(on);
}

QString MainWindow::ChartTip(int n) const {
    const RecordTable& table = session_.Table();
    // n counts from 1; outside the table the tip is empty.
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
    // The tip lists the charted channel first, then each overlay in the order it was added.
    for (int other : overlaid_) {
        tip.Overlays.push_back(TipReading(record, other));
    }
    return tip.Text();
}

ChartTipReading MainWindow::TipReading(const BeaconRecord& record, int channel) const {
    const auto i = static_cast<std::size_t>(channel);
    return {form_->Grid()->Caption(i),
            QString::fromStdString(ValueText::Display(
                record.Values[i], ChannelCatalogue::At(i).Rule, locale_.DecimalSeparator())),
            form_->Grid()->UnitText(i)};
}

void MainWindow::SelectChannel(int channel) {
    const auto i = static_cast<std::size_t>(channel);
    if (!GridNavigation::Shown(i)) {
        // Selecting replaces any overlays and rebuilds the chart title from the new channel's
        // caption and unit.
        return;  // a channel the operator cannot see is never charted
    }
    currentChannel_ = channel;
    overlaid_.clear();
    form_->ChartFrame()->setTitle(
        ChartSeries{form_->Grid()->Caption(i), form_->Grid()->UnitText(i), {}}.Legend());
    form_->Grid()->Highlight(i);
    ShowRecord();
    DrawChannelChart(channel);
}

void MainWindow::AddChannel(int channel) {
    const auto i = static_cast<std::size_t>(channel);
    const auto at = std::find(overlaid_.begin(), overlaid_.end(), channel);
    // A hidden channel or the charted one cannot be overlaid. The charted channel's box is
    // re-checked instead, so it always stays ticked.
    if (!GridNavigation::Shown(i) || channel == currentChannel_) {
        form_->Grid()->SetChecked(static_cast<std::size_t>(currentChannel_), true);
        return;
    }
    // A second click removes an overlay. A new one is added only while fewer than
    // ChartOverlayLines::Most are held, so a click on a full list leaves its box unchecked.
    if (at != overlaid_.end()) {
        overlaid_.erase(at);
    } else if (static_cast<int>(overlaid_.size()) < ChartOverlayLines::Most) {
        overlaid_.push_back(channel);
    }
    form_->Grid()->SetChecked(
        i, std::find(overlaid_.begin(), overlaid_.end(), channel) != overlaid_.end());
    DrawChannelChart(currentChannel_);
}

ChartSeries MainWindow::SeriesOf(int channel) const {
    const RecordTable& table = session_.Table();
    const auto i = static_cast<std::size_t>(channel);
    ChartSeries series{form_->Grid()->Caption(i), form_->Grid()->UnitText(i),
                       QVector<double>(table.RecordCount())};
    // Table rows count from 1, and the series' values from 0.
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
        // Each row uses its reception time when it has one, else its on-board time. The count of
        // rows that had a reception time goes to AxisTitle with the total.
        times[r - 1] = reception ? *reception : ChartTimeBase::OnBoard(record);
        received += reception ? 1 : 0;
    }
    form_->Chart()->SetTimes(
        times, ChartTimeBase::AxisTitle(received, static_cast<std::size_t>(times.size())));
    QVector<ChartSeries> overlays;
    for (int other : overlaid_) {
        overlays.push_back(SeriesOf(other));
    }
    // The charted series goes in without values; they are passed to Draw below.
    form_->Chart()->SetOverlays({charted.Caption, charted.Unit, {}}, overlays);
    // Limit lines are those of the charted channel only, not of its overlays.
    form_->Chart()->LimitLines().Show(limits_.For(static_cast<std::size_t>(channel)));
    form_->Chart()->Draw(form_->Bars()->isChecked(), charted.Values, labels);
}

void MainWindow::ShowRecord() {
    const RecordTable& table = session_.Table();
    const int n = form_->Navigator()->value();
    // No position or a position past the table, such as 0 on an empty table, clears the grid and
    // the information line.
    if (n < 1 || n > table.RecordCount()) {
        ShowNoRecord();
        return;
    }
    form_->Chart()->SetMarker(n - 1);
    const BeaconRecord& record = table.Record(n);
    const std::string separator = locale_.DecimalSeparator();
    // Every catalogue channel gets its text and limit state, shown in the grid or not, so hidden
    // cells are never left with an older beacon's values.
    for (std::size_t i = 0; i < ChannelCatalogue::Count; ++i) {
        const std::string text =
            ValueText::Display(record.Values[i], ChannelCatalogue::At(i).Rule, separator);
        form_->Grid()->SetValueText(i, QString::fromStdString(text));
        form_->Grid()->SetLimitState(i, limits_.StateOf(i, record.Values[i]));
    }
    SetInformation(form_->ObcTime(),
                   locale_.DateTimeText(ObcClock::J2000DateTime(record.ObcSeconds)));
    SetInformation(form_->RxTime(),
                   LocaleTexts::FromWindows1252(RxTimeParts::ViewText(record.RxTimeText)));
    SetInformation(form_->Address(), LocaleTexts::FromWindows1252(record.AddressLabel));
}

// A label of the information line keeps its place and width but grows to
// the right when a text (a long locale date, say) would not fit.
void MainWindow::SetInformation(QLabel* label, const QString& text) {
    label->setText(text);
    const int designed = label->property("designedWidth").toInt();
    // The width never falls below the designed width kept in the label's property.
    label->resize(std::max(designed, label->sizeHint().width()), label->height());
}

// After an open that decoded nothing the window shows nothing: no beacon of
// an earlier open is passed off as one of the files opened.
void MainWindow::ShowNoRecord() {
    form_->Chart()->SetMarker(-1);
    form_->Grid()->ClearValues();
    form_->ObcTime()->clear();
    form_->RxTime()->clear();
    form_->Address()->clear();
}

void MainWindow::RefreshNavigator() {
    const int count = session_.Table().RecordCount();
    if (count == 0) {
        form_->Navigator()->setEnabled(false);
        // An empty table disables the navigator and clears the display.
        form_->NavigatorText()->setText(QStringLiteral("#0 / 0"));
        ShowNoRecord();
        return;
    }
    form_->Navigator()->setEnabled(true);
    {
        // Clamping the range would move the value and emit valueChanged back into this method; the
        // blocker prevents that.
        const QSignalBlocker quiet(form_->Navigator());
        form_->Navigator()->setRange(1, count);  // moves the position down to the bound
    }
    form_->NavigatorText()->setText(
        QStringLiteral("#%1 / %2").arg(form_->Navigator()->value()).arg(count));
    ShowRecord();
    // The presenter learns whether the operator is on the newest beacon, which decides whether the
    // view follows new ones.
    liveFollow_->OnNavigatorShown(form_->Navigator()->value(), count);
}

void MainWindow::ResetForOpen() {
    Live().Stop();  // the files opened replace the live pass
    ClearForNewBeacons();
}

void MainWindow::ClearForNewBeacons() {
    form_->Grid()->LoadCaptions();
    form_->Grid()->ClearValues();
    form_->Chart()->ResetZoom();  // a zoom into the old beacons means nothing for the new
}

// What conf.ini and limits.ini had to say at start stays in front until the
// first open has ended: logs named on the command line are read before the
// operator could have read the notes.
void MainWindow::ShowStatus(const QString& text) {
    // Empty parts are removed, so with no notes and "3 beacons" the line reads just "3 beacons",
    // with no stray separator.
    QStringList parts{startNotes_, text};
    parts.removeAll(QString());
    form_->Status()->setText(parts.join(QStringLiteral(" · ")));
}

void MainWindow::LetEventsRun() {
    QCoreApplication::processEvents();
}

// Esc cancels as the progress window's Cancel does.
void MainWindow::WaitWhileReading(const app::FileReading& reading, const QString& path,
                                  int filesDone, int filesChosen) {
    // Esc's cancel action is live only while a file is being read.
    form_->CancelAction()->setEnabled(true);
    progress_.WaitWhile(reading, path, filesDone, filesChosen);
    form_->CancelAction()->setEnabled(false);
}

void MainWindow::RefreshAfterFile() {
    // Selecting the start channel clears overlays and sets up the chart. Its box is then checked,
    // and RefreshNavigator fits the navigator to the new table and shows the record.
    SelectChannel(kStartChannel);
    form_->Grid()->SetChecked(kStartChannel, true);
    RefreshNavigator();
}

void MainWindow::SetOpenEnabled(bool enabled) {
    // The notes are dropped once an open ends, because its summary has already said them.
    if (enabled) {
        startNotes_.clear();  // the open's summary has said them
    }
    form_->OpenAction()->setEnabled(enabled);
    if (enabled) {
        progress_.Hide();  // the open has ended
    }
}

void MainWindow::SetBusy(bool busy) {
    if (busy) {
        // The busy state lasts while hourglass_ holds a value. A second SetBusy(true) replaces it,
        // and SetBusy(false) ends it.
        hourglass_.emplace();
    } else {
        hourglass_.reset();
    }
}

namespace {

QStringList LocalFiles(const QMimeData* data) {
    // No mime data means no files.
    return data != nullptr ? app::PathText::LocalFiles(data->urls()) : QStringList();
}

}  // namespace

void MainWindow::dragEnterEvent(QDragEnterEvent* event) {
    // A drag is offered only when no open is running and it carries at least one local file.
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
    // The dropped files open as a chosen set would.
    open_.Open(files);
}

// The canvas always covers the client area.
void MainWindow::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    // The canvas is only recreated when the designed size differs from it.
    if (canvas_.size() != PictureSize()) {
        canvas_ = QPixmap(PictureSize());
    }
}

// The report is made from what the window shows, so it always matches the screen.
std::vector<TlmEntry> MainWindow::ScreenEntries() const {
    std::vector<TlmEntry> entries;
    for (std::size_t i = 0; i < ChannelCatalogue::Count; ++i) {
        // Caption, value and unit are taken as shown in the grid and converted to Windows-1252,
        // with '?' for characters the code page lacks.
        entries.push_back({LocaleTexts::ToWindows1252(form_->Grid()->Caption(i)),
                           LocaleTexts::ToWindows1252(form_->Grid()->ValueText(i)),
                           LocaleTexts::ToWindows1252(form_->Grid()->UnitText(i))});
    }
    return entries;
}

app::ExportText MainWindow::Report() const {
    return app::BeaconExport::Report(ScreenEntries());
}

app::ExportText MainWindow::Csv() const {
    // Unlike the report, the CSV covers the whole table and uses the locale's decimal separator.
    return app::BeaconExport::Csv(session_.Table(), locale_.DecimalSeparator());
}

// The picture shows neither "B" nor "S": the form and the bottom row as designed.
QImage MainWindow::GrabPicture() {
    return ClientPicture::Take(*centralWidget(), {form_->Bars(), form_->Screenshot()}, [this] {
        // The client is drawn at the top and the bottom row's designed picture right below it, at
        // the client's height; the canvas has exactly that size.
        QPainter painter(&canvas_);
        painter.drawPixmap(0, 0, form_->Client()->grab());
        painter.drawPixmap(0, form_->Client()->height(), form_->Bottom()->DesignedPicture());
        painter.end();
        return canvas_.toImage();
    });
}

void MainWindow::SetLimits(const LimitTable& limits) {
    limits_ = limits;
    // With no records there is nothing to recolour; the new limits apply to the next record shown.
    if (session_.Table().RecordCount() > 0) {
        ShowRecord();
        DrawChannelChart(currentChannel_);
    }
}

void MainWindow::ShowAbout() {
    AboutWindow::ShowOver(*this, dpi_);
}

// Connected: the pass starts from an empty table and grid.
void MainWindow::ShowNewPass() {
    // The old beacons' captions, values and zoom go first. Then the start channel is charted and
    // the navigator set on the now empty table.
    ClearForNewBeacons();
    RefreshAfterFile();
}

void MainWindow::ShiftChartRows(int rows) {
    form_->Chart()->ShiftRows(rows);
}

QString MainWindow::TakeStartNotes() {
    // exchange hands the notes over once and leaves them empty, so ShowStatus no longer puts them
    // in front.
    return std::exchange(startNotes_, QString());
}

}  // namespace orvanta::ui
