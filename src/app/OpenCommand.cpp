// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/OpenCommand.h"

#include <QLocale>

#include "app/FileSelection.h"
#include "kiss/ReadError.h"

namespace orvanta::app {

const QString OpenCommand::TooManyFilesMessage =
    QStringLiteral("Es wurden zu viele Dateien ausgewählt!");

QString OpenCommand::SummaryText(const ReadingSummary& summary, std::int64_t leftOut) {
    QString text = QString::fromStdString(summary.Text());
    if (leftOut != 0) {
        text += QStringLiteral(
                    "; %1 more left out beyond the window's records "
                    "(orvanta-decode decodes them all)")
                    .arg(leftOut);
    }
    return text;
}

void OpenCommand::Run() {
    Execute(std::nullopt);
}

void OpenCommand::Open(const QStringList& paths) {
    Execute(paths);
}

// A second open started from within the first (events run between files)
// would interleave two record tables: it is refused while one runs.
void OpenCommand::Execute(const std::optional<QStringList>& preset) {
    if (running_) {
        return;
    }
    running_ = true;
    stopped_ = false;
    view_.SetOpenEnabled(false);
    view_.ResetForOpen();
    session_.Table().Reset();
    if (Choose(preset)) {
        ReadSelection();
    }
    view_.SetOpenEnabled(true);
    running_ = false;
}

// Returns false when the command ends here.
bool OpenCommand::Choose(const std::optional<QStringList>& preset) {
    const std::optional<QStringList> chosen = preset ? preset : chooser_.Choose();
    if (!chosen) {
        return true;  // cancelled: the previous selection is read again
    }
    if (!FileSelection::Fits(*chosen)) {
        messages_.Show(TooManyFilesMessage, view_.Title(), MessagePresenter::Icon::None);
        return false;
    }
    session_.SetSelection(FileSelection::ReadingOrder(*chosen));
    return true;
}

// The status line names each file while it is read, and ends with the last
// path and what the open found in all of them.
void OpenCommand::ReadSelection() {
    const QStringList files = session_.Selection();
    ReadingSummary summary;
    for (const QString& path : files) {
        session_.SetCurrentInputFile(path);
        view_.ShowStatus(path);
        view_.LetEventsRun();
        if (stopped_) {
            return;  // "Exit" was chosen while events ran
        }
        ReadOne(path, summary);
        view_.RefreshAfterFile();
    }
    if (!files.isEmpty()) {
        view_.ShowStatus(files.back() + QStringLiteral(": ") +
                         SummaryText(summary, session_.Table().LeftOut()));
    }
}

void OpenCommand::ReadOne(const QString& path, ReadingSummary& summary) {
    // The hourglass goes however the read ends.
    struct Busy {
        OpenCommandView& view;
        explicit Busy(OpenCommandView& v) : view(v) { view.SetBusy(true); }
        ~Busy() { view.SetBusy(false); }
    };
    try {
        const Busy hourglass(view_);
        summary.Add(session_.Read(path));
    } catch (const ReadError& e) {
        summary.AddUnreadFile();
        messages_.Show(QStringLiteral("%1 could not be read:\n%2")
                           .arg(path, QString::fromStdString(e.Reason())),
                       view_.Title(), MessagePresenter::Icon::Warning);
    }
}

}  // namespace orvanta::app
