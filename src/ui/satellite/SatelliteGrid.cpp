// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/satellite/SatelliteGrid.h"

#include <QApplication>
#include <QEvent>
#include <QFontMetrics>
#include <QLabel>
#include <QMouseEvent>
#include <QPalette>
#include <QVariant>
#include <algorithm>

#include "app/FieldFilter.h"
#include "ui/LimitColors.h"
#include "ui/ValueBox.h"

namespace orvanta::ui {

namespace {

namespace Layout = app::SatelliteLayout;

// Captions and units wider than these are elided, the whole in the tooltip,
// so one long caption does not halve the columns.
constexpr int kMostCaptionWidth = 220;
constexpr int kMostUnitWidth = 70;
// The value box is this many '0' digits wide: with a '0' of 7 pixels it is 98 pixels.
constexpr int kBoxCharacters = 14;
// Added to the measured caption and unit widths, and placed again between box and unit.
constexpr int kInnerGap = 4;
// The space between cells, both across and down.
constexpr int kCellGap = 6;
// Captions and boxes carry their field's index under this property, so that eventFilter and
// ShowInView can find the field a widget belongs to.
const char* const kFieldProperty = "field";

// A channel without a caption is shown by its name, and the filter matches that same text.
QString CaptionOf(const definition::FieldChannel& channel) {
    return QString::fromStdString(channel.caption.empty() ? channel.name : channel.caption);
}

void Elide(QLabel* label, const QString& text, int width) {
    const QString shown = label->fontMetrics().elidedText(text, Qt::ElideRight, width);
    label->setText(shown);
    // The tooltip is cleared when the whole text fits, so that a label elided before does not keep
    // a stale tooltip.
    label->setToolTip(shown == text ? QString() : text);
}

QLabel* ElidedLabel(const QString& text, int width, QWidget* parent) {
    auto* label = new QLabel(parent);
    Elide(label, text, width);
    return label;
}

// The paths are listed in channel order, so the field indices in the gathered groups are the same
// as the indices of the grid's own vectors.
std::vector<std::string> PathsOf(const definition::Definition& satellite) {
    std::vector<std::string> paths;
    paths.reserve(satellite.channels.size());
    for (const definition::FieldChannel& channel : satellite.channels) {
        paths.push_back(channel.path);
    }
    return paths;
}

}  // namespace

// Every widget starts hidden: ShowInView shows those the view reaches.
SatelliteGrid::SatelliteGrid(const definition::Definition& satellite, QWidget* parent)
    : QWidget(parent), groups_(app::FieldGroups::Gather(PathsOf(satellite))) {
    // This must run first: ElidedLabel below elides to captionWidth_ and unitWidth_.
    MeasureCell(satellite);
    for (const definition::FieldChannel& channel : satellite.channels) {
        names_.push_back(QString::fromStdString(channel.name));
        captionTexts_.push_back(CaptionOf(channel));
        QLabel* caption = ElidedLabel(captionTexts_.back(), captionWidth_, this);
        // boxes_ has not yet received this field's box, so FieldCount() is still this field's
        // index; pushing earlier would shift every index by one.
        caption->setProperty(kFieldProperty, FieldCount());
        caption->installEventFilter(this);
        captions_.push_back(caption);
        auto* box = new ValueBox(this);
        box->setObjectName(names_.back());
        // Still before the push below, so the index is the same as the caption's.
        box->setProperty(kFieldProperty, FieldCount());
        box->installEventFilter(this);
        boxes_.push_back(box);
        units_.push_back(ElidedLabel(QString::fromStdString(channel.unit), unitWidth_, this));
        for (QWidget* part : {static_cast<QWidget*>(caption), static_cast<QWidget*>(box),
                              static_cast<QWidget*>(units_.back())}) {
            part->hide();
        }
    }
    // Each per-field vector is sized to the field count. Fields start matched and present, so all
    // will show; shown_ starts false so UpdateShown reports a change, and empty cells make the
    // first PlaceField move every widget.
    const auto fields = boxes_.size();
    texts_.resize(fields);
    stale_.assign(fields, false);
    states_.assign(fields, LimitState::InBounds);
    matched_.assign(fields, true);
    present_.assign(fields, true);
    shown_.assign(fields, false);
    cells_.assign(fields, QRect());
    MakeHeadings();
    nothing_ = new QLabel(this);
    nothing_->setObjectName(QStringLiteral("NothingShown"));
    nothing_->hide();
    UpdateShown();
    // The first layout uses the columns ReflowGroups gives for a width of one cell; the window
    // later calls Arrange with its own count.
    Arrange(Layout::ReflowGroups(MatchedGroups(), cell_.width, cell_).columns);
}

// Sizes the cell from the widest texts. For example, the widest caption at 150 gives 154, and the
// widest unit at 80 gives 84, capped to 70. With a box of 98, the cell is 154 + 98 + 4 + 70 = 326
// wide.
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
    // A value box built only to measure sets the row height.
    const ValueBox probe;
    cell_.height = probe.sizeHint().height();
    cell_.width = captionWidth_ + boxWidth_ + kInnerGap + unitWidth_;
    cell_.gap = kCellGap;
}

