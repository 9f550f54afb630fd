// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QGroupBox>
#include <QString>
#include <array>
#include <optional>

#include "limits/LimitState.h"
#include "model/ChannelCatalogue.h"

class QButtonGroup;
class QLabel;
class QRadioButton;

namespace orvanta::ui {

class ValueBox;

// The "Beacon" frame: for each of the 76 channels a selector showing its
// caption, a read-only value box and a unit label, placed from the
// catalogue's grid places. Channel 58 has no place: it lies outside the
// frame, hidden, and is never focused or selected.
class ChannelGrid : public QGroupBox {
    Q_OBJECT

  public:
    static constexpr std::size_t Count = ChannelCatalogue::Count;

    ChannelGrid(double logicalDpi, QWidget* parent = nullptr);

    // Captions on the selectors, unit texts on the labels of the channels that have one.
    void LoadCaptions();
    // Empties every box; an empty box is within its limits.
    void ClearValues();
    void SetValueText(std::size_t channel, const QString& text);
    // Colours the box by where its value stands against the channel's limits.
    void SetLimitState(std::size_t channel, LimitState state);

    QString Caption(std::size_t channel) const;
    QString ValueText(std::size_t channel) const;
    QString UnitText(std::size_t channel) const;

    // The selected channel's box light yellow, every other one white and
    // its selector cleared.
    void Highlight(std::size_t channel);
    void SetChecked(std::size_t channel, bool checked);
    // The frame's caption in its own font and colour, the controls in theirs.
    void SetFonts(const QFont& caption, const QColor& captionColor, const QFont& controls);
    // Tab runs down the columns; what follows the grid comes after this one.
    QWidget* LastInTabOrder() const;

  signals:
    void ChannelClicked(int channel);
    // A click with Ctrl: the channel is to be charted beside the selected one.
    void ChannelAdded(int channel);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void Paint(std::size_t channel);
    void Place(std::size_t channel, double dpi);
    void HideChannel(std::size_t channel);

    std::array<QRadioButton*, Count> selectors_{};
    std::array<ValueBox*, Count> values_{};
    std::array<QLabel*, Count> units_{};
    Qt::KeyboardModifiers clickModifiers_;  // of the last mouse press on a selector
    std::array<QColor, Count> ownText_{};   // each box's text colour within its limits
    std::array<LimitState, Count> states_{};
    std::optional<std::size_t> selected_;  // none until a channel is first selected
};

}  // namespace orvanta::ui
