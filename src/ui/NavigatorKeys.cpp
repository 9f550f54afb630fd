// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/NavigatorKeys.h"

#include <QKeyEvent>
#include <QScrollBar>
#include <QShortcut>

#include "ui/RecordNumberAsker.h"

namespace orvanta::ui {

namespace {

// +1 for Right, -1 for Left without modifiers (the keypad's count as plain), else 0.
int ArrowStep(const QKeyEvent& key) {
    if ((key.modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) {
        return 0;
    }
    switch (key.key()) {
        case Qt::Key_Right:
            return 1;
        case Qt::Key_Left:
            return -1;
        default:
            return 0;
    }
}

}  // namespace

NavigatorKeys::NavigatorKeys(QWidget* window, QScrollBar* navigator, std::function<int()> records,
                             RecordNumberAsker& asker)
    : QObject(window),
      window_(window),
      navigator_(navigator),
      records_(std::move(records)),
      asker_(&asker) {
    const auto back = [this] { GoTo(navigator_->value() - 1); };
    const auto on = [this] { GoTo(navigator_->value() + 1); };
    Bind(QKeySequence(Qt::Key_PageUp), back);
    Bind(QKeySequence(Qt::CTRL | Qt::Key_Left), back);
    Bind(QKeySequence(Qt::Key_PageDown), on);
    Bind(QKeySequence(Qt::CTRL | Qt::Key_Right), on);
    Bind(QKeySequence(Qt::CTRL | Qt::Key_Home), [this] { GoTo(navigator_->minimum()); });
    Bind(QKeySequence(Qt::CTRL | Qt::Key_End), [this] { GoTo(navigator_->maximum()); });
    Bind(QKeySequence(Qt::CTRL | Qt::Key_G), [this] { AskForRecord(); });
    navigator_->installEventFilter(this);
}

void NavigatorKeys::Bind(const QKeySequence& keys, const std::function<void()>& action) {
    auto* shortcut = new QShortcut(keys, window_);
    shortcut->setContext(Qt::WindowShortcut);
    connect(shortcut, &QShortcut::activated, this, action);
    keys_ << keys;
}

void NavigatorKeys::LeaveKeysToWindow(QWidget* box) {
    box->installEventFilter(this);
}

// Left unaccepted, the key goes on to the window's shortcuts. The scroll
// bar itself would step backwards on Right (its controls are inverted for
// the wheel's sake), so its plain arrows step as Ctrl+arrows do.
bool NavigatorKeys::eventFilter(QObject* watched, QEvent* event) {
    if (watched == navigator_ && event->type() == QEvent::KeyPress) {
        if (const int step = ArrowStep(*static_cast<QKeyEvent*>(event)); step != 0) {
            GoTo(navigator_->value() + step);
            return true;
        }
    }
    if (event->type() == QEvent::ShortcutOverride) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const QKeySequence pressed(
            QKeyCombination(key->modifiers() & ~Qt::KeypadModifier, Qt::Key(key->key())));
        if (keys_.contains(pressed)) {
            event->ignore();
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

// The navigator's bounds hold the move to the records loaded.
void NavigatorKeys::GoTo(int record) {
    if (records_() > 0) {
        navigator_->setValue(record);
    }
}

void NavigatorKeys::AskForRecord() {
    const int count = records_();
    if (count == 0) {
        return;
    }
    if (const std::optional<int> record = asker_->Ask(navigator_->value(), count)) {
        GoTo(*record);
    }
}

}  // namespace orvanta::ui