void SatelliteGrid::MakeHeadings() {
    for (const app::FieldGroups::Group& group : groups_) {
        QLabel* heading = nullptr;
        // Groups with an empty heading, the top-level fields, get a null label, which keeps
        // headings_ aligned index by index with groups_.
        if (!group.heading.empty()) {
            heading = new QLabel(this);
            QFont bold = heading->font();
            bold.setBold(true);
            heading->setFont(bold);
            heading->hide();
        }
        headings_.push_back(heading);
        headingTexts_.push_back(QString::fromStdString(group.heading));
    }
    headingPlaces_.assign(groups_.size(), QRect());
}

bool SatelliteGrid::UpdateShown() {
    bool changed = false;
    shownCount_ = 0;
    for (std::size_t at = 0; at < shown_.size(); ++at) {
        // A field shows when the filter matches it and, if absent fields are hidden, when the
        // beacon has it.
        const bool shown = matched_[at] && (!hideAbsent_ || present_[at]);
        changed = changed || shown != shown_[at];
        shown_[at] = shown;
        shownCount_ += shown ? 1 : 0;
    }
    // Callers use the result to skip Arrange when nothing changed.
    return changed;
}

std::vector<Layout::Group> SatelliteGrid::GroupsOf(const std::vector<bool>& fields,
                                                   std::vector<std::size_t>* listed) const {
    std::vector<Layout::Group> sizes;
    for (std::size_t g = 0; g < groups_.size(); ++g) {
        const auto& group = groups_[g].fields;
        const auto count =
            std::count_if(group.begin(), group.end(), [&fields](int f) { return fields[f]; });
        if (count > 0) {
            sizes.push_back({headings_[g] != nullptr, static_cast<int>(count)});
            if (listed != nullptr) {
                listed->push_back(g);
            }
        }
    }
    return sizes;
}

std::vector<Layout::Group> SatelliteGrid::MatchedGroups() const {
    return GroupsOf(matched_, nullptr);
}

void SatelliteGrid::SetFilter(const QString& typed) {
    filter_ = typed;
    for (std::size_t at = 0; at < matched_.size(); ++at) {
        // Every field is checked again against the new text.
        matched_[at] = app::FieldFilter::Matches(typed, names_[at], captionTexts_[at]);
    }
    if (UpdateShown()) {
        Arrange(columns_);
    }
    // Called even when the shown set did not change, because the message quotes the filter text.
    SayNothingShown();  // a filter matching nothing again names the new text
}

void SatelliteGrid::SetHideAbsent(bool hide) {
    hideAbsent_ = hide;
    if (UpdateShown()) {
        Arrange(columns_);
    }
}

void SatelliteGrid::SetPresent(const std::vector<bool>& present) {
    if (present == present_) {
        return;
    }
    present_ = present;
    // While absent fields are shown, presence changes nothing on screen. present_ is still stored,
    // for a later SetHideAbsent to use.
    if (hideAbsent_ && UpdateShown()) {
        Arrange(columns_);
    }
}

