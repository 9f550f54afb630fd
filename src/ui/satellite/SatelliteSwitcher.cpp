// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/satellite/SatelliteSwitcher.h"

#include "ui/LogsWindow.h"

#include <QAction>
#include <QActionGroup>
#include <QMenu>
#include <QMenuBar>
#include <QTimer>
#include <system_error>

#include "app/PathText.h"
#include "app/SatelliteCatalogue.h"
#include "app/SatelliteLimits.h"
#include "app/SatelliteSession.h"
#include "definition/DefinitionReader.h"
#include "model/FileError.h"
#include "ui/LogsWindow.h"
#include "ui/satellite/SatelliteWindow.h"

namespace orvanta::ui {

SatelliteSwitcher::SatelliteSwitcher(Parts parts) : parts_(std::move(parts)) {}

SatelliteSwitcher::~SatelliteSwitcher() {
    window_.reset();  // before the session it shows
}

SatelliteWindow* SatelliteSwitcher::Satellite() const {
    return qobject_cast<SatelliteWindow*>(window_.get());
}

bool SatelliteSwitcher::Show(const std::optional<std::filesystem::path>& definition,
                             Choice choice) {
    std::unique_ptr<app::SatelliteSession> session;
    if (definition) {
        try {
            session = std::make_unique<app::SatelliteSession>(
                definition::ReadDefinitionFile(*definition));
        } catch (const FileError& failure) {
            const QString title = window_ ? window_->windowTitle() : QStringLiteral("orvanta");
            parts_.Messages.Show(app::PathText::FailureText(failure), title,
                                 app::MessagePresenter::Icon::Warning);
            return false;
        }
    }
    const QRect place = window_ ? window_->geometry() : QRect();
    const auto* before = dynamic_cast<const LogsWindow*>(window_.get());
    const QStringList logs = before ? before->LogsRead() : QStringList();
    window_.reset();
    session_ = std::move(session);
    if (session_) {
        auto window = std::make_unique<SatelliteWindow>(*session_, parts_.Logs, parts_.Messages);
        const auto limits = app::SatelliteLimits::Load(session_->Satellite(), parts_.LimitsFolders);
        window->SetLimits(limits.Table, QString::fromStdString(limits.Problem));
        window_ = std::move(window);
    } else {
        window_ = parts_.BuiltIn();
    }
    // Known whole, so the menu finds it among its entries and the next
    // start finds it from any folder.
    std::error_code failed;
    shown_ = definition
                 ? std::optional(std::filesystem::absolute(*definition, failed).lexically_normal())
                 : std::nullopt;
    if (choice == Choice::Remembered) {
        parts_.Store.Save(shown_);
    }
    AddMenu(*window_);
    window_->show();
    if (parts_.Shown) {
        parts_.Shown(*window_);
    }
    if (place.isValid() && session_) {
        window_->setGeometry(place);  // the switch keeps the window where it was
    }
    // The logs open in the window replaced are read again, as the new
    // satellite tells their frames, once the window is up.
    if (auto* after = dynamic_cast<LogsWindow*>(window_.get()); after && !logs.isEmpty()) {
        QTimer::singleShot(0, window_.get(), [after, logs] { after->ReadLogs(logs); });
    }
    return true;
}

void SatelliteSwitcher::ShowRemembered() {
    const auto remembered = parts_.Store.Load();
    // One that can no longer be read is forgotten, not warned of at every start.
    if (!remembered || !Show(remembered, Choice::ForThisRun)) {
        Show(std::nullopt, Choice::Remembered);
    }
}

void SatelliteSwitcher::OpenDefinition() {
    if (const auto file = parts_.Definitions.Choose()) {
        ShowLater(*file);
    }
}

// The menu's action belongs to the window being replaced: the switch waits
// until its handler has returned.
void SatelliteSwitcher::ShowLater(const std::optional<std::filesystem::path>& definition) {
    QTimer::singleShot(0, this, [this, definition] {
        if (!Show(definition, Choice::Remembered)) {
            CheckShown();  // the entry clicked is not the satellite shown
        }
    });
}

void SatelliteSwitcher::AddMenu(QMainWindow& window) {
    // After Info in either window, as both build their menus alike.
    QMenu* menu = window.menuBar()->addMenu(QStringLiteral("&Satellite"));
    menu->setObjectName(QStringLiteral("SatelliteMenu"));
    auto* group = new QActionGroup(menu);
    for (const app::SatelliteChoice& choice : app::SatelliteCatalogue::List(parts_.Folders)) {
        QAction* action = menu->addAction(QString::fromStdString(choice.Name));
        action->setCheckable(true);
        action->setData(app::PathText::FromBytes(choice.File.native()));
        action->setToolTip(action->data().toString());
        group->addAction(action);
        const std::optional<std::filesystem::path> file =
            choice.BuiltIn() ? std::nullopt : std::optional(choice.File);
        connect(action, &QAction::triggered, this, [this, file] { ShowLater(file); });
    }
    menu->addSeparator();
    menu->addAction(QStringLiteral("&Open definition…"), this, &SatelliteSwitcher::OpenDefinition);
    CheckShown();
}

void SatelliteSwitcher::CheckShown() {
    const auto* menu =
        window_ ? window_->findChild<QMenu*>(QStringLiteral("SatelliteMenu")) : nullptr;
    if (menu == nullptr) {
        return;
    }
    const QString shown = shown_ ? app::PathText::FromBytes(shown_->native()) : QString();
    for (QAction* action : menu->actions()) {
        if (action->isCheckable()) {
            action->setChecked(action->data().toString() == shown);
        }
    }
}

}  // namespace orvanta::ui
