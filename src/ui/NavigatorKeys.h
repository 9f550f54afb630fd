// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QKeySequence>
#include <QList>
#include <QObject>
#include <functional>

class QScrollBar;
class QWidget;

namespace orvanta::ui {

class RecordNumberAsker;

// Steps the record navigator from anywhere in the window: Page Up / Page
// Down or Ctrl+Left / Ctrl+Right one beacon, Ctrl+Home / Ctrl+End to the
// first / last, Ctrl+G to a record the operator names; on the focused
// navigator Left / Right step as well.
class NavigatorKeys : public QObject {
    Q_OBJECT

  public:
    // `records` tells how many beacons are loaded; without any the keys do nothing.
    NavigatorKeys(QWidget* window, QScrollBar* navigator, std::function<int()> records,
                  RecordNumberAsker& asker);

    void SetAsker(RecordNumberAsker& asker) { asker_ = &asker; }
    // A text box would keep Ctrl+Home and the like for its own cursor.
    void LeaveKeysToWindow(QWidget* box);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void Bind(const QKeySequence& keys, const std::function<void()>& action);
    void GoTo(int record);
    void AskForRecord();

    QWidget* window_;
    QScrollBar* navigator_;
    std::function<int()> records_;
    RecordNumberAsker* asker_;
    QList<QKeySequence> keys_;
};

}  // namespace orvanta::ui