// Only the groups with a field shown take rows; a field's widgets move only
// when its place changed, and those out of view stay hidden.
void SatelliteGrid::Arrange(int columns) {
    // Zero or negative counts are taken as one column.
    columns_ = std::max(1, columns);
    std::vector<std::size_t> listed;  // the groups of `sizes`
    const std::vector<Layout::Group> sizes = GroupsOf(shown_, &listed);
    shape_ = {columns_, Layout::RowsOf(sizes, columns_)};
    const int width = Layout::WidthOf(shape_, cell_);
    const int rowStep = cell_.height + cell_.gap;
    const std::vector<int> firstRows = Layout::FirstRows(sizes, columns_);
    // Groups that are not listed keep an empty place, which no view intersects, so ShowInView
    // hides their headings.
    headingPlaces_.assign(groups_.size(), QRect());
    for (std::size_t k = 0; k < listed.size(); ++k) {
        const std::size_t g = listed[k];
        if (headings_[g] != nullptr) {
            PlaceHeading(g, QRect(0, firstRows[k] * rowStep, width, cell_.height));
        }
        int index = 0;
        for (const int field : groups_[g].fields) {
            if (shown_[static_cast<std::size_t>(field)]) {
                // `index` counts only the shown fields of the group, so hidden ones leave no gaps.
                const Layout::Place place =
                    Layout::PlaceInGroup(index++, sizes[k], firstRows[k], columns_);
                // With a cell 326 wide and a gap of 6, column 2 starts at x = 664; with a height
                // of 24, row 3 starts at y = 90.
                PlaceField(field, QRect(place.column * (cell_.width + cell_.gap),
                                        place.row * rowStep, cell_.width, cell_.height));
            }
        }
    }
    for (std::size_t at = 0; at < cells_.size(); ++at) {
        if (!shown_[at]) {
            // Hidden fields get an empty cell, so the view never reaches them, and when they show
            // again PlaceField sees a change and moves their widgets.
            cells_[at] = QRect();
        }
    }
    // This must come before setFixedSize, which takes the message's visibility and adjusted size
    // into account.
    SayNothingShown();
    setFixedSize(std::max(width, nothing_->isHidden() ? 0 : nothing_->width()),
                 nothing_->isHidden() ? Layout::HeightOf(shape_, cell_) : nothing_->height());
    ShowInView();
}

void SatelliteGrid::PlaceField(int field, QRect cell) {
    const auto at = static_cast<std::size_t>(field);
    // Skips setting geometry on three widgets when the place is the same, which keeps a
    // rearrangement cheap with many fields.
    if (cells_[at] == cell) {
        return;
    }
    cells_[at] = cell;
    const int x = cell.x();
    const int y = cell.y();
    captions_[at]->setGeometry(x, y, captionWidth_, cell_.height);
    boxes_[at]->setGeometry(x + captionWidth_, y, boxWidth_, cell_.height);
    units_[at]->setGeometry(x + captionWidth_ + boxWidth_ + kInnerGap, y, unitWidth_, cell_.height);
}

// A heading spans the grid; one longer ends in … with the whole in its tooltip.
void SatelliteGrid::PlaceHeading(std::size_t group, QRect place) {
    QLabel* heading = headings_[group];
    // The text is elided again only when the width changed or on the first placing, when the label
    // is still empty.
    if (place.width() != heading->width() || heading->text().isEmpty()) {
        Elide(heading, headingTexts_[group], place.width());
    }
    headingPlaces_[group] = place;
    if (heading->geometry() != place) {
        heading->setGeometry(place);
    }
}

void SatelliteGrid::SayNothingShown() {
    // A definition with no fields never shows the message.
    const bool nothing = shownCount_ == 0 && FieldCount() > 0;
    if (nothing) {
        // When no field matches the filter, the message quotes the filter; otherwise matched
        // fields exist but all of them are absent from the beacon.
        const QString text =
            std::find(matched_.begin(), matched_.end(), true) == matched_.end()
                ? QStringLiteral("No field's name or caption contains \u201c%1\u201d")
                      .arg(filter_.trimmed())
                : QStringLiteral("The beacon shown has none of the fields");
        // The label is set and resized only when the message text changes.
        if (nothing_->text() != text) {
            nothing_->setText(text);
            nothing_->adjustSize();
        }
    }
    if (nothing_->isHidden() == nothing) {
        nothing_->setVisible(nothing);
    }
}

// Out of a scroll area nothing is in view yet.
QRect SatelliteGrid::InView() const {
    const QWidget* viewport = parentWidget();
    // When scrolled, the grid sits at a negative position in the viewport. At (0, -300) in an
    // 800×600 viewport, the view is (0, 300, 800, 600) in grid coordinates.
    return viewport == nullptr ? QRect() : QRect(-pos(), viewport->size());
}

void SatelliteGrid::ShowField(std::size_t at, bool show) {
    // The box's visibility stands for all three widgets; nothing is done when it is already as
    // asked.
    if (boxes_[at]->isHidden() != show) {
        return;
    }
    captions_[at]->setVisible(show);
    boxes_[at]->setVisible(show);
    units_[at]->setVisible(show);
    // A box coming into view takes the text it missed while hidden.
    if (show && stale_[at]) {
        boxes_[at]->SetWholeText(texts_[at]);
        stale_[at] = false;
    }
}

