// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>

namespace orvanta::ui {

// "Info": names the program, its version and a disclaimer. Opened without
// blocking the main window.
class AboutWindow : public QDialog {
    Q_OBJECT

  public:
    static const QString VersionLine;

    AboutWindow(double logicalDpi, QWidget* parent = nullptr);

    // "Info" in either window: one About window over `window`, brought to
    // the front when it is open already.
    static void ShowOver(QWidget& window, double logicalDpi);
};

}  // namespace orvanta::ui
