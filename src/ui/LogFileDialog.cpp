// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/LogFileDialog.h"

#include <QComboBox>
#include <QCompleter>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStringListModel>
#include <QStyle>
#include <filesystem>
#include <system_error>

#include "app/FileSelection.h"
#include "app/FolderListing.h"
#include "app/PathText.h"

namespace orvanta::ui {

namespace {

// Entries and places keep a name's raw bytes under kNameRole. An entry also keeps whether it is a
// folder under kFolderRole.
constexpr int kNameRole = Qt::UserRole;
constexpr int kFolderRole = Qt::UserRole + 1;

// Absolute, clean and without a trailing "/" (but for the root itself).
std::string Normal(const std::string& folder) {
    // An empty folder means the current directory. Any filesystem error falls back to the root.
    std::error_code failed;
    std::filesystem::path path = folder.empty() ? std::filesystem::current_path(failed)
                                                : std::filesystem::absolute(folder, failed);
    if (failed) {
        path = "/";
    }
    // For example, "/home/x/../y/" normalizes to "/home/y/", and the loop strips it to "/home/y".
    // The size test keeps the root as "/".
    std::string normal = path.lexically_normal().native();
    while (normal.size() > 1 && normal.back() == '/') {
        normal.pop_back();
    }
    return normal;
}

}  // namespace

LogFileDialog::LogFileDialog(const QString& filters, const std::string& folder,
                             const std::vector<Place>& places, QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("OpenDialog"));
    setWindowTitle(QStringLiteral("Open Kissfile"));
    // The widgets must exist before ShowFolder, which reads the edits, the list and the filter.
    BuildLayout(filters, places);
    ShowFolder(folder);
}

