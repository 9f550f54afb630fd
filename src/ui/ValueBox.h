// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QLineEdit>
#include <QString>

namespace orvanta::ui {

// A channel's read-only value box. It keeps the whole value text for the
// report and the chart; what it shows is cut to its width with an
// ellipsis, and then the whole value is its tooltip.
class ValueBox : public QLineEdit {
    Q_OBJECT

  public:
    explicit ValueBox(QWidget* parent = nullptr);

    void SetWholeText(const QString& text);
    const QString& WholeText() const { return whole_; }

  protected:
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

  private:
    void ShowFitted();

    QString whole_;
};

}  // namespace orvanta::ui
