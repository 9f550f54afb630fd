// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/ReadingProgress.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QLabel>
#include <QLocale>
#include <QProgressDialog>
#include <QTimer>
#include <algorithm>
#include <climits>

#include "app/FileReading.h"
#include "app/PathText.h"

namespace orvanta::ui {

namespace {

// A read that ends sooner never shows the dialog; a longer one shows it at the first tick after
// this many milliseconds.
constexpr int kShowAfterMs = 300;
// How often the loop refreshes the dialog and checks whether the read is done.
constexpr int kTickMs = 25;

}  // namespace

void ReadingProgress::Make() {
    dialog_ = new QProgressDialog(&window_);
    dialog_->setObjectName(QStringLiteral("ReadingProgress"));
    auto* label = new QLabel(dialog_);
    label->setTextFormat(Qt::PlainText);  // a file name is never markup
    dialog_->setLabel(label);
    dialog_->setWindowTitle(window_.windowTitle());
    dialog_->setWindowModality(Qt::NonModal);
    dialog_->setAutoReset(false);
    dialog_->setAutoClose(false);
    // This stops setValue in Show from popping the dialog up on its own.
    dialog_->setMinimumDuration(INT_MAX);  // shown by WaitWhile
    // Starts the dialog cleared and uncancelled before its first use.
    dialog_->reset();
    // Cancel only calls the window's callback; the dialog stays up until Hide, since autoReset and
    // autoClose are off.
    QObject::connect(dialog_, &QProgressDialog::canceled, &window_, [this] { cancel_(); });
}

void ReadingProgress::WaitWhile(const app::FileReading& reading, const QString& path, int filesDone,
                                int filesChosen) {
    if (dialog_ == nullptr) {
        Make();
    }
    // A local loop serves the window's events while it waits on reading.Done(), so the window
    // stays usable.
    QEventLoop loop;
    QTimer tick;
    QElapsedTimer started;
    started.start();
    // Each tick either ends the loop once the read is done, or refreshes the text and shows the
    // dialog once kShowAfterMs have passed.
    const auto update = [&] {
        if (reading.Done()) {
            loop.quit();
            return;
        }
        if (dialog_->wasCanceled()) {
            cancel_();  // cancelled by its slot rather than its button
        }
        Show(reading, path, filesDone, filesChosen);
        if (!dialog_->isVisible() && started.elapsed() >= kShowAfterMs) {
            dialog_->show();
        }
    };
    QObject::connect(&tick, &QTimer::timeout, &loop, update);
    tick.start(kTickMs);
    // The first update runs before exec, so a read that is already done returns without entering
    // the loop.
    update();
    if (!reading.Done()) {
        loop.exec();
    }
}

void ReadingProgress::Show(const app::FileReading& reading, const QString& path, int filesDone,
                           int filesChosen) {
    const std::optional<std::uint64_t> size = reading.Size();
    const std::uint64_t bytes = reading.BytesRead();
    if (size && *size > 0) {
        dialog_->setRange(0, 1000);
        // Bytes are capped at the size and scaled to thousandths, so 3 MB read of 12 MB gives 250.
        dialog_->setValue(static_cast<int>(std::min<std::uint64_t>(bytes, *size) * 1000 / *size));
    } else {
        dialog_->setRange(0, 0);  // a pipe or device: no end known
    }
    dialog_->setLabelText(QStringLiteral("%1\n%2 read, %3 of %4 files done")
                              .arg(app::PathText::Readable(path),
                                   window_.locale().formattedDataSize(static_cast<qint64>(bytes)))
                              .arg(filesDone)
                              .arg(filesChosen));
}

// The next open starts uncancelled.
void ReadingProgress::Hide() {
    if (dialog_ != nullptr) {
        // Without reset, wasCanceled would stay set and call cancel_ on the next open's first
        // tick.
        dialog_->reset();
        dialog_->hide();
    }
}

}  // namespace orvanta::ui