// The box with the keyboard stays too: hidden, it would hand the keyboard
// on, and the scroll area would scroll back to the box taking it.
void SatelliteGrid::ShowInView() {
    const QRect view = InView();
    const QWidget* focused = QApplication::focusWidget();
    // Only this grid's own children count. Widgets without the property, such as headings, give an
    // invalid value, and then -1.
    const QVariant field = focused != nullptr && focused->parentWidget() == this
                               ? focused->property(kFieldProperty)
                               : QVariant();
    const int keyboard = field.isValid() ? field.toInt() : -1;
    for (std::size_t at = 0; at < boxes_.size(); ++at) {
        ShowField(at,
                  shown_[at] && (view.intersects(cells_[at]) || static_cast<int>(at) == keyboard));
    }
    for (std::size_t g = 0; g < headings_.size(); ++g) {
        if (QLabel* heading = headings_[g]) {
            // Headings follow only their place, which Arrange left empty for groups with no field
            // shown.
            const bool show = view.intersects(headingPlaces_[g]);
            if (heading->isHidden() == show) {
                heading->setVisible(show);
            }
        }
    }
}

void SatelliteGrid::SetValueText(int field, const QString& text) {
    const auto at = static_cast<std::size_t>(field);
    // Nothing is done when the text is the same and already shown in the box.
    if (texts_[at] == text && !stale_[at]) {
        return;
    }
    texts_[at] = text;
    // A hidden box only keeps the text and is marked stale; ShowField sets it when the box shows.
    stale_[at] = boxes_[at]->isHidden();
    if (!stale_[at]) {
        boxes_[at]->SetWholeText(text);
    }
}

// No beacon: nothing is absent from it.
void SatelliteGrid::ClearValues() {
    for (int field = 0; field < FieldCount(); ++field) {
        SetValueText(field, QString());
        SetLimitState(field, LimitState::InBounds);
    }
    // Every field is marked present, so any hidden for being absent come back.
    SetPresent(std::vector<bool>(boxes_.size(), true));
}

// The scroll area scrolls by moving the grid.
void SatelliteGrid::moveEvent(QMoveEvent* event) {
    QWidget::moveEvent(event);
    ShowInView();
}

// A larger view shows more: the grid watches the scroll area's viewport.
bool SatelliteGrid::event(QEvent* event) {
    // The filter moves from the old parent to the new one, so that resizing the viewport reaches
    // eventFilter.
    if (event->type() == QEvent::ParentAboutToChange && parentWidget() != nullptr) {
        parentWidget()->removeEventFilter(this);
    } else if (event->type() == QEvent::ParentChange && parentWidget() != nullptr) {
        parentWidget()->installEventFilter(this);
        ShowInView();
    }
    return QWidget::event(event);
}

void SatelliteGrid::SetSelected(int field) {
    const int before = selected_;
    selected_ = field;
    // Both the field left and the one chosen are repainted; -1 and indices out of range are
    // skipped.
    for (const int changed : {before, field}) {
        if (changed >= 0 && changed < FieldCount()) {
            Paint(changed);
        }
    }
}

void SatelliteGrid::SetLimitState(int field, LimitState state) {
    const auto at = static_cast<std::size_t>(field);
    // Painting happens only when the state changes.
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
        // An empty palette returns the box to the style's colours.
        box->setPalette(QPalette());
        return;
    }
    const LimitColors::Box colors = LimitColors::ValueBox(states_[at], field == selected_);
    QPalette palette;
    palette.setColor(QPalette::Base, colors.Background);
    // The text colour is changed only when LimitColors gives one.
    if (colors.Text) {
        palette.setColor(QPalette::Text, *colors.Text);
    }
    box->setPalette(palette);
}

bool SatelliteGrid::eventFilter(QObject* watched, QEvent* event) {
    if (watched == parentWidget() && event->type() == QEvent::Resize) {
        ShowInView();
    } else if (event->type() == QEvent::MouseButtonPress) {
        // Only captions and boxes carry the property, so clicks on unit labels are not reported.
        const QVariant field = watched->property(kFieldProperty);
        if (field.isValid()) {
            const auto* press = static_cast<QMouseEvent*>(event);
            emit FieldClicked(field.toInt(), (press->modifiers() & Qt::ControlModifier) != 0);
        }
    }
    // The event is not consumed: the pressed widget still receives it.
    return QWidget::eventFilter(watched, event);
}

}  // namespace orvanta::ui
