// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QAction;
class QMainWindow;
class QMenu;

namespace orvanta::ui {

// The menus of both windows, built in one place so that their entries,
// names, order and shortcuts agree: File (Open Kissfile, Connect to TNC…,
// Disconnect, Exit), TLM File (Write CSV File, Write TLM File) and Info,
// with Esc cancelling a reading and F10 opening the first menu. What each
// entry does is the window's to connect.
struct WindowMenus {
    QMenu* File = nullptr;
    QAction* Open = nullptr;
    QAction* Connect = nullptr;
    QAction* Disconnect = nullptr;  // off until a pass is under way
    QAction* Exit = nullptr;
    QAction* Cancel = nullptr;  // on only while files are read
    QAction* Csv = nullptr;
    QAction* Tlm = nullptr;
    QAction* Info = nullptr;

    static WindowMenus Build(QMainWindow& window);
};

}  // namespace orvanta::ui
