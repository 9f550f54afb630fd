// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QMainWindow>
#include <QString>
#include <QStringList>
#include <QVector>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/ChartFileChooser.h"
#include "app/ChartSaveCommand.h"
#include "app/ChartSaveView.h"
#include "app/ExportCommand.h"
#include "app/ExportCommandView.h"
#include "app/ExportFileChooser.h"
#include "app/LiveSession.h"
#include "app/LogFileChooser.h"
#include "app/MessagePresenter.h"
#include "app/OpenCommand.h"
#include "app/OpenCommandView.h"
#include "app/SatelliteLiveBeacons.h"
#include "app/SatelliteSession.h"
#include "app/ScreenshotCommand.h"
#include "app/ScreenshotView.h"
#include "app/TncAddress.h"
#include "app/TncChooser.h"
#include "limits/LimitTable.h"
#include "ui/DialogChartFileChooser.h"
#include "ui/DialogExportFileChooser.h"
#include "ui/LiveFollowPresenter.h"
#include "ui/LiveFollowView.h"
#include "ui/LogsWindow.h"
#include "ui/ReadingProgress.h"
#include "ui/RecordNumberAsker.h"
#include "ui/WaitCursor.h"
#include "ui/WindowMenus.h"
#include "ui/chart/ChartWindowOpener.h"

class QAction;
class QCheckBox;
class QLabel;
class QLineEdit;
class QMenu;
class QScrollArea;
class QScrollBar;

