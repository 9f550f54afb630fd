// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QWidget>

#include "ui/BottomRowFit.h"

class QLineEdit;
class QPushButton;
class QScrollBar;

namespace orvanta::ui {

class StatusLine;

// The main window's bottom row: the screenshot button "S", the status line,
// the navigator text and the record navigator. It stands below the form,
// outside its scrolled area, so that it is always in view; in a window
// narrower than designed its status line gives up the width missing.
class BottomRow : public QWidget {
    Q_OBJECT

  public:
    // `capacity` is the most records the navigator can show.
    BottomRow(double dpi, int capacity, QWidget* parent = nullptr);

    QPushButton* Screenshot() const { return screenshot_; }
    StatusLine* Status() const { return status_; }
    QLineEdit* NavigatorText() const { return navigatorText_; }
    QScrollBar* Navigator() const { return navigator_; }

    QSize DesignedSize() const { return {designedWidth_, height()}; }
    int Narrowest() const { return BottomRowFit::Narrowest(designed_, designedWidth_); }
    // The row as designed, for a picture of the whole form, however wide
    // the window is.
    QPixmap DesignedPicture();

  protected:
    void resizeEvent(QResizeEvent* event) override;

  private:
    QRect Px(int left, int top, int width, int height) const;
    void FitNavigatorText(int capacity);

    double dpi_;
    int designedWidth_;
    BottomRowFit::Places designed_;
    QPushButton* screenshot_ = nullptr;
    StatusLine* status_ = nullptr;
    QLineEdit* navigatorText_ = nullptr;
    QScrollBar* navigator_ = nullptr;
};

}  // namespace orvanta::ui
