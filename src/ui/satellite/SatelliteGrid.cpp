// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/satellite/SatelliteGrid.h"

#include <QEvent>
#include <QFontMetrics>
#include <QLabel>
#include <QMouseEvent>
#include <QPalette>
#include <QVariant>
#include <algorithm>

#include "ui/LimitColors.h"
#include "ui/ValueBox.h"

namespace orvanta::ui {

namespace {

// Captions and units wider than these are elided, the whole in the tooltip,
// so one long caption does not halve the columns.
constexpr int kMostCaptionWidth = 220;
constexpr int kMostUnitWidth = 70;
constexpr int kBoxCharacters = 14;
constexpr int kInnerGap = 4;
constexpr int kCellGap = 6;
const char* const kFieldProperty = "field";

QString CaptionOf(const definition::FieldChannel& channel) {
    return QString::fromStdString(channel.caption.empty() ? channel.name : channel.caption);
}

QLabel* ElidedLabel(const QString& text, int width, QWidget* parent) {
    auto* label = new QLabel(parent);
    const QFontMetrics metrics(label->font());
    const QString shown = metrics.elidedText(text, Qt::ElideRight, width);
    label->setText(shown);
    label->setToolTip(shown == text ? QString() : text);
    return label;
}

}  // namespace

SatelliteGrid::SatelliteGrid(const definition::Definition& satellite, QWidget* parent)
    : QWidget(parent) {
    MeasureCell(satellite);
    for (const definition::FieldChannel& channel : satellite.channels) {
        QLabel* caption = ElidedLabel(CaptionOf(channel), captionWidth_, this);
        caption->setProperty(kFieldProperty, FieldCount());
        caption->installEventFilter(this);
        captions_.push_back(caption);
        auto* box = new ValueBox(this);
        box->setObjectName(QString::fromStdString(channel.name));
        box->setProperty(kFieldProperty, FieldCount());
        box->installEventFilter(this);
        boxes_.push_back(box);
        units_.push_back(ElidedLabel(QString::fromStdString(channel.unit), unitWidth_, this));
    }
    texts_.resize(boxes_.size());
    stale_.assign(boxes_.size(), false);
    states_.assign(boxes_.size(), LimitState::InBounds);
    Arrange(app::SatelliteLayout::Reflow(FieldCount(), cell_.width, cell_));
}

void SatelliteGrid::MeasureCell(const definition::Definition& satellite) {
    const QFontMetrics metrics(font());
    for (const definition::FieldChannel& channel : satellite.channels) {
        captionWidth_ = std::max(captionWidth_, metrics.horizontalAdvance(CaptionOf(channel)));
        unitWidth_ =
            std::max(unitWidth_, metrics.horizontalAdvance(QString::fromStdString(channel.unit)));
    }
    captionWidth_ = std::min(captionWidth_ + kInnerGap, kMostCaptionWidth);
    unitWidth_ = std::min(unitWidth_ + kInnerGap, kMostUnitWidth);
    boxWidth_ = metrics.horizontalAdvance(QLatin1Char('0')) * kBoxCharacters;
    const ValueBox probe;
    cell_.height = probe.sizeHint().height();
    cell_.width = captionWidth_ + boxWidth_ + kInnerGap + unitWidth_;
    cell_.gap = kCellGap;
}

void SatelliteGrid::Arrange(app::SatelliteLayout::GridShape shape) {
    shape_ = shape;
    for (int i = 0; i < FieldCount(); ++i) {
        const auto place = app::SatelliteLayout::PlaceOf(i, shape);
        const int x = place.column * (cell_.width + cell_.gap);
        const int y = place.row * (cell_.height + cell_.gap);
        const auto at = static_cast<std::size_t>(i);
        captions_[at]->setGeometry(x, y, captionWidth_, cell_.height);
        boxes_[at]->setGeometry(x + captionWidth_, y, boxWidth_, cell_.height);
        units_[at]->setGeometry(x + captionWidth_ + boxWidth_ + kInnerGap, y, unitWidth_,
                                cell_.height);
    }
    setFixedSize(app::SatelliteLayout::WidthOf(shape, cell_),
                 app::SatelliteLayout::HeightOf(shape, cell_));
    ShowStaleInView();
}

QRect SatelliteGrid::InView() const {
    const QWidget* viewport = parentWidget();
    return viewport == nullptr ? rect() : QRect(-pos(), viewport->size());
}

void SatelliteGrid::SetValueText(int field, const QString& text) {
    const auto at = static_cast<std::size_t>(field);
    if (texts_[at] == text && !stale_[at]) {
        return;
    }
    texts_[at] = text;
    ValueBox* box = boxes_[at];
    stale_[at] = !InView().intersects(box->geometry());
    if (!stale_[at]) {
        box->SetWholeText(text);
    }
}

void SatelliteGrid::ClearValues() {
    for (int field = 0; field < FieldCount(); ++field) {
        SetValueText(field, QString());
        SetLimitState(field, LimitState::InBounds);
    }
}

void SatelliteGrid::ShowStaleInView() {
    const QRect view = InView();
    for (std::size_t at = 0; at < boxes_.size(); ++at) {
        if (stale_[at] && view.intersects(boxes_[at]->geometry())) {
            boxes_[at]->SetWholeText(texts_[at]);
            stale_[at] = false;
        }
    }
}

// The scroll area scrolls by moving the grid.
void SatelliteGrid::moveEvent(QMoveEvent* event) {
    QWidget::moveEvent(event);
    ShowStaleInView();
}

void SatelliteGrid::SetSelected(int field) {
    const int before = selected_;
    selected_ = field;
    for (const int changed : {before, field}) {
        if (changed >= 0 && changed < FieldCount()) {
            Paint(changed);
        }
    }
}

void SatelliteGrid::SetLimitState(int field, LimitState state) {
    const auto at = static_cast<std::size_t>(field);
    if (states_[at] != state) {
        states_[at] = state;
        Paint(field);
    }
}

// A box in bounds and not charted keeps the style's own colours.
void SatelliteGrid::Paint(int field) {
    const auto at = static_cast<std::size_t>(field);
    ValueBox* box = boxes_[at];
    if (states_[at] == LimitState::InBounds && field != selected_) {
        box->setPalette(QPalette());
        return;
    }
    const LimitColors::Box colors = LimitColors::ValueBox(states_[at], field == selected_);
    QPalette palette;
    palette.setColor(QPalette::Base, colors.Background);
    if (colors.Text) {
        palette.setColor(QPalette::Text, *colors.Text);
    }
    box->setPalette(palette);
}

bool SatelliteGrid::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonPress) {
        const QVariant field = watched->property(kFieldProperty);
        if (field.isValid()) {
            const auto* press = static_cast<QMouseEvent*>(event);
            emit FieldClicked(field.toInt(), (press->modifiers() & Qt::ControlModifier) != 0);
        }
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace orvanta::ui
