// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QWidget>

namespace orvanta::ui {

// The About window's picture: a small satellite above a ground-station dish.
class SatellitePicture : public QWidget {
    Q_OBJECT

  public:
    using QWidget::QWidget;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    void PaintSatellite(class QPainter& p, QPointF centre, double scale) const;
    void PaintDish(class QPainter& p, QPointF base, double scale) const;
};

}  // namespace orvanta::ui
