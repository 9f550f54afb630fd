// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/DialogChartFileChooser.h"

#include <QFileDialog>

#include "app/ChartPictureName.h"

namespace orvanta::ui {

namespace {

app::ChartPictureFormat FormatOfFilter(const QString& filter) {
    return filter.contains(QStringLiteral("*.svg")) ? app::ChartPictureFormat::Svg
                                                    : app::ChartPictureFormat::Png;
}

QString SuffixOf(app::ChartPictureFormat format) {
    return format == app::ChartPictureFormat::Svg ? QStringLiteral("svg") : QStringLiteral("png");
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
    dialog.selectFile(suggested);
    QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, [&dialog](const QString& f) {
        dialog.setDefaultSuffix(SuffixOf(FormatOfFilter(f)));
    });
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return std::nullopt;
    }
    return app::ChartPictureName::Completed(dialog.selectedFiles().constFirst(),
                                            FormatOfFilter(dialog.selectedNameFilter()));
}

}  // namespace orvanta::ui
