// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/DialogChartFileChooser.h"

#include <QFile>
#include <QFileDialog>
#include <QMessageBox>
#include <filesystem>
#include <system_error>

#include "app/ChartPictureName.h"
#include "app/PathText.h"

namespace orvanta::ui {

namespace {

app::ChartPictureFormat FormatOfFilter(const QString& filter) {
    return filter.contains(QStringLiteral("*.svg")) ? app::ChartPictureFormat::Svg
                                                    : app::ChartPictureFormat::Png;
}

// Without its dot, as the dialog's default suffix is given.
QString SuffixOf(app::ChartPictureFormat format) {
    return app::ChartPictureName::Suffix(format).mid(1);
}

// A name with another suffix ("pass.chart") gets ".png" or ".svg" only
// after the dialog has asked about replacing it, so the file really written
// is asked about here.
bool MayReplace(QWidget* parent, const QString& chosen, const QString& completed) {
    std::error_code failed;
    if (completed == chosen ||
        !std::filesystem::exists(app::PathText::ToBytes(completed), failed)) {
        return true;
    }
    const QString question = QStringLiteral("%1 already exists.\nDo you want to replace it?")
                                 .arg(app::PathText::FileName(completed));
    return QMessageBox::question(parent, QStringLiteral("Save chart as"), question) ==
           QMessageBox::Yes;
}

// Qt's dialog spells names in UTF-8 only: beside a log named in an older
// encoding it would suggest, and return, a name with other bytes, so there it
// suggests no folder at all.
QString Spellable(const QString& suggested) {
    if (QFile::encodeName(suggested).toStdString() == app::PathText::ToBytes(suggested)) {
        return suggested;
    }
    return app::ChartPictureName::Suggested(QString());
}

}  // namespace

const char* const DialogChartFileChooser::Filters = "PNG Pictures (*.png);;SVG Pictures (*.svg)";

// The dialog adds the filter's suffix to a bare name before it asks about
// replacing a file, so the question is about the file really written.
std::optional<QString> DialogChartFileChooser::Choose(const QString& suggested) {
    QFileDialog dialog(parent_, QStringLiteral("Save chart as"), QString(),
                       QString::fromLatin1(Filters));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(SuffixOf(app::ChartPictureFormat::Png));
    dialog.selectFile(Spellable(suggested));
    QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, [&dialog](const QString& f) {
        dialog.setDefaultSuffix(SuffixOf(FormatOfFilter(f)));
    });
    while (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty()) {
        const QString chosen = dialog.selectedFiles().constFirst();
        const QString completed =
            app::ChartPictureName::Completed(chosen, FormatOfFilter(dialog.selectedNameFilter()));
        if (MayReplace(parent_, chosen, completed)) {
            return completed;
        }
        dialog.selectFile(chosen);
    }
    return std::nullopt;
}

}  // namespace orvanta::ui
