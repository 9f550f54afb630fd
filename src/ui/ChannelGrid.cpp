// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/ChannelGrid.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

#include "ui/Twips.h"
#include "ui/WindowColors.h"

namespace orvanta::ui {

namespace {

// Twips inside the frame: the three columns, the row pitch and the sizes.
constexpr int kColumnX[] = {120, 3480, 6840};
constexpr int kRowPitch = 240;
constexpr int kValueOffset = 1920;
constexpr int kUnitOffset = 2760;
// Channel 58 lies below the frame's visible part.
constexpr int kHiddenRow = 40;

void SetBackground(QWidget* w, const QColor& color) {
    QPalette p = w->palette();
    p.setColor(QPalette::Base, color);
    p.setColor(QPalette::Window, color);
    w->setPalette(p);
}

void SetTextColor(QWidget* w, const QColor& color) {
    QPalette p = w->palette();
    p.setColor(QPalette::Text, color);
    w->setPalette(p);
}

}  // namespace

ChannelGrid::ChannelGrid(double logicalDpi, QWidget* parent) : QGroupBox(parent) {
    setObjectName(QStringLiteral("Frame2"));
    for (std::size_t i = 0; i < Count; ++i) {
        const QString n = QString::number(i);
        selectors_[i] = new QRadioButton(this);
        selectors_[i]->setObjectName(QStringLiteral("Option1_") + n);
        selectors_[i]->setAutoExclusive(false);  // SelectChannel clears the others itself
        values_[i] = new QLineEdit(this);
        values_[i]->setObjectName(QStringLiteral("Text1_") + n);
        values_[i]->setReadOnly(true);
        values_[i]->setFocusPolicy(Qt::ClickFocus);
        SetBackground(values_[i], WindowColors::Background());
        units_[i] = new QLabel(this);
        units_[i]->setObjectName(QStringLiteral("Label2_") + n);
        Place(i, logicalDpi);
        connect(selectors_[i], &QRadioButton::clicked, this,
                [this, i] { emit ChannelClicked(static_cast<int>(i)); });
    }
    SetTextColor(values_[42], WindowColors::LightGrey());
    SetTextColor(values_[14], WindowColors::Grey());
}

void ChannelGrid::Place(std::size_t channel, double dpi) {
    const auto& place = ChannelCatalogue::At(channel).Place;
    const int x = place ? kColumnX[place->Column - 1] : kColumnX[1];
    const int y = kRowPitch * (place ? place->Row : kHiddenRow);
    auto px = [dpi](int twips) { return Twips::ToPixels(twips, dpi); };
    selectors_[channel]->setGeometry(px(x), px(y), px(1815), px(255));
    values_[channel]->setGeometry(px(x + kValueOffset), px(y), px(735), px(285));
    units_[channel]->setGeometry(px(x + kUnitOffset), px(y), px(375), px(255));
}

void ChannelGrid::LoadCaptions() {
    for (std::size_t i = 0; i < Count; ++i) {
        const Channel& c = ChannelCatalogue::At(i);
        selectors_[i]->setText(
            QString::fromLatin1(c.Caption.data(), static_cast<qsizetype>(c.Caption.size())));
        if (!c.Unit.empty()) {
            units_[i]->setText(
                QString::fromLatin1(c.Unit.data(), static_cast<qsizetype>(c.Unit.size())));
        }
    }
}

void ChannelGrid::ClearValues() {
    for (QLineEdit* box : values_) {
        box->clear();
    }
}

void ChannelGrid::SetValueText(std::size_t channel, const QString& text) {
    values_[channel]->setText(text);
    values_[channel]->setCursorPosition(0);
}

QString ChannelGrid::Caption(std::size_t channel) const {
    return selectors_[channel]->text();
}
QString ChannelGrid::ValueText(std::size_t channel) const {
    return values_[channel]->text();
}
QString ChannelGrid::UnitText(std::size_t channel) const {
    return units_[channel]->text();
}

void ChannelGrid::Highlight(std::size_t channel) {
    for (std::size_t j = 0; j < Count; ++j) {
        if (j != channel) {
            SetBackground(values_[j], WindowColors::Unselected());
            selectors_[j]->setChecked(false);
        }
    }
    SetBackground(values_[channel], WindowColors::Selected());
    selectors_[channel]->setChecked(true);  // a second click on it does not switch it off
}

void ChannelGrid::Check(std::size_t channel) {
    selectors_[channel]->setChecked(true);
}

void ChannelGrid::SetFonts(const QFont& caption, const QColor& captionColor,
                           const QFont& controls) {
    setFont(caption);
    QPalette p = palette();
    p.setColor(QPalette::WindowText, captionColor);
    setPalette(p);
    for (std::size_t i = 0; i < Count; ++i) {
        for (QWidget* w : {static_cast<QWidget*>(selectors_[i]), static_cast<QWidget*>(values_[i]),
                           static_cast<QWidget*>(units_[i])}) {
            w->setFont(controls);
            QPalette own = w->palette();
            own.setColor(QPalette::WindowText, QApplication::palette().color(QPalette::WindowText));
            w->setPalette(own);
        }
    }
}

}  // namespace orvanta::ui
