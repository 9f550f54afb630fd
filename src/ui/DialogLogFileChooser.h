// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPointer>
#include <QWidget>
#include <filesystem>
#include <string>
#include <vector>

#include "app/LogFileChooser.h"
#include "app/LogFolderStore.h"
#include "ui/LogFileDialog.h"

namespace orvanta::ui {

// The open dialog: several files at once, logs and station frame lists
// together at first, KISS logs alone and each kind of list as choices, then
// text and all files. It opens in the folder the operator chose from last,
// at the next start too, and offers home, the recordings and that folder as
// places.
class DialogLogFileChooser : public app::LogFileChooser {
  public:
    static const char* const Filters;

    // `configFolder` keeps the last folder across runs (none: this run only);
    // the others are offered as places when known.
    explicit DialogLogFileChooser(std::filesystem::path configFolder = {}, std::string home = {},
                                  std::string recordings = {});

    void SetParent(QWidget* parent) { parent_ = parent; }
    std::optional<QStringList> Choose() override;

    // Where the dialog opens: the last folder chosen from, while it is one;
    // else the working folder (empty).
    std::string StartFolder() const;
    std::vector<LogFileDialog::Place> Places() const;
    // The folder of the first file chosen becomes the last one.
    void Remember(const QStringList& chosen);

  private:
    QPointer<QWidget> parent_;
    app::LogFolderStore store_;
    std::string home_;
    std::string recordings_;
    std::string folder_;  // empty: none chosen yet in this run
};

}  // namespace orvanta::ui