void LogFileDialog::BuildLayout(const QString& filters, const std::vector<Place>& places) {
    folderEdit_ = new QLineEdit(this);
    folderEdit_->setObjectName(QStringLiteral("Folder"));
    auto* placeList = new QListWidget(this);
    placeList->setObjectName(QStringLiteral("Places"));
    // A place keeps its folder's bytes, not its label, so clicking it lists exactly that folder.
    for (const Place& place : places) {
        auto* item =
            new QListWidgetItem(style()->standardIcon(QStyle::SP_DirIcon), place.Label, placeList);
        item->setData(kNameRole, QByteArray::fromStdString(place.Folder));
        item->setToolTip(app::PathText::ReadableBytes(place.Folder));
    }
    placeList->setMaximumWidth(160);
    // With no places given, the side list takes no room.
    placeList->setVisible(!places.empty());
    connect(placeList, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
        ShowFolder(item->data(kNameRole).toByteArray().toStdString());
    });
    connect(placeList, &QListWidget::itemActivated, this, [this](QListWidgetItem* item) {
        ShowFolder(item->data(kNameRole).toByteArray().toStdString());
    });
    entries_ = new QListWidget(this);
    entries_->setObjectName(QStringLiteral("Entries"));
    entries_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    auto* lists = new QHBoxLayout;
    lists->addWidget(placeList);
    lists->addWidget(entries_, 1);
    nameEdit_ = new QLineEdit(this);
    nameEdit_->setObjectName(QStringLiteral("FileName"));
    // The dialog owns the completer's string model; Relist replaces its list with each folder
    // listed.
    completer_ = new QCompleter(new QStringListModel(this), this);
    completer_->setCaseSensitivity(Qt::CaseInsensitive);
    nameEdit_->setCompleter(completer_);
    problem_ = new QLabel(this);
    problem_->setObjectName(QStringLiteral("Problem"));
    problem_->setTextFormat(Qt::PlainText);  // a file name is never markup
    filter_ = new QComboBox(this);
    filter_->setObjectName(QStringLiteral("Filter"));
    // Each ";;" section becomes one filter entry. The first is current, and Relist reads the
    // current text as patterns.
    filter_->addItems(filters.split(QStringLiteral(";;")));
    buttons_ = new QDialogButtonBox(QDialogButtonBox::Open | QDialogButtonBox::Cancel, this);
    auto* layout = new QFormLayout(this);
    layout->addRow(QStringLiteral("&Look in:"), folderEdit_);
    layout->addRow(lists);
    layout->addRow(problem_);
    layout->addRow(QStringLiteral("File &name:"), nameEdit_);
    layout->addRow(QStringLiteral("Files of &type:"), filter_);
    layout->addRow(buttons_);
    resize(640, 420);
    entries_->setFocus();
    // Both edits are filtered so that Return reaches eventFilter before the dialog's default
    // button.
    folderEdit_->installEventFilter(this);
    nameEdit_->installEventFilter(this);
    connect(entries_, &QListWidget::itemActivated, this, &LogFileDialog::Activate);
    connect(entries_, &QListWidget::itemSelectionChanged, this, &LogFileDialog::ShowSelectedNames);
    // Changing the filter lists the same folder again with the new patterns.
    connect(filter_, &QComboBox::currentIndexChanged, this, &LogFileDialog::Relist);
    connect(buttons_, &QDialogButtonBox::accepted, this, &LogFileDialog::Open);
    connect(buttons_, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

void LogFileDialog::ShowFolder(const std::string& folder) {
    folder_ = Normal(folder);
    // A file typed for the previous folder must not survive into the new one.
    typedFiles_.clear();
    // The name field is cleared only if it still holds the text ShowSelectedNames put there;
    // anything the operator typed stays.
    if (nameEdit_->text() == namesShown_) {
        nameEdit_->clear();  // the names of the folder left
    }
    namesShown_.clear();
    folderEdit_->setText(app::PathText::ReadableBytes(folder_));
    Relist();
}

void LogFileDialog::Relist() {
    entries_->clear();
    const app::FolderListing::Result listing = app::FolderListing::List(
        folder_, app::FolderListing::Patterns(filter_->currentText().toStdString()));
    // ".." is offered everywhere but the root. It is added as a folder, and Inside turns it into
    // the parent.
    if (folder_ != "/") {
        AddEntry("..", true);
    }
    // The completer gets the readable form of every listed name, folders included, but not "..".
    QStringList names;
    for (const app::FolderListing::Entry& entry : listing.Entries) {
        AddEntry(entry.Name, entry.Folder);
        names << app::PathText::ReadableBytes(entry.Name);
    }
    static_cast<QStringListModel*>(completer_->model())->setStringList(names);
    // An empty error clears the problem line. Otherwise the folder and its error are shown
    // together.
    problem_->setText(listing.Error.empty()
                          ? QString()
                          : app::PathText::ReadableBytes(folder_) + QStringLiteral(": ") +
                                QString::fromStdString(listing.Error));
}

void LogFileDialog::AddEntry(const std::string& name, bool folder) {
    // The shown text is the readable form. The stored bytes are what Inside and SelectedPaths use,
    // so a name in another encoding still opens.
    auto* item = new QListWidgetItem(app::PathText::ReadableBytes(name), entries_);
    item->setIcon(style()->standardIcon(folder ? QStyle::SP_DirIcon : QStyle::SP_FileIcon));
    item->setData(kNameRole, QByteArray::fromStdString(name));
    item->setData(kFolderRole, folder);
}

std::string LogFileDialog::Inside(const std::string& name) const {
    if (name == "..") {
        // folder_ has no trailing "/", so parent_path of "/home/y" is "/home".
        return std::filesystem::path(folder_).parent_path().native();
    }
    // The root is special-cased to avoid "//": "/" and "a.kss" give "/a.kss", while "/home/y" and
    // "a.kss" give "/home/y/a.kss".
    return folder_ == "/" ? "/" + name : folder_ + "/" + name;
}

// Return in the folder field acts on what was typed and goes no further: the
// dialog's default button would otherwise open the files still selected in
// the list, even after a folder typed in was not found.
bool LogFileDialog::eventFilter(QObject* watched, QEvent* event) {
    // Only Return and Enter key presses in the two edits are taken; returning true keeps them from
    // the dialog. Every other event goes on as usual.
    if ((watched == folderEdit_ || watched == nameEdit_) && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            if (watched == folderEdit_) {
                EnterTyped();
            } else {
                EnterName();
            }
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// A folder typed in is listed; a file typed in is chosen; the folder shown,
// unchanged, opens what is selected as the Open button does.
void LogFileDialog::EnterTyped() {
    // Both sides go through the same readable-text round trip, so an untouched field counts as
    // unchanged even when folder_'s bytes would not survive it.
    const std::string typed = app::PathText::ToBytes(folderEdit_->text());
    if (typed == app::PathText::ToBytes(app::PathText::ReadableBytes(folder_))) {
        Open();  // unchanged: the shown name may stand for other bytes
        return;
    }
    std::error_code failed;
    // An absolute path is taken as it is, and a relative one is resolved inside the shown folder.
    // An empty entry is neither a folder nor a file, so it ends on the problem line.
    const std::string path = typed.empty() || typed.front() == '/' ? typed : Inside(typed);
    // With an error_code, a failed check returns false instead of throwing, and the next branch is
    // tried.
    if (std::filesystem::is_directory(path, failed)) {
        ShowFolder(path);
    } else if (std::filesystem::exists(path, failed)) {
        // typedFiles_ takes precedence over the list selection in SelectedPaths.
        typedFiles_ = {path};
        accept();
    } else {
        problem_->setText(folderEdit_->text() + QStringLiteral(": no such file or folder"));
    }
}

std::string LogFileDialog::Resolve(const QString& typed) const {
    for (int row = 0; row < entries_->count(); ++row) {
        // The first entry whose shown text matches gives back its stored bytes, so a completed
        // name opens the listed file even if its readable text does not map back to those bytes.
        if (entries_->item(row)->text() == typed) {
            return Inside(entries_->item(row)->data(kNameRole).toByteArray().toStdString());
        }
    }
    const std::string bytes = app::PathText::ToBytes(typed);
    return !bytes.empty() && bytes.front() == '/' ? bytes : Inside(bytes);
}

// The names the selection gave open what is selected; a folder typed is
// listed; files typed, one or several quoted, are chosen when all are there.
void LogFileDialog::EnterName() {
    const QStringList names = app::FileSelection::TypedNames(nameEdit_->text());
    // An empty field, or the text the selection put there, acts as the Open button does.
    if (names.isEmpty() || nameEdit_->text() == namesShown_) {
        Open();
        return;
    }
    std::vector<std::string> files;
    for (const QString& name : names) {
        const std::string path = Resolve(name);
        std::error_code failed;
        // Only a single name can move the dialog into a folder; with several names each one must
        // simply exist.
        if (names.size() == 1 && std::filesystem::is_directory(path, failed)) {
            ShowFolder(path);
            nameEdit_->clear();
            return;
        }
        // The first name not found stops everything: nothing is accepted and typedFiles_ is left
        // as it was.
        if (!std::filesystem::exists(path, failed)) {
            problem_->setText(name + QStringLiteral(": no such file or folder"));
            return;
        }
        files.push_back(path);
    }
    typedFiles_ = std::move(files);
    accept();
}

// The field names the files selected, so that Return there opens them all.
void LogFileDialog::ShowSelectedNames() {
    QStringList names;
    for (int row = 0; row < entries_->count(); ++row) {
        const QListWidgetItem* item = entries_->item(row);
        // Folders are skipped, so selecting only folders leaves the field alone.
        if (item->isSelected() && !item->data(kFolderRole).toBool()) {
            names << item->text();
        }
    }
    if (names.isEmpty()) {
        return;  // what the operator typed stays
    }
    // The text is remembered so that ShowFolder and EnterName can tell it still stands unedited.
    namesShown_ = app::FileSelection::NamesText(names);
    nameEdit_->setText(namesShown_);
}

// A file activated (double-click, Return) opens with every file selected
// beside it.
void LogFileDialog::Activate(QListWidgetItem* item) {
    const std::string name = item->data(kNameRole).toByteArray().toStdString();
    // An activated folder, ".." included, is entered instead of chosen.
    if (item->data(kFolderRole).toBool()) {
        ShowFolder(Inside(name));
        return;
    }
    // Activating an item already selected opens the whole selection. Activating an unselected one
    // narrows the selection to that item alone before accepting.
    if (item->isSelected()) {
        accept();
        return;
    }
    entries_->clearSelection();
    item->setSelected(true);
    accept();
}

// With files chosen the dialog ends; with only a folder chosen, it opens it.
void LogFileDialog::Open() {
    // Typed files or selected files end the dialog at once.
    if (!SelectedPaths().isEmpty()) {
        accept();
        return;
    }
    // Nothing chosen means any selection holds only folders. A lone one is entered through
    // Activate, while several do nothing.
    const QList<QListWidgetItem*> chosen = entries_->selectedItems();
    if (chosen.size() == 1) {
        Activate(chosen.front());
    }
}

QStringList LogFileDialog::SelectedPaths() const {
    QStringList paths;
    // Names typed in a field win outright; otherwise the selected files are used in list order.
    for (const std::string& typed : typedFiles_) {
        paths << app::PathText::FromBytes(typed);
    }
    if (!paths.isEmpty()) {
        return paths;
    }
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
