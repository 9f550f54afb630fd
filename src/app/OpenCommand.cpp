// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/OpenCommand.h"

#include "app/FileSelection.h"
#include "app/PathText.h"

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

// The files are chosen before anything is cleared: while the dialog is up
// the window still shows its beacons, and a cancelled dialog leaves them,
// the charted channel, its overlays and the navigator's place as they were.
void OpenCommand::Run() {
    if (running_) {
        return;
    }
    running_ = true;
    const std::optional<QStringList> chosen = chooser_.Choose();
    running_ = false;
    if (chosen) {
        Execute(*chosen);
    }
}

void OpenCommand::Open(const QStringList& paths) {
    Execute(paths);
}

void OpenCommand::Cancel() {
    cancelled_ = true;
    if (reading_ != nullptr) {
        reading_->Cancel();
    }
}

// A second open started from within the first (events run while files are
// read) would interleave two record tables: it is refused while one runs.
void OpenCommand::Execute(const QStringList& chosen) {
    if (running_) {
        return;
    }
    running_ = true;
    cancelled_ = false;
    view_.SetOpenEnabled(false);
    view_.ResetForOpen();
    session_.StartOpen();
    if (Select(chosen)) {
        ReadSelection();
    }
    view_.SetOpenEnabled(true);
    running_ = false;
}

// Returns false when the command ends here.
bool OpenCommand::Select(const QStringList& chosen) {
    if (!FileSelection::Fits(chosen)) {
        messages_.Show(TooManyFilesMessage, view_.Title(), MessagePresenter::Icon::None);
        return false;
    }
    session_.SetSelection(FileSelection::ReadingOrder(chosen));
    return true;
}

// The status line names each file while it is read, and ends with what the
// open found in all of them and the files it did not read.
void OpenCommand::ReadSelection() {
    const QStringList files = session_.Selection();
    Outcome outcome;
    for (int i = 0; i < files.size(); ++i) {
        const QString& path = files[i];
        if (cancelled_) {
            outcome.NotRead << path;
            continue;
        }
        view_.ShowStatus(PathText::Readable(path));
        view_.LetEventsRun();
        if (cancelled_) {
            outcome.NotRead << path;
            continue;
        }
        ReadOne(path, i, static_cast<int>(files.size()), outcome);
        view_.RefreshAfterFile();
    }
    if (!files.isEmpty()) {
        view_.ShowStatus(StatusAtEnd(files, outcome));
    }
}

void OpenCommand::ReadOne(const QString& path, int index, int count, Outcome& outcome) {
    // The hourglass goes however the read ends.
    struct Busy {
        OpenCommandView& view;
        explicit Busy(OpenCommandView& v) : view(v) { view.SetBusy(true); }
        ~Busy() { view.SetBusy(false); }
    };
    {
        const Busy hourglass(view_);
        FileReading reading(session_.Reader(), session_.Sink(), PathText::ToBytes(path),
                            session_.ListRule());
        reading_ = &reading;
        session_.StopFramesWhen([&reading] { return reading.Cancelled(); });
        view_.WaitWhileReading(reading, path, index, count);
        if (cancelled_ || !reading.Done()) {
            reading.Cancel();  // the window returns early only when the program ends
        }
        reading.Wait();
        session_.StopFramesWhen({});
        reading_ = nullptr;
        session_.TakeStaged();
        if (reading.Error()) {
            outcome.NotRead << path;
            messages_.Show(
                QStringLiteral("%1 could not be read:\n%2")
                    .arg(PathText::Readable(path), QString::fromStdString(*reading.Error())),
                view_.Title(), MessagePresenter::Icon::Warning);
            return;
        }
        if (reading.ListReport()) {
            outcome.Summary.Add(*reading.ListReport(), PathText::ToBytes(PathText::FileName(path)));
        } else {
            outcome.Summary.Add(reading.Report());
        }
        if (reading.Cancelled()) {
            outcome.CancelledIn = path;
        }
    }
    ++outcome.FilesRead;
    session_.SetCurrentInputFile(path);  // exports are named after it
}

// "c.kss: 17 beacons, …" for one file; "3 files: 87 beacons, …" for several,
// followed by the files not read.
QString OpenCommand::StatusAtEnd(const QStringList& files, const Outcome& outcome) const {
    QString text = files.size() == 1 ? PathText::Readable(files.front())
                                     : QStringLiteral("%1 files").arg(files.size());
    text +=
        QStringLiteral(": ") + SummaryText(outcome.Summary, session_.LeftOut()) + session_.Notes();
    if (!outcome.CancelledIn.isEmpty()) {
        text += QStringLiteral("; cancelled in ") +
                PathText::Readable(PathText::FileName(outcome.CancelledIn));
    }
    if (!outcome.NotRead.isEmpty()) {
        QStringList names;
        for (const QString& path : outcome.NotRead) {
            names << PathText::Readable(PathText::FileName(path));
        }
        text += QStringLiteral("; not read: ") + names.join(QStringLiteral(", "));
    }
    return text;
}

}  // namespace orvanta::app
