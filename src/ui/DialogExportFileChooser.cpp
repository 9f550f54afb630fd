// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/DialogExportFileChooser.h"

#include <QFile>
#include <QFileDialog>

#include "app/PathText.h"

namespace orvanta::ui {

namespace {

// Qt's dialog spells names in UTF-8 only: beside a log named in an older
// encoding it would show, and return, a name with other bytes, so there it
// proposes the readable file name alone.
QString SpellableProposal(const QString& proposed) {
    if (QFile::encodeName(proposed).toStdString() == app::PathText::ToBytes(proposed)) {
        return proposed;
    }
    return app::PathText::Readable(app::PathText::FileName(proposed));
}

}  // namespace

std::optional<QString> DialogExportFileChooser::ChooseExportFile(const QString& proposed,
                                                                 app::ExportKind kind,
                                                                 const QString& reason) {
    const bool csv = kind == app::ExportKind::Csv;
    QFileDialog dialog(
        parent_,
        (csv ? QStringLiteral("Write CSV File: ") : QStringLiteral("Write TLM File: ")) + reason,
        QString(),
        csv ? QStringLiteral("CSV Files (*.csv);;All Files (*)")
            : QStringLiteral("TLM Reports (*.tlm);;All Files (*)"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(csv ? QStringLiteral("csv") : QStringLiteral("tlm"));
    dialog.selectFile(SpellableProposal(proposed));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return std::nullopt;
    }
    return dialog.selectedFiles().constFirst();
}

}  // namespace orvanta::ui
