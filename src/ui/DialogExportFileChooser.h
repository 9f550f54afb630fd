// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPointer>
#include <QWidget>

#include "app/ExportFileChooser.h"

namespace orvanta::ui {

// The save dialog for a CSV file or a report whose usual name will not do:
// the name proposed, the reason in its title, and the dialog's own question
// before it replaces a file.
class DialogExportFileChooser : public app::ExportFileChooser {
  public:
    void SetParent(QWidget* parent) { parent_ = parent; }
    std::optional<QString> ChooseExportFile(const QString& proposed, app::ExportKind kind,
                                            const QString& reason) override;

  private:
    QPointer<QWidget> parent_;
};

}  // namespace orvanta::ui
