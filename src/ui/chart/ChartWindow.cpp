// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/chart/ChartWindow.h"

#include <QAction>
#include <QMouseEvent>
#include <QScreen>
#include <QStyle>
#include <QVBoxLayout>

#include "ui/chart/ChannelChart.h"

namespace orvanta::ui {

namespace {

// Of the screen's free area the window takes this share at first.
constexpr double kScreenShare = 0.8;
// Small enough for any screen, large enough to read a chart.
constexpr int kSmallestWidth = 320;
constexpr int kSmallestHeight = 200;

// Opens on a double-click where the watched widget shows itself, not a child.
class DoubleClickOpener : public QObject {
  public:
    DoubleClickOpener(QWidget& title, std::function<void()> open)
        : QObject(&title), title_(title), open_(std::move(open)) {
        title.installEventFilter(this);
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == &title_ && event->type() == QEvent::MouseButtonDblClick) {
            const auto* mouse = static_cast<QMouseEvent*>(event);
            if (mouse->button() == Qt::LeftButton &&
                title_.childAt(mouse->position().toPoint()) == nullptr) {
                open_();
                return true;
            }
        }
        return QObject::eventFilter(watched, event);
    }

  private:
    QWidget& title_;
    std::function<void()> open_;
};

}  // namespace

const QString ChartWindow::OpenText = QStringLiteral("Open chart in a window");

ChartWindow::ChartWindow(ChannelChart& source, std::function<QString()> title, QWidget* owner)
    : QWidget(owner, Qt::Window), chart_(new ChannelChart(this)), title_(std::move(title)) {
    setObjectName(QStringLiteral("ChartWindow"));
    setAttribute(Qt::WA_DeleteOnClose);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(chart_);
    chart_->setObjectName(QStringLiteral("ChartWindowChart"));
    chart_->setFont(source.font());
    chart_->setToolTip(source.toolTip());
    chart_->setMinimumSize(kSmallestWidth, kSmallestHeight);
    // The source's switches (the time axis) stay shared; saving is this chart's.
    for (QAction* action : source.Plot()->actions()) {
        if (action->objectName() != QLatin1String("MenuChartSave") &&
            action->objectName() != QLatin1String("MenuChartWindow")) {
            chart_->Plot()->addAction(action);
        }
    }
    auto* save = new QAction(QStringLiteral("Save chart as…"), chart_);
    save->setObjectName(QStringLiteral("MenuChartSave"));
    connect(save, &QAction::triggered, this, &ChartWindow::SaveAsked);
    chart_->Plot()->addAction(save);
    chart_->Plot()->setContextMenuPolicy(Qt::ActionsContextMenu);
    connect(&source, &ChannelChart::Drawn, this, &ChartWindow::ShowTitle);
    PlaceOnScreen(source.size());
    chart_->Follow(source);
    ShowTitle();
}

void ChartWindow::ShowInFront() {
    show();
    raise();
    activateWindow();
}

void ChartWindow::ShowTitle() {
    const QString title = title_();
    setWindowTitle(title.isEmpty() ? QStringLiteral("Chart") : title);
}

// Most of the owner's screen, centred on it, so the chart has room to grow;
// never smaller than the chart it follows, unless the screen is.
void ChartWindow::PlaceOnScreen(const QSize& source) {
    const QWidget* owner = parentWidget();
    QScreen* screen = owner != nullptr ? owner->screen() : this->screen();
    const QRect area = screen->availableGeometry();
    const QMargins margins = layout()->contentsMargins();
    const QSize least = source.grownBy(margins).expandedTo(QSize(kSmallestWidth, kSmallestHeight));
    const QSize size = (area.size() * kScreenShare).expandedTo(least).boundedTo(area.size());
    setGeometry(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, size, area));
}

void ChartWindow::OpenOnDoubleClick(QWidget& title, std::function<void()> open) {
    new DoubleClickOpener(title, std::move(open));
}

}  // namespace orvanta::ui
