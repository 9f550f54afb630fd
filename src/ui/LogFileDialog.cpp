// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/LogFileDialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStyle>
#include <filesystem>
#include <system_error>

#include "app/FolderListing.h"
#include "app/PathText.h"

namespace orvanta::ui {

namespace {

constexpr int kNameRole = Qt::UserRole;
constexpr int kFolderRole = Qt::UserRole + 1;

// Absolute, clean and without a trailing "/" (but for the root itself).
std::string Normal(const std::string& folder) {
    std::error_code failed;
    std::filesystem::path path = folder.empty() ? std::filesystem::current_path(failed)
                                                : std::filesystem::absolute(folder, failed);
    if (failed) {
        path = "/";
    }
    std::string normal = path.lexically_normal().native();
    while (normal.size() > 1 && normal.back() == '/') {
        normal.pop_back();
    }
    return normal;
}

}  // namespace

LogFileDialog::LogFileDialog(const QString& filters, const std::string& folder, QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("OpenDialog"));
    setWindowTitle(QStringLiteral("Open Kissfile"));
    BuildLayout(filters);
    ShowFolder(folder);
}

void LogFileDialog::BuildLayout(const QString& filters) {
    folderEdit_ = new QLineEdit(this);
    folderEdit_->setObjectName(QStringLiteral("Folder"));
    entries_ = new QListWidget(this);
    entries_->setObjectName(QStringLiteral("Entries"));
    entries_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    problem_ = new QLabel(this);
    problem_->setObjectName(QStringLiteral("Problem"));
    problem_->setTextFormat(Qt::PlainText);  // a file name is never markup
    filter_ = new QComboBox(this);
    filter_->setObjectName(QStringLiteral("Filter"));
    filter_->addItems(filters.split(QStringLiteral(";;")));
    buttons_ = new QDialogButtonBox(QDialogButtonBox::Open | QDialogButtonBox::Cancel, this);
    auto* layout = new QFormLayout(this);
    layout->addRow(QStringLiteral("&Look in:"), folderEdit_);
    layout->addRow(entries_);
    layout->addRow(problem_);
    layout->addRow(QStringLiteral("Files of &type:"), filter_);
    layout->addRow(buttons_);
    resize(640, 420);
    entries_->setFocus();
    folderEdit_->installEventFilter(this);
    connect(entries_, &QListWidget::itemActivated, this, &LogFileDialog::Activate);
    connect(filter_, &QComboBox::currentIndexChanged, this, &LogFileDialog::Relist);
    connect(buttons_, &QDialogButtonBox::accepted, this, &LogFileDialog::Open);
    connect(buttons_, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

void LogFileDialog::ShowFolder(const std::string& folder) {
    folder_ = Normal(folder);
    typedFile_.reset();
    folderEdit_->setText(app::PathText::ReadableBytes(folder_));
    Relist();
}

void LogFileDialog::Relist() {
    entries_->clear();
    const app::FolderListing::Result listing = app::FolderListing::List(
        folder_, app::FolderListing::Patterns(filter_->currentText().toStdString()));
    if (folder_ != "/") {
        AddEntry("..", true);
    }
    for (const app::FolderListing::Entry& entry : listing.Entries) {
        AddEntry(entry.Name, entry.Folder);
    }
    problem_->setText(listing.Error.empty()
                          ? QString()
                          : app::PathText::ReadableBytes(folder_) + QStringLiteral(": ") +
                                QString::fromStdString(listing.Error));
}

void LogFileDialog::AddEntry(const std::string& name, bool folder) {
    auto* item = new QListWidgetItem(app::PathText::ReadableBytes(name), entries_);
    item->setIcon(style()->standardIcon(folder ? QStyle::SP_DirIcon : QStyle::SP_FileIcon));
    item->setData(kNameRole, QByteArray::fromStdString(name));
    item->setData(kFolderRole, folder);
}

std::string LogFileDialog::Inside(const std::string& name) const {
    if (name == "..") {
        return std::filesystem::path(folder_).parent_path().native();
    }
    return folder_ == "/" ? "/" + name : folder_ + "/" + name;
}

// Return in the folder field acts on what was typed and goes no further: the
// dialog's default button would otherwise open the files still selected in
// the list, even after a folder typed in was not found.
bool LogFileDialog::eventFilter(QObject* watched, QEvent* event) {
    if (watched == folderEdit_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            EnterTyped();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// A folder typed in is listed; a file typed in is chosen; the folder shown,
// unchanged, opens what is selected as the Open button does.
void LogFileDialog::EnterTyped() {
    const std::string typed = app::PathText::ToBytes(folderEdit_->text());
    if (typed == app::PathText::ToBytes(app::PathText::ReadableBytes(folder_))) {
        Open();  // unchanged: the shown name may stand for other bytes
        return;
    }
    std::error_code failed;
    const std::string path = typed.empty() || typed.front() == '/' ? typed : Inside(typed);
    if (std::filesystem::is_directory(path, failed)) {
        ShowFolder(path);
    } else if (std::filesystem::exists(path, failed)) {
        typedFile_ = path;
        accept();
    } else {
        problem_->setText(folderEdit_->text() + QStringLiteral(": no such file or folder"));
    }
}

void LogFileDialog::Activate(QListWidgetItem* item) {
    const std::string name = item->data(kNameRole).toByteArray().toStdString();
    if (item->data(kFolderRole).toBool()) {
        ShowFolder(Inside(name));
        return;
    }
    entries_->clearSelection();
    item->setSelected(true);
    accept();
}

// With files chosen the dialog ends; with only a folder chosen, it opens it.
void LogFileDialog::Open() {
    if (!SelectedPaths().isEmpty()) {
        accept();
        return;
    }
    const QList<QListWidgetItem*> chosen = entries_->selectedItems();
    if (chosen.size() == 1) {
        Activate(chosen.front());
    }
}

QStringList LogFileDialog::SelectedPaths() const {
    if (typedFile_) {
        return {app::PathText::FromBytes(*typedFile_)};
    }
    QStringList paths;
    for (int row = 0; row < entries_->count(); ++row) {
        const QListWidgetItem* item = entries_->item(row);
        if (item->isSelected() && !item->data(kFolderRole).toBool()) {
            paths << app::PathText::FromBytes(
                Inside(item->data(kNameRole).toByteArray().toStdString()));
        }
    }
    return paths;
}

}  // namespace orvanta::ui
