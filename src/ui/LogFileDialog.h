// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>
#include <QStringList>
#include <optional>
#include <string>

class QComboBox;
class QDialogButtonBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;

namespace orvanta::ui {

// The open dialog's window: a folder, its folders and the files the chosen
// filter lets through, several of which can be chosen at once. It lists the
// folder by the names' bytes, so a log named in an older encoding is offered
// and opened like any other; the names are shown readably.
class LogFileDialog : public QDialog {
    Q_OBJECT

  public:
    // `filters` as for Qt's file dialogs: "Name (patterns);;Name (patterns)".
    LogFileDialog(const QString& filters, const std::string& folder, QWidget* parent = nullptr);

    // Lists another folder; when it cannot be listed the reason is shown.
    void ShowFolder(const std::string& folder);
    const std::string& Folder() const { return folder_; }
    // The chosen files' full paths, their bytes kept (see PathText).
    QStringList SelectedPaths() const;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void BuildLayout(const QString& filters);
    void Relist();
    void EnterTyped();
    void Activate(QListWidgetItem* item);
    void Open();
    void AddEntry(const std::string& name, bool folder);
    std::string Inside(const std::string& name) const;

    QLineEdit* folderEdit_ = nullptr;
    QComboBox* filter_ = nullptr;
    QListWidget* entries_ = nullptr;
    QLabel* problem_ = nullptr;
    QDialogButtonBox* buttons_ = nullptr;
    std::string folder_;
    std::optional<std::string> typedFile_;  // a file named in the folder field
};

}  // namespace orvanta::ui
