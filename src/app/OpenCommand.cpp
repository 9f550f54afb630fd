#include "app/OpenCommand.h"

#include <QLocale>

#include "app/FileSelection.h"
#include "app/WaitCursor.h"
#include "kiss/ReadError.h"

namespace orvanta::app {

const QString OpenCommand::TooManyFilesMessage =
    QStringLiteral("Es wurden zu viele Dateien ausgewählt!");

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

void OpenCommand::ReadSelection() {
    const QStringList files = session_.Selection();
    for (const QString& path : files) {
        session_.SetCurrentInputFile(path);
        view_.ShowStatus(path);
        view_.LetEventsRun();
        ReadOne(path);
        view_.RefreshAfterFile();
    }
    if (session_.Table().LeftOut() > 0) {
        view_.ShowStatus(LeftOutText());
    }
}

void OpenCommand::ReadOne(const QString& path) {
    try {
        WaitCursor hourglass;
        session_.Read(path);
    } catch (const ReadError& e) {
        messages_.Show(QStringLiteral("%1 could not be read:\n%2")
                           .arg(path, QString::fromStdString(e.Reason())),
                       view_.Title(), MessagePresenter::Icon::Warning);
    }
}

QString OpenCommand::LeftOutText() const {
    const RecordTable& t = session_.Table();
    return QStringLiteral(
               "%1 beacons shown, %2 more left out (the window holds %1); "
               "orvanta-decode decodes them all")
        .arg(t.RecordCount())
        .arg(t.LeftOut());
}

}  // namespace orvanta::app
