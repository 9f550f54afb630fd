// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QWidget>
#include <vector>

#include "app/FieldGroups.h"
#include "app/SatelliteLayout.h"
#include "definition/Definition.h"
#include "limits/LimitState.h"

class QLabel;

namespace orvanta::ui {

class ValueBox;

// The fields of a satellite defined by data: for each, its caption, a value
// box and its unit, under a bold heading naming the structure its path comes
// from, in as many columns as the window gives room for. The grid takes the
// size its columns need; a scroll area around it shows the rest.
//
// A definition may have a thousand fields, so only what is in the scroll
// area's view is shown: the widgets of a field out of view are hidden and
// take their place and text when they come into view, and stepping through
// beacons, filtering or hiding absent fields costs what the fields on screen
// cost, with arithmetic for the rest.
class SatelliteGrid : public QWidget {
    Q_OBJECT

  public:
    explicit SatelliteGrid(const definition::Definition& satellite, QWidget* parent = nullptr);

    int FieldCount() const { return static_cast<int>(boxes_.size()); }
    app::SatelliteLayout::CellSize Cell() const { return cell_; }
    // The groups of the fields the filter lets through, absent ones
    // included: the window sizes the grid's share by them, so that its
    // place stays from beacon to beacon.
    std::vector<app::SatelliteLayout::Group> MatchedGroups() const;
    // Places the fields shown in `columns` and takes the size they cover.
    void Arrange(int columns);
    app::SatelliteLayout::GridShape Shape() const { return shape_; }

    // Only the fields whose name or caption holds `typed` show (all when
    // empty); the window then shares its room anew.
    void SetFilter(const QString& typed);
    // The fields the shown beacon lacks are hidden, or shown empty.
    void SetHideAbsent(bool hide);
    bool HidesAbsent() const { return hideAbsent_; }
    // Which fields the shown beacon has; with absent fields hidden, the
    // fields shown follow it.
    void SetPresent(const std::vector<bool>& present);
    bool IsShown(int field) const { return shown_[static_cast<std::size_t>(field)]; }
    int ShownCount() const { return shownCount_; }
    // The groups of all fields, and the heading of each (null for the
    // top-level fields).
    const std::vector<app::FieldGroups::Group>& Groups() const { return groups_; }
    const QLabel* Heading(int group) const { return headings_[static_cast<std::size_t>(group)]; }
    // Said in place of the grid when no field shows.
    const QLabel* NothingShown() const { return nothing_; }

    // A box out of view takes its text when it comes into view.
    void SetValueText(int field, const QString& text);
    const QString& ValueText(int field) const { return texts_[static_cast<std::size_t>(field)]; }
    void ClearValues();
    // Shows the fields now in view, with the texts they missed, and hides
    // those that left it.
    void ShowInView();
    const ValueBox* Box(int field) const { return boxes_[static_cast<std::size_t>(field)]; }
    // The charted field's box is light yellow; -1 marks none.
    void SetSelected(int field);
    int Selected() const { return selected_; }
    // A value out of its limits colours its box amber or red.
    void SetLimitState(int field, LimitState state);

  signals:
    // A click on a field's caption or value box; `add` with Ctrl held.
    void FieldClicked(int field, bool add);

  protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void moveEvent(QMoveEvent* event) override;

  private:
    void MeasureCell(const definition::Definition& satellite);
    void MakeHeadings();
    // The groups with any of `fields`, sized by how many; their indices
    // into Groups() in `listed`.
    std::vector<app::SatelliteLayout::Group> GroupsOf(const std::vector<bool>& fields,
                                                      std::vector<std::size_t>* listed) const;
    void Paint(int field);
    // Shown or not, by the filter and the beacon; true when that changed.
    bool UpdateShown();
    void PlaceField(int field, QRect cell);
    void PlaceHeading(std::size_t group, QRect place);
    void ShowField(std::size_t at, bool show);
    void SayNothingShown();
    // The part of the grid its scroll area shows, in its own coordinates.
    QRect InView() const;

    std::vector<app::FieldGroups::Group> groups_;
    std::vector<QLabel*> headings_;  // by group; null for the top-level fields
    std::vector<QString> headingTexts_;
    std::vector<QRect> headingPlaces_;  // empty when the group shows no field
    std::vector<QLabel*> captions_;
    std::vector<ValueBox*> boxes_;
    std::vector<QLabel*> units_;
    std::vector<QString> names_;  // for the filter
    std::vector<QString> captionTexts_;
    QLabel* nothing_ = nullptr;
    std::vector<QString> texts_;
    std::vector<bool> stale_;
    std::vector<LimitState> states_;
    std::vector<bool> matched_;
    std::vector<bool> present_;
    std::vector<bool> shown_;
    std::vector<QRect> cells_;  // where each field shown stands
    QString filter_;
    bool hideAbsent_ = false;
    int shownCount_ = 0;
    app::SatelliteLayout::CellSize cell_;
    app::SatelliteLayout::GridShape shape_;
    int columns_ = 1;
    int captionWidth_ = 0;
    int boxWidth_ = 0;
    int unitWidth_ = 0;
    int selected_ = -1;
};

}  // namespace orvanta::ui
