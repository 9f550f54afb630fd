// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/WindowMenus.h"

#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QShortcut>

namespace orvanta::ui {

namespace {

// Exit is added first so that the later entries can be inserted before it. The menu then reads
// Open, separator, Connect, Disconnect, separator, Exit.
void BuildFileMenu(QMainWindow& window, WindowMenus& menus) {
    menus.File = window.menuBar()->addMenu(QStringLiteral("&File"));
    menus.File->setObjectName(QStringLiteral("MnuFile"));
    menus.Open = menus.File->addAction(QStringLiteral("&Open Kissfile"));
    menus.Open->setObjectName(QStringLiteral("MenuFileOpen"));
    menus.Open->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
    menus.Exit = menus.File->addAction(QStringLiteral("E&xit"));
    menus.File->insertSeparator(menus.Exit);
    // Connect and Disconnect are parented to the window rather than the menu; the menu only lists
    // them through insertActions.
    menus.Connect = new QAction(QStringLiteral("Connect to TNC…"), &window);
    menus.Connect->setObjectName(QStringLiteral("MenuFileConnect"));
    menus.Disconnect = new QAction(QStringLiteral("Disconnect"), &window);
    menus.Disconnect->setObjectName(QStringLiteral("MenuFileDisconnect"));
    menus.Disconnect->setEnabled(false);
    menus.File->insertActions(menus.Exit, {menus.Connect, menus.Disconnect});
    menus.File->insertSeparator(menus.Exit);
    menus.Exit->setObjectName(QStringLiteral("MenuFileExit"));
    menus.Exit->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
}

}  // namespace

WindowMenus WindowMenus::Build(QMainWindow& window) {
    WindowMenus menus;
    BuildFileMenu(window, menus);
    // Cancel is in no menu. As one of the window's own actions, its Esc shortcut works anywhere in
    // the window, and only while it is enabled.
    menus.Cancel = new QAction(QStringLiteral("Cancel"), &window);
    menus.Cancel->setObjectName(QStringLiteral("CancelReading"));
    menus.Cancel->setShortcut(QKeySequence(Qt::Key_Escape));
    menus.Cancel->setEnabled(false);
    window.addAction(menus.Cancel);
    // Alt+T is the chart's time axis; the menu answers Alt+L.
    QMenuBar* bar = window.menuBar();
    QMenu* tlm = bar->addMenu(QStringLiteral("T&LM File"));
    menus.Csv = tlm->addAction(QStringLiteral("Write &CSV File"));
    menus.Csv->setObjectName(QStringLiteral("WriteCSVFile"));
    menus.Tlm = tlm->addAction(QStringLiteral("Write T&LM File"));
    menus.Tlm->setObjectName(QStringLiteral("WriteTLMFile"));
    // Info is an action on the bar itself rather than a menu, so one click triggers it.
    menus.Info = bar->addAction(QStringLiteral("&Info"));
    menus.Info->setObjectName(QStringLiteral("MnuInfo"));
    // F10 opens the first menu, as on most desktops.
    QObject::connect(new QShortcut(QKeySequence(Qt::Key_F10), &window), &QShortcut::activated,
                     &window,
                     [bar, file = menus.File] { bar->setActiveAction(file->menuAction()); });
    // The struct only points to the menus and actions; the window, its menu bar and its menus own
    // them.
    return menus;
}

}  // namespace orvanta::ui
