// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/BoxMessagePresenter.h"

#include <QMessageBox>

namespace orvanta::ui {

void BoxMessagePresenter::Show(const QString& text, const QString& title, Icon icon) {
    // parent_ is a QPointer, so once that widget is deleted the box is made with no parent.
    QMessageBox box(parent_);
    box.setWindowTitle(title);
    box.setText(text);
    box.setStandardButtons(QMessageBox::Ok);
    // Any other icon shows none.
    box.setIcon(icon == Icon::Information ? QMessageBox::Information
                : icon == Icon::Warning   ? QMessageBox::Warning
                                          : QMessageBox::NoIcon);
    // exec waits until the box is closed.
    box.exec();
}

}  // namespace orvanta::ui
