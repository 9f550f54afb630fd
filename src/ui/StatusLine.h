// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QLineEdit>

namespace orvanta::ui {

// The window's status line. Its text stays whole (to be selected and
// copied), but a text too long for the line is shown with its middle
// elided, so neither what happened nor the file it names is cut off
// unseen; the whole text is then its tooltip. Once focused, the line
// shows and scrolls the whole text as any line edit does.
class StatusLine : public QLineEdit {
    Q_OBJECT

  public:
    explicit StatusLine(QWidget* parent = nullptr);

    // What the line shows while it has no focus.
    QString ShownText() const;

  protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

  private:
    QRect TextArea() const;
    void UpdateTip();
};

}  // namespace orvanta::ui
