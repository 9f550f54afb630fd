// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QWidget>
#include <vector>

#include "app/SatelliteLayout.h"
#include "definition/Definition.h"
#include "limits/LimitState.h"

class QLabel;

namespace orvanta::ui {

class ValueBox;

// The fields of a satellite defined by data: for each, its caption, a value
// box and its unit, in as many columns as the window gives room for. The
// grid takes the size its columns need; a scroll area around it shows the
// rest.
class SatelliteGrid : public QWidget {
    Q_OBJECT

  public:
    explicit SatelliteGrid(const definition::Definition& satellite, QWidget* parent = nullptr);

    int FieldCount() const { return static_cast<int>(boxes_.size()); }
    app::SatelliteLayout::CellSize Cell() const { return cell_; }
    // Places the fields in `shape` and takes the size it covers.
    void Arrange(app::SatelliteLayout::GridShape shape);
    app::SatelliteLayout::GridShape Shape() const { return shape_; }

    // A box out of the scroll area's view takes its text when it comes into
    // view, so stepping through beacons of hundreds of fields costs what the
    // boxes on screen cost.
    void SetValueText(int field, const QString& text);
    const QString& ValueText(int field) const { return texts_[static_cast<std::size_t>(field)]; }
    void ClearValues();
    // Gives the boxes now in view the texts they missed.
    void ShowStaleInView();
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
    bool eventFilter(QObject* watched, QEvent* event) override;
    void moveEvent(QMoveEvent* event) override;

  private:
    void MeasureCell(const definition::Definition& satellite);
    void Paint(int field);
    // The part of the grid its scroll area shows, in its own coordinates.
    QRect InView() const;

    std::vector<QLabel*> captions_;
    std::vector<ValueBox*> boxes_;
    std::vector<QLabel*> units_;
    std::vector<QString> texts_;
    std::vector<bool> stale_;
    std::vector<LimitState> states_;
    app::SatelliteLayout::CellSize cell_;
    app::SatelliteLayout::GridShape shape_;
    int captionWidth_ = 0;
    int boxWidth_ = 0;
    int unitWidth_ = 0;
    int selected_ = -1;
};

}  // namespace orvanta::ui
