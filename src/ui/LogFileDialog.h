// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>
#include <QStringList>
#include <string>
#include <vector>

class QComboBox;
class QCompleter;
class QDialogButtonBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;

namespace orvanta::ui {

// The open dialog's window: a folder, its folders and the files the chosen
// filter lets through, several of which can be chosen at once; places to
// go to at a click; a file-name field that completes the folder's names.
// It lists the folder by the names' bytes, so a log named in an older
// encoding is offered and opened like any other; the names are shown
// readably.
class LogFileDialog : public QDialog {
    Q_OBJECT

  public:
    struct Place {
        QString Label;
        std::string Folder;
    };

    // `filters` as for Qt's file dialogs: "Name (patterns);;Name (patterns)",
    // the first one chosen.
    LogFileDialog(const QString& filters, const std::string& folder,
                  const std::vector<Place>& places = {}, QWidget* parent = nullptr);

    // Lists another folder; when it cannot be listed the reason is shown.
    void ShowFolder(const std::string& folder);
    const std::string& Folder() const { return folder_; }
    // The chosen files' full paths, their bytes kept (see PathText).
    QStringList SelectedPaths() const;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void BuildLayout(const QString& filters, const std::vector<Place>& places);
    void Relist();
    void EnterTyped();
    void EnterName();
    void ShowSelectedNames();
    void Activate(QListWidgetItem* item);
    void Open();
    void AddEntry(const std::string& name, bool folder);
    std::string Inside(const std::string& name) const;
    // A name typed or completed: the bytes of the listed name it shows, else its own.
    std::string Resolve(const QString& typed) const;

    QLineEdit* folderEdit_ = nullptr;
    QLineEdit* nameEdit_ = nullptr;
    QCompleter* completer_ = nullptr;
    QString namesShown_;  // what the file-name field was given for the selection
    QComboBox* filter_ = nullptr;
    QListWidget* entries_ = nullptr;
    QLabel* problem_ = nullptr;
    QDialogButtonBox* buttons_ = nullptr;
    std::string folder_;
    std::vector<std::string> typedFiles_;  // files named in the folder or file-name field
};

}  // namespace orvanta::ui
