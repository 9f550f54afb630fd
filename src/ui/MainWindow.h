// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QMainWindow>
#include <QPixmap>
#include <QVector>
#include <memory>
#include <optional>
#include <vector>

#include "app/ChartSaveCommand.h"
#include "app/ChartSaveView.h"
#include "app/DecoderSession.h"
#include "app/ExportCommand.h"
#include "app/ExportCommandView.h"
#include "app/OpenCommand.h"
#include "app/OpenCommandView.h"
#include "app/ScreenshotCommand.h"
#include "app/ScreenshotView.h"
#include "export/TlmEntry.h"
#include "limits/LimitTable.h"
#include "model/BeaconRecord.h"
#include "settings/Configuration.h"
#include "ui/DialogChartFileChooser.h"
#include "ui/DialogExportFileChooser.h"
#include "ui/LiveFollowPresenter.h"
#include "ui/LiveFollowView.h"
#include "ui/LocaleTexts.h"
#include "ui/LogsWindow.h"
#include "ui/MainWindowForm.h"
#include "ui/ReadingProgress.h"
#include "ui/RecordNumberAsker.h"
#include "ui/WaitCursor.h"
#include "ui/chart/ChartData.h"
#include "ui/chart/ChartWindowOpener.h"

class QLabel;
class QScreen;

namespace orvanta::ui {

class ChannelChart;

// The decoder's one window: the grid of the 76 channels of one beacon, its
// address and times, the history chart of the selected channel, and the
// bottom row with the status line and the record navigator. MainWindowForm
// builds the widgets, LiveFollowPresenter follows a live pass; the window
// connects them to the commands and shows the beacons.
class MainWindow : public QMainWindow,
                   private app::OpenCommandView,
                   private app::ExportCommandView,
                   private app::ChartSaveView,
                   private app::ScreenshotView,
                   private LiveFollowView,
                   public LogsWindow {
    Q_OBJECT

  public:
    static const QString Caption;

    MainWindow(app::DecoderSession& session, app::LogFileChooser& chooser,
               app::MessagePresenter& messages, Configuration config = {},
               QWidget* parent = nullptr);

    app::OpenCommand& Opener() { return open_; }
    // LogsWindow
    QStringList LogsRead() const override;
    void ReadLogs(const QStringList& paths) override { open_.Open(paths); }
    // "Save chart as…" asks through a dialog unless told otherwise.
    void SetChartFileChooser(app::ChartFileChooser& chooser) { chartSave_.SetChooser(chooser); }
    // An export whose usual name will not do asks through a dialog unless told otherwise.
    void SetExportFileChooser(app::ExportFileChooser& chooser) { export_.SetChooser(chooser); }
    int CurrentChannel() const { return currentChannel_; }
    const std::vector<int>& Overlaid() const { return overlaid_; }

    void SelectChannel(int channel);
    // Ctrl+click: charts the channel over the selected one, or takes it
    // off again; four channels at most.
    void AddChannel(int channel);
    void DrawChannelChart(int channel);
    void ShowRecord();
    void RefreshNavigator() override;

    // Out-of-bounds values are coloured in the grid and the charted
    // channel's limits drawn in the chart.
    void SetLimits(const LimitTable& limits);

    void ShowAbout();
    // The chart in a window of its own that can grow with the screen; the
    // chart's menu and a double-click on its title open it.
    void OpenChartWindow() { chartWindow_->Open(); }
    // Ctrl+G asks through a dialog unless told otherwise.
    void SetRecordNumberAsker(RecordNumberAsker& asker);

    // The live pass: "Connect to TNC…" asks where, ConnectTo() goes there
    // directly (the command line's --connect), "Disconnect" ends it.
    void ConnectToTnc() { liveFollow_->ConnectToTnc(); }
    void ConnectTo(const app::TncAddress& address) { liveFollow_->ConnectTo(address); }
    void DisconnectTnc() { liveFollow_->Disconnect(); }
    app::LiveSession& Live() { return liveFollow_->Session(); }
    // Tests answer the connect dialog themselves.
    void SetTncChooser(app::TncChooser& chooser) { liveFollow_->SetTncChooser(chooser); }

    // Designed size on a screen that holds it with `frame` round it;
    // otherwise the screen's free area, the form scrolling inside above the
    // bottom row. The window fits itself with the frame it is given.
    void FitToScreen(const QMargins& frame);

  protected:
    void resizeEvent(QResizeEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void showEvent(QShowEvent* event) override;
    // Log files dropped on the window are opened as the open command would.
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

  private:
    // OpenCommandView and the views of the exports, the screenshot and the chart's picture
    void ResetForOpen() override;
    void ShowStatus(const QString& text) override;
    void LetEventsRun() override;
    void WaitWhileReading(const app::FileReading& reading, const QString& path, int filesDone,
                          int filesChosen) override;
    void RefreshAfterFile() override;
    void SetOpenEnabled(bool enabled) override;
    void SetBusy(bool busy) override;
    QString Title() const override { return windowTitle(); }
    QStringList Logs() const override;
    QString NamedAfter() const override { return session_.CurrentInputFile(); }
    // ExportCommandView
    bool HasBeacons() const override { return session_.Table().RecordCount() > 0; }
    app::ExportText Report() const override;
    app::ExportText Csv() const override;
    // ScreenshotView
    QImage GrabPicture() override;
    // ChartSaveView
    QByteArray ChartPicture(app::ChartPictureFormat format) override;
    // LiveFollowView (RefreshNavigator is public)
    void ShowNewPass() override;
    void RedrawChart() override { DrawChannelChart(currentChannel_); }
    void ShiftChartRows(int rows) override;
    void StopOpen() override { open_.Stop(); }
    QString TakeStartNotes() override;

    // The 76 channels as the grid shows them, in catalogue order.
    std::vector<TlmEntry> ScreenEntries() const;
    void ConnectForm();
    void ConnectChart();
    void ShowTimeAxis(bool on);
    void FitToScreen();
    QSize PictureSize() const;
    QMargins FrameMargins() const;
    void WatchAvailableArea(QScreen* screen);
    void ShowNoRecord();
    // The hover text of record n in the history chart.
    QString ChartTip(int n) const;
    ChartTipReading TipReading(const BeaconRecord& record, int channel) const;
    ChartSeries SeriesOf(int channel) const;
    void SetInformation(QLabel* label, const QString& text);
    void ClearForNewBeacons();

    app::DecoderSession& session_;
    app::MessagePresenter& messages_;
    Configuration config_;
    app::OpenCommand open_;
    DialogChartFileChooser dialogChartChooser_;
    DialogExportFileChooser dialogExportChooser_;
    app::ExportCommand export_;
    app::ScreenshotCommand screenshot_;
    app::ChartSaveCommand chartSave_;
    std::optional<WaitCursor> hourglass_;
    std::unique_ptr<RecordNumberAsker> recordAsker_;
    ReadingProgress progress_;
    QPixmap canvas_;  // the screenshot's copy of the client area
    LocaleTexts locale_;
    // conf.ini's and limits.ini's notes, kept in the status line until the first open has ended
    QString startNotes_;
    LimitTable limits_;
    double dpi_;
    int currentChannel_ = 0;
    std::vector<int> overlaid_;  // charted over the current channel

    std::unique_ptr<MainWindowForm> form_;
    bool fittedOnShow_ = false;
    QMargins knownFrame_;  // the window manager's frame as last seen
    QMetaObject::Connection areaWatch_;
    ChartWindowOpener* chartWindow_ = nullptr;
    std::unique_ptr<LiveFollowPresenter> liveFollow_;  // made once the form is built
};

}  // namespace orvanta::ui
