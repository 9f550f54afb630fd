// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QMainWindow>
#include <QObject>
#include <QStringList>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "app/DefinitionChooser.h"
#include "app/LogFileChooser.h"
#include "app/MessagePresenter.h"
#include "app/SatelliteChoiceStore.h"

namespace orvanta::app {
class SatelliteSession;
}

namespace orvanta::ui {

class SatelliteWindow;

// The program's one window at a time: the built-in beacon's, or that of a
// satellite defined by data. Each carries the Satellite menu: the built-in
// beacon first, then the definitions of the folders given, then "Open
// definition…". The choice is remembered; a definition that cannot be read
// is named with its file, line and reason, and the window shown stays.
class SatelliteSwitcher : public QObject {
    Q_OBJECT

  public:
    using BuiltInWindow = std::function<std::unique_ptr<QMainWindow>()>;

    struct Parts {
        std::vector<std::filesystem::path> Folders;  // where definitions are listed from
        std::vector<std::filesystem::path>
            LimitsFolders;  // where a satellite's limits are looked for
        app::SatelliteChoiceStore Store;
        BuiltInWindow BuiltIn;
        app::LogFileChooser& Logs;        // the satellite windows' open dialog
        app::MessagePresenter& Messages;  // their messages, and the switch's
        app::DefinitionChooser& Definitions;
        // Called with each window once it is shown (dialogs take it as parent).
        std::function<void(QMainWindow&)> Shown;
    };

    explicit SatelliteSwitcher(Parts parts);
    ~SatelliteSwitcher() override;

    // Whether a satellite shown is the one the next start shows: the
    // Satellite menu's choice is; one named on the command line is for
    // that run only.
    enum class Choice : std::uint8_t { ForThisRun, Remembered };

    // Shows the definition's window, or the built-in one for none; false
    // when the definition cannot be read (then nothing changes).
    bool Show(const std::optional<std::filesystem::path>& definition, Choice choice);
    // The remembered choice, or the built-in window when it cannot be read.
    void ShowRemembered();

    QMainWindow* Window() const { return window_.get(); }
    // The satellite window shown, or null for the built-in one.
    SatelliteWindow* Satellite() const;
    // "Open definition…".
    void OpenDefinition();

  private:
    void AddMenu(QMainWindow& window);
    // Checks the menu's entry of the satellite shown.
    void CheckShown();
    void ShowLater(const std::optional<std::filesystem::path>& definition);

    Parts parts_;
    std::unique_ptr<app::SatelliteSession> session_;
    std::unique_ptr<QMainWindow> window_;
    std::optional<std::filesystem::path> shown_;
};

}  // namespace orvanta::ui