namespace orvanta::ui {

class ChannelChart;
class NavigatorKeys;
class SatelliteGrid;

// The window of a satellite defined by data, laid out from its fields: the
// grid of the beacon at the navigator's position, the chart of the field
// clicked (with gaps where beacons lack it), and a bottom row of the fields'
// filter and "Hide absent", the status line, the beacon's reception time
// and source, and the navigator. It resizes freely; the grid's columns
// reflow with its width.
class SatelliteWindow : public QMainWindow,
                        private app::OpenCommandView,
                        private app::ChartSaveView,
                        private app::ExportCommandView,
                        private app::ScreenshotView,
                        private LiveFollowView,
                        public LogsWindow {
    Q_OBJECT

  public:
    SatelliteWindow(app::SatelliteSession& session, app::LogFileChooser& chooser,
                    app::MessagePresenter& messages, QWidget* parent = nullptr);
    ~SatelliteWindow() override;

    // Reads the files in reading order as one open; one that cannot be read
    // is named with its reason, and the others are still read.
    void Open(const QStringList& paths);
    // File → Open: the chooser's files.
    void OpenChosen();
    // LogsWindow
    QStringList LogsRead() const override { return session_.Selection(); }
    void ReadLogs(const QStringList& paths) override { Open(paths); }

    const app::SatelliteSession& Session() const { return session_; }
    SatelliteGrid& Grid() { return *grid_; }
    ChannelChart& Chart() { return *chart_; }
    QScrollArea& GridScroller() { return *scroller_; }
    QScrollBar& Navigator() { return *navigator_; }
    QString StatusText() const;
    // The charted field, -1 before any.
    int CurrentField() const { return currentField_; }
    // Charts `field` when it holds numbers; a field of texts is only marked.
    void SelectField(int field);
    // Ctrl+click: draws the field over the charted one, or takes it off
    // again; four fields at most.
    void AddField(int field);
    const std::vector<int>& OverlaidFields() const { return overlaid_; }
    // The chart against reception time ("T") or by beacon.
    void ShowTimeAxis(bool on);
    // "Save chart as…" asks through a dialog unless told otherwise.
    void SetChartFileChooser(app::ChartFileChooser& chooser) { chartSave_.SetChooser(chooser); }
    void SaveChart();
    // The chart in a window of its own, as the built-in window opens it.
    void OpenChartWindow() { chartWindow_->Open(); }
    // The beacon shown, from 1; 0 when none is loaded.
    int Record() const;
    // Ctrl+G asks through a dialog unless told otherwise.
    void SetRecordNumberAsker(RecordNumberAsker& asker);
    // TLM File → Write TLM File / Write CSV File, as the built-in window
    // writes them; an export whose usual name will not do asks through a
    // dialog unless told otherwise. Nothing is written while files are read.
    void WriteTlmFile();
    void WriteCsvFile();
    void SetExportFileChooser(app::ExportFileChooser& chooser) { export_.SetChooser(chooser); }
    // Colours values out of bounds and draws the charted field's limits; a
    // problem with the limits file is said in the status line.
    void SetLimits(const LimitTable& limits, const QString& problem);
    // S: a BMP picture of the window's client area, as the built-in window
    // takes it, in `imageFolder` (conf.ini's IMAGE_PATH); `shown` false hides it.
    void SetScreenshot(const std::string& imageFolder, bool shown,
                       std::filesystem::path picturesFolder = {});
    void SaveScreenshot() { screenshot_.Run(); }
    // The live pass: "Connect to TNC…" asks where (the last choice offered),
    // ConnectTo() goes there directly, "Disconnect" ends it. Beacons show as
    // they arrive, the navigator following the newest while it is on it;
    // every frame goes to a recording in `recordFolder`.
    void SetLiveSettings(const QString& recordFolder, const QString& configFolder);
    void ConnectToTnc();
    void ConnectTo(const app::TncAddress& address);
    void DisconnectTnc() { liveFollow_->Disconnect(); }
    app::LiveSession& Live() { return liveFollow_->Session(); }
    void SetTncChooser(app::TncChooser& chooser);

  protected:
    void closeEvent(QCloseEvent* event) override;
    // The chart is drawn once it has a size.
    bool eventFilter(QObject* watched, QEvent* event) override;
    // Logs dropped on the window are opened as File → Open would.
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

  private:
    void BuildMenu();
    void BuildClient();
    QWidget* BuildBottomRow();
    void PlaceParts();
    void FitToScreen();
    // OpenCommandView
    void ResetForOpen() override;
    void LetEventsRun() override;
    void WaitWhileReading(const app::FileReading& reading, const QString& path, int filesDone,
                          int filesChosen) override;
    void RefreshAfterFile() override;
    void SetOpenEnabled(bool enabled) override;
    void SetBusy(bool busy) override;
    // OpenCommandView and the views of the exports and the chart's picture
    void ShowStatus(const QString& text) override;
    QString Title() const override { return windowTitle(); }
    QStringList Logs() const override;
    QString NamedAfter() const override { return session_.CurrentInputFile(); }
    // ExportCommandView
    bool HasBeacons() const override { return !session_.Table().Empty(); }
    app::ExportText Report() const override;
    app::ExportText Csv() const override;
    // ScreenshotView
    QImage GrabPicture() override;
    // ChartSaveView
    QByteArray ChartPicture(app::ChartPictureFormat format) override;
    void UpdateTitle();
    // LiveFollowView
    void ShowNewPass() override;
    void RefreshNavigator() override;
    void RedrawChart() override;
    void ShiftChartRows(int rows) override;
    void StopOpen() override { open_.Stop(); }
    QString TakeStartNotes() override { return {}; }
    void ShowRecord();
    // The beacon's reception time and source address beside the navigator.
    void ShowDetails(int row);
    void FilterFields(const QString& typed);
    void DrawChart();
    QString ValueText(int row, int field) const;
    QString ChartTip(int row) const;
    bool Chartable(int field) const;
    void SayNotCharted(int field);
    QString Legend(int field) const;
    void BuildChartRow(QWidget* frame);
    void MakeLiveFollow(const QString& configFolder, const QString& recordFolder);
    void ChooseFirstChartedField();

    app::SatelliteSession& session_;
    app::MessagePresenter& messages_;
    std::unique_ptr<RecordNumberAsker> dialogAsker_;
    DialogChartFileChooser dialogChartChooser_;
    app::ChartSaveCommand chartSave_;
    DialogExportFileChooser dialogExportChooser_;
    app::ExportCommand export_;
    app::ScreenshotCommand screenshot_;
    app::OpenCommand open_;
    ReadingProgress progress_;
    std::optional<WaitCursor> hourglass_;
    QWidget* client_ = nullptr;
    QScrollArea* scroller_ = nullptr;
    SatelliteGrid* grid_ = nullptr;
    QWidget* chartFrame_ = nullptr;
    ChannelChart* chart_ = nullptr;
    ChartWindowOpener* chartWindow_ = nullptr;
    QCheckBox* bars_ = nullptr;
    QCheckBox* timeBox_ = nullptr;
    QLabel* chartTitle_ = nullptr;
    QAction* timeAction_ = nullptr;  // the chart menu's "Time axis"
    std::vector<int> overlaid_;      // charted over the current field
    QWidget* bottom_ = nullptr;
    QLineEdit* status_ = nullptr;
    QLineEdit* navigatorText_ = nullptr;
    QLineEdit* filter_ = nullptr;
    QCheckBox* hideAbsent_ = nullptr;
    QLineEdit* details_ = nullptr;
    QScrollBar* navigator_ = nullptr;
    NavigatorKeys* navigatorKeys_ = nullptr;
    LimitTable limits_;
    app::SatelliteLiveBeacons liveBeacons_;
    std::unique_ptr<LiveFollowPresenter> liveFollow_;  // made once the bottom row is built
    app::TncChooser* tncChooser_ = nullptr;            // a test's, kept across presenters
    WindowMenus menus_;
    QAction* screenshotAction_ = nullptr;
    int currentField_ = -1;
    bool fittedOnShow_ = false;
    bool reading_ = false;
    bool chartStale_ =
        false;  // drawn once the window shows  // files are being read into the table
};

}  // namespace orvanta::ui
