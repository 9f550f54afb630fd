// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/chart/ChartMenu.h"

#include <QAction>

#include "ui/chart/ChannelChart.h"
#include "ui/chart/ChartWindow.h"

namespace orvanta::ui {

// The chart's own window copies these entries by their names, all but
// saving and opening, which are its own there.
ChartMenu ChartMenu::AddTo(ChannelChart& chart) {
    ChartMenu menu;
    menu.Time = new QAction(QStringLiteral("Time axis"), &chart);
    menu.Time->setObjectName(QStringLiteral("MenuChartTime"));
    menu.Time->setCheckable(true);
    chart.Plot()->addAction(menu.Time);
    menu.Save = new QAction(QStringLiteral("Save chart as…"), &chart);
    menu.Save->setObjectName(QStringLiteral("MenuChartSave"));
    chart.Plot()->addAction(menu.Save);
    menu.Window = new QAction(ChartWindow::OpenText, &chart);
    menu.Window->setObjectName(QStringLiteral("MenuChartWindow"));
    chart.Plot()->addAction(menu.Window);
    chart.Plot()->setContextMenuPolicy(Qt::ActionsContextMenu);
    return menu;
}

}  // namespace orvanta::ui
