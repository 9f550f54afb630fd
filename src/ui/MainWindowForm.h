// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QRect>
#include <QString>
#include <functional>
#include <vector>

#include "ui/WindowMenus.h"
#include "ui/chart/ChartMenu.h"

class QAction;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMainWindow;
class QPushButton;
class QScrollArea;
class QScrollBar;
class QWidget;

namespace orvanta::ui {

class BottomRow;
class ChannelChart;
class ChannelGrid;
class NavigatorKeys;
class RecordNumberAsker;

// The decoder window's widgets, laid out as designed (in twips at the
// screen's resolution) and named as the window's tests find them: the
// grid, the information line, the chart frame with its switches, the bottom
// row, the menu and the keyboard's order. What the widgets do is the
// window's to connect.
class MainWindowForm {
  public:
    // Builds the form into `window`. `records` tells the navigator's keys
    // how many beacons are loaded; `asker` answers Ctrl+G.
    MainWindowForm(QMainWindow& window, double dpi, int tableCapacity, std::function<int()> records,
                   RecordNumberAsker& asker);

    // The designed form above the bottom row, inside the scroller.
    QWidget* Client() const { return client_; }
    QScrollArea* Scroller() const { return scroller_; }
    BottomRow* Bottom() const { return bottomRow_; }

    ChannelGrid* Grid() const { return grid_; }
    QLabel* Address() const { return address_; }  // Label6
    QLabel* ObcTime() const { return obcTime_; }  // Label1
    QLabel* RxTime() const { return rxTime_; }    // Label5

    QGroupBox* ChartFrame() const { return chartFrame_; }
    ChannelChart* Chart() const { return chart_; }
    QCheckBox* Bars() const { return bars_; }
    QCheckBox* TimeBox() const { return timeBox_; }  // "T": the chart against time
    // The chart's own menu.
    QAction* TimeAction() const { return chartMenu_.Time; }
    QAction* SaveChartAction() const { return chartMenu_.Save; }
    QAction* ChartWindowAction() const { return chartMenu_.Window; }

    QPushButton* Screenshot() const { return screenshot_; }
    QLineEdit* Status() const { return status_; }
    QLineEdit* NavigatorText() const { return navigatorText_; }
    QScrollBar* Navigator() const { return navigator_; }
    NavigatorKeys* Keys() const { return navigatorKeys_; }

    QAction* OpenAction() const { return menus_.Open; }
    QAction* ExitAction() const { return menus_.Exit; }
    QAction* ConnectAction() const { return menus_.Connect; }
    QAction* DisconnectAction() const { return menus_.Disconnect; }
    QAction* CancelAction() const { return menus_.Cancel; }  // Esc while files are read
    QAction* CsvAction() const { return menus_.Csv; }
    QAction* TlmAction() const { return menus_.Tlm; }
    QAction* InfoAction() const { return menus_.Info; }

  private:
    void BuildClientArea(int tableCapacity);
    void BuildMenu();
    void BuildInformationLine();
    void BuildChartFrame();
    void PlaceChartBoxes();
    void BuildChartSwitches();
    void BuildBottomRow();
    void BuildKeyboard(std::function<int()> records, RecordNumberAsker& asker);
    QLabel* MakeLabel(const char* name, const QString& text, bool bold) const;
    QRect Px(int left, int top, int width, int height) const;

    QMainWindow& window_;
    double dpi_;
    QWidget* client_ = nullptr;
    QScrollArea* scroller_ = nullptr;
    BottomRow* bottomRow_ = nullptr;
    ChannelGrid* grid_ = nullptr;
    QLabel* address_ = nullptr;
    QLabel* obcTime_ = nullptr;
    QLabel* rxTime_ = nullptr;
    QGroupBox* chartFrame_ = nullptr;
    ChannelChart* chart_ = nullptr;
    QCheckBox* bars_ = nullptr;
    // The chart's switches, left to right, in the chart frame's title row.
    std::vector<QCheckBox*> chartBoxes_;
    QCheckBox* timeBox_ = nullptr;
    ChartMenu chartMenu_;
    QPushButton* screenshot_ = nullptr;
    QLineEdit* status_ = nullptr;
    QLineEdit* navigatorText_ = nullptr;
    QScrollBar* navigator_ = nullptr;
    NavigatorKeys* navigatorKeys_ = nullptr;
    WindowMenus menus_;
};

}  // namespace orvanta::ui
