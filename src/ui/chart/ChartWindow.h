// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QWidget>
#include <functional>

namespace orvanta::ui {

class ChannelChart;

// The history chart in a window of its own that can be made as large as
// the screen: it shows what the chart it was opened from shows and follows
// it (channels, navigator, a live pass), with all the chart's tools and a
// zoom of its own. Closing it changes nothing in the window it came from.
class ChartWindow : public QWidget {
    Q_OBJECT

  public:
    // The menu entry that opens it, as both windows name it.
    static const QString OpenText;

    // `title` names what the chart shows, asked again at each draw.
    ChartWindow(ChannelChart& source, std::function<QString()> title, QWidget* owner);

    ChannelChart& Chart() { return *chart_; }
    // Shows the window, or brings it to the front when it is shown.
    void ShowInFront();

    // Calls `open` on a double-click on `title` where none of its children
    // (a chart, a switch) stands: on the title a chart frame shows.
    static void OpenOnDoubleClick(QWidget& title, std::function<void()> open);

  signals:
    // "Save chart as…" in this window's chart menu: the owner saves this
    // window's chart, at its size.
    void SaveAsked();

  private:
    void ShowTitle();
    void PlaceOnScreen(const QSize& source);

    ChannelChart* chart_;
    std::function<QString()> title_;
};

}  // namespace orvanta::ui
