// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/ClientPicture.h"

#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <vector>

namespace orvanta::ui::ClientPicture {

namespace {

// A line edit's selection, to be given back after the picture.
struct PictureSelection {
    QPointer<QLineEdit> Edit;
    int Start = 0;
    int Length = 0;
};

std::vector<PictureSelection> Deselect(QWidget& area) {
    std::vector<PictureSelection> selections;
    for (QLineEdit* edit : area.findChildren<QLineEdit*>()) {
        if (edit->hasSelectedText()) {
            selections.push_back({edit, edit->selectionStart(), edit->selectionLength()});
            // A selection moves the cursor and, in a field too narrow for
            // its text, scrolls it: the picture shows the text from its start.
            edit->deselect();
            edit->home(false);
        }
    }
    return selections;
}

}  // namespace

// The focus goes first: hiding a focused switch would hand the focus on to
// the status line and select its text.
QImage Take(QWidget& area, std::initializer_list<QWidget*> hidden,
            const std::function<QImage()>& grab) {
    QPointer<QWidget> focused = QApplication::focusWidget();
    if (focused != nullptr && area.isAncestorOf(focused)) {
        focused->clearFocus();
    } else {
        focused = nullptr;
    }
    const std::vector<PictureSelection> selections = Deselect(area);
    std::vector<QPointer<QWidget>> shown;
    for (QWidget* widget : hidden) {
        if (!widget->isHidden()) {
            shown.emplace_back(widget);
            widget->hide();
        }
    }
    QCoreApplication::processEvents();
    const QImage picture = grab();
    for (const QPointer<QWidget>& widget : shown) {
        if (widget != nullptr) {
            widget->show();
        }
    }
    for (const PictureSelection& s : selections) {
        if (s.Edit != nullptr) {
            s.Edit->setSelection(s.Start, s.Length);
        }
    }
    if (focused != nullptr && focused->isVisible()) {
        focused->setFocus(Qt::OtherFocusReason);
    }
    return picture;
}

}  // namespace orvanta::ui::ClientPicture
