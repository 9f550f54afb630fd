// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/ChannelGrid.h"

#include <QMouseEvent>

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

#include "ui/GridNavigation.h"
#include "ui/LimitColors.h"
#include "ui/Twips.h"
#include "ui/ValueBox.h"
#include "ui/WindowColors.h"

namespace orvanta::ui {

namespace {

// Twips inside the frame: the three columns, the row pitch and the sizes.
constexpr int kColumnX[] = {120, 3480, 6840};
// Each channel's y is its catalogue row times this pitch, so row 3 sits 720 twips below the
// frame's top.
constexpr int kRowPitch = 240;
// The value box and the unit label sit at these offsets to the right of their column's x.
constexpr int kValueOffset = 1920;
constexpr int kUnitOffset = 2760;
// Channel 58 lies below the frame's visible part.
constexpr int kHiddenRow = 40;

// Both Base and Window are set, so the box's fill changes whichever of the two roles its style
// paints with.
void SetBackground(QWidget* w, const QColor& color) {
    QPalette p = w->palette();
    p.setColor(QPalette::Base, color);
    p.setColor(QPalette::Window, color);
    w->setPalette(p);
}

// Only the Text role changes, so the background set by SetBackground stays.
void SetTextColor(QWidget* w, const QColor& color) {
    QPalette p = w->palette();
    p.setColor(QPalette::Text, color);
    w->setPalette(p);
}

// Keys other than the four arrows give no step, and eventFilter then passes them on untouched.
std::optional<GridNavigation::Step> ArrowStep(int key) {
    switch (key) {
        case Qt::Key_Up:
            return GridNavigation::Step::Up;
        case Qt::Key_Down:
            return GridNavigation::Step::Down;
        case Qt::Key_Left:
            return GridNavigation::Step::Left;
        case Qt::Key_Right:
            return GridNavigation::Step::Right;
        default:
            return std::nullopt;
    }
}

}  // namespace

// For each channel the three widgets are created, named and placed. Channels with a grid place get
// the arrow-key filter and a click handler; the others are hidden. Tab order and the per-box text
// colours are set once every widget exists.
ChannelGrid::ChannelGrid(double logicalDpi, QWidget* parent) : QGroupBox(parent) {
    setObjectName(QStringLiteral("Frame2"));
    for (std::size_t i = 0; i < Count; ++i) {
        const QString n = QString::number(i);
        selectors_[i] = new QRadioButton(this);
        selectors_[i]->setObjectName(QStringLiteral("Option1_") + n);
        selectors_[i]->setAutoExclusive(false);  // SelectChannel clears the others itself
        values_[i] = new ValueBox(this);
        values_[i]->setObjectName(QStringLiteral("Text1_") + n);
        values_[i]->setFocusPolicy(Qt::ClickFocus);
        SetBackground(values_[i], WindowColors::Background());
        units_[i] = new QLabel(this);
        units_[i]->setObjectName(QStringLiteral("Label2_") + n);
        units_[i]->setTextFormat(Qt::PlainText);
        Place(i, logicalDpi);
        if (GridNavigation::Shown(i)) {
            selectors_[i]->installEventFilter(this);
            connect(selectors_[i], &QRadioButton::clicked, this, [this, i] {
                // The modifiers were stored by eventFilter on the mouse release, which the filter
                // sees before the button emits clicked. They are reset so that a later click from
                // the keyboard is not taken as a Ctrl click.
                const bool added = (clickModifiers_ & Qt::ControlModifier) != 0;
                clickModifiers_ = Qt::NoModifier;
                if (added) {
                    emit ChannelAdded(static_cast<int>(i));
                } else {
                    emit ChannelClicked(static_cast<int>(i));
                }
            });
        } else {
            HideChannel(i);
        }
    }
    // Chaining each pair of neighbours in ColumnOrder makes Tab run down one column and then into
    // the next.
    const std::vector<std::size_t> order = GridNavigation::ColumnOrder();
    for (std::size_t k = 1; k < order.size(); ++k) {
        setTabOrder(selectors_[order[k - 1]], selectors_[order[k]]);
    }
    // These colours are read after the palettes were set above, so they are the boxes' colours
    // within limits.
    for (std::size_t i = 0; i < Count; ++i) {
        ownText_[i] = values_[i]->palette().color(QPalette::Text);
    }
    // Boxes 42 and 14 get fixed greys as their colour within limits; Paint falls back to these
    // whenever LimitColors gives no text colour.
    ownText_[42] = WindowColors::LightGrey();
    ownText_[14] = WindowColors::Grey();
    SetTextColor(values_[42], ownText_[42]);
    SetTextColor(values_[14], ownText_[14]);
}

// A channel without a place keeps its captions and value for the report,
// but can be neither focused nor clicked.
void ChannelGrid::HideChannel(std::size_t channel) {
    // Disabling the selector and removing focus from it and from its box keeps Tab and the arrow
    // keys from ever reaching the channel.
    selectors_[channel]->setEnabled(false);
    selectors_[channel]->setFocusPolicy(Qt::NoFocus);
    values_[channel]->setFocusPolicy(Qt::NoFocus);
    for (QWidget* w :
         {static_cast<QWidget*>(selectors_[channel]), static_cast<QWidget*>(values_[channel]),
          static_cast<QWidget*>(units_[channel])}) {
        w->hide();
    }
}

// The last selector in ColumnOrder is the grid's end, so callers can chain the next widget's tab
// order after it.
QWidget* ChannelGrid::LastInTabOrder() const {
    return selectors_[GridNavigation::ColumnOrder().back()];
}

// Arrow keys on a selector move to the neighbouring channel and select it,
// as in a group of radio buttons.
bool ChannelGrid::eventFilter(QObject* watched, QEvent* event) {
    // Every mouse release on a watched selector stores its modifiers for the clicked handler.
    if (event->type() == QEvent::MouseButtonRelease) {
        clickModifiers_ = static_cast<QMouseEvent*>(event)->modifiers();
    }
    if (event->type() != QEvent::KeyPress) {
        return QGroupBox::eventFilter(watched, event);
    }
    const auto* key = static_cast<QKeyEvent*>(event);
    const std::optional<GridNavigation::Step> step = ArrowStep(key->key());
    // The watched object is located among the selectors; for any other object the event goes on
    // unchanged.
    const auto from = std::find(selectors_.begin(), selectors_.end(), watched);
    // Only bare arrows are handled; the keypad flag is masked off so that keypad arrows count too,
    // while Ctrl or Shift with an arrow is passed on.
    if (!step || (key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier ||
        from == selectors_.end()) {
        return QGroupBox::eventFilter(watched, event);
    }
    // Next gives the neighbouring channel in the step's direction, or nothing at the grid's edge.
    const auto to =
        GridNavigation::Next(static_cast<std::size_t>(from - selectors_.begin()), *step);
    if (to) {
        selectors_[*to]->setFocus(Qt::OtherFocusReason);
        // The move is reported as a plain click, so arrows and the mouse select a channel the same
        // way.
        emit ChannelClicked(static_cast<int>(*to));
    }
    return true;  // at the grid's edge the key does nothing
}

// Columns are numbered from 1. A channel without a place goes to the middle column at row 40, that
// is 9600 twips down. All sizes are in twips and are turned into pixels at the given DPI.
void ChannelGrid::Place(std::size_t channel, double dpi) {
    const auto& place = ChannelCatalogue::At(channel).Place;
    const int x = place ? kColumnX[place->Column - 1] : kColumnX[1];
    const int y = kRowPitch * (place ? place->Row : kHiddenRow);
    auto px = [dpi](int twips) { return Twips::ToPixels(twips, dpi); };
    selectors_[channel]->setGeometry(px(x), px(y), px(1815), px(255));
    values_[channel]->setGeometry(px(x + kValueOffset), px(y), px(735), px(285));
    units_[channel]->setGeometry(px(x + kUnitOffset), px(y), px(375), px(255));
}

// Captions and units are taken as Latin-1 bytes. A channel with an empty unit keeps its label's
// current text.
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
    for (std::size_t i = 0; i < Count; ++i) {
        // Resetting each state to InBounds also repaints any box whose state changes.
        values_[i]->SetWholeText(QString());
        SetLimitState(i, LimitState::InBounds);
    }
}

void ChannelGrid::SetLimitState(std::size_t channel, LimitState state) {
    // A repaint happens only on a change, so setting the same state again costs nothing.
    if (states_[channel] != state) {
        states_[channel] = state;
        Paint(channel);
    }
}

// Until a channel is first selected the boxes share the window's background.
void ChannelGrid::Paint(std::size_t channel) {
    // The colours depend on the limit state and on whether this is the selected channel.
    const LimitColors::Box colors = LimitColors::ValueBox(states_[channel], selected_ == channel);
    // A box stays on the window background only while no channel is selected and it is within its
    // limits; any other case takes the limit colours.
    const bool untouched = !selected_ && states_[channel] == LimitState::InBounds;
    SetBackground(values_[channel], untouched ? WindowColors::Background() : colors.Background);
    // Without a text colour from LimitColors, the box goes back to its own colour kept from
    // construction.
    SetTextColor(values_[channel], colors.Text.value_or(ownText_[channel]));
}

void ChannelGrid::SetValueText(std::size_t channel, const QString& text) {
    values_[channel]->SetWholeText(text);
}

QString ChannelGrid::Caption(std::size_t channel) const {
    return selectors_[channel]->text();
}
QString ChannelGrid::ValueText(std::size_t channel) const {
    return values_[channel]->WholeText();
}
QString ChannelGrid::UnitText(std::size_t channel) const {
    return units_[channel]->text();
}

void ChannelGrid::Highlight(std::size_t channel) {
    selected_ = channel;
    // Every box is repainted, because the previously selected box changes colour as well. The
    // other selectors are unchecked here, since they are not auto-exclusive.
    for (std::size_t j = 0; j < Count; ++j) {
        Paint(j);
        if (j != channel) {
            selectors_[j]->setChecked(false);
        }
    }
    selectors_[channel]->setChecked(true);  // a second click on it does not switch it off
}

void ChannelGrid::SetChecked(std::size_t channel, bool checked) {
    selectors_[channel]->setChecked(checked);
}

// The group box's font and WindowText colour would pass to its children.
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
            // Each child gets the application's WindowText explicitly, so the caption colour stays
            // on the frame's title only.
            own.setColor(QPalette::WindowText, QApplication::palette().color(QPalette::WindowText));
            w->setPalette(own);
        }
    }
}

}  // namespace orvanta::ui
