// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QComboBox>
#include <QCompleter>
#include <QDialogButtonBox>
#include <QListWidget>
#include <QPushButton>
#include <filesystem>
#include <string>

#include "WindowFixture.h"
#include "ui/DialogLogFileChooser.h"
#include "ui/LogFileDialog.h"

namespace orvanta::test {

// The open dialog lists and opens logs whatever the encoding of their names.
// It is driven without exec(), so no test waits on it.
class LogFileDialogTest : public QObject, protected WindowFixture {
    Q_OBJECT

    std::string Folder() const { return app::PathText::ToBytes(dir_->path()); }

    // Collects the text of every row of the "Entries" list in row order, so the expected lists
    // include the ".." row that the dialog puts first; the dialog must have a QListWidget with
    // that object name.
    static QStringList Shown(ui::LogFileDialog& dialog) {
        QStringList names;
        auto* list = dialog.findChild<QListWidget*>(QStringLiteral("Entries"));
        for (int row = 0; row < list->count(); ++row) {
            names << list->item(row)->text();
        }
        return names;
    }

    // Sets every row's selection to whether its displayed text is in shown, so rows not named
    // become deselected; matching is by displayed text, so a name that is not UTF-8 must be given
    // with the U+FFFD the list shows.
    static void Select(ui::LogFileDialog& dialog, const QStringList& shown) {
        auto* list = dialog.findChild<QListWidget*>(QStringLiteral("Entries"));
        for (int row = 0; row < list->count(); ++row) {
            list->item(row)->setSelected(shown.contains(list->item(row)->text()));
        }
    }

    // click() emits its signals synchronously, so the dialog's result is already settled when this
    // returns and no test needs exec().
    static void Press(ui::LogFileDialog& dialog, QDialogButtonBox::StandardButton which) {
        dialog.findChild<QDialogButtonBox*>()->button(which)->click();
    }

    // The chooser's filter text is read as Latin-1 into the QString the dialog's constructor
    // takes.
    static QString Filters() { return QString::fromLatin1(ui::DialogLogFileChooser::Filters); }

  private slots:
    // QtTest calls this before each test slot, so every slot starts with the state that the
    // fixture's SetUpWindow builds.
    void init() { SetUpWindow(); }

    // QtTest calls this after each test slot; the window is released first and the folder second.
    void cleanup() {
        window_.reset();
        dir_.reset();
    }

    // Both names are listed readably, chosen together, and read in order.
    void latin1AndUtf8NamesAreListedChosenAndRead() {
        // The two names differ only in how é is stored: as the single byte 0xE9, or as the UTF-8
        // pair C3 A9; FromBytes keeps the bytes, which ToBytes recovers below.
        WriteLog({app::PathText::FromBytes("caf\xe9.kss"), 2, 10, ""});
        WriteLog({app::PathText::FromBytes("caf\xc3\xa9.kss"), 3, 20, ""});
        // A .txt file also passes the default filter; it is not selected, so it must be listed but
        // not read.
        WriteLog({QStringLiteral("notes.txt"), 1, 30, ""});
        ui::LogFileDialog dialog(Filters(), Folder());
        // The lone 0xE9 byte is not valid UTF-8, so that name is listed with U+FFFD in its place,
        // while the UTF-8 name shows é.
        const QString latin1 = QStringLiteral("caf\ufffd.kss");
        const QString utf8 = QStringLiteral("caf\u00e9.kss");
        // ".." comes first, and then the names are in sorted order: U+00E9 sorts below U+FFFD, and
        // both names sort before "notes" because 'c' < 'n'.
        QCOMPARE(Shown(dialog), (QStringList{QStringLiteral(".."), utf8, latin1, "notes.txt"}));

        Select(dialog, {latin1, utf8});
        Press(dialog, QDialogButtonBox::Open);
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        // The paths come back in list order (the UTF-8 name first) with each file's own bytes, so
        // the two names stay distinct.
        const QStringList chosen = dialog.SelectedPaths();
        QCOMPARE(chosen.size(), 2);
        QCOMPARE(app::PathText::ToBytes(chosen[0]), Folder() + "/caf\xc3\xa9.kss");
        QCOMPARE(app::PathText::ToBytes(chosen[1]), Folder() + "/caf\xe9.kss");

        // The UTF-8 log is read first: 3 beacons from 20, then 2 from 10, 5 in all; record 4 = 3 +
        // 1 is the first beacon of the Latin-1 log, so it shows 10.
        OpenWithDialog(chosen);
        QCOMPARE(session_->Table().RecordCount(), 5);
        QCOMPARE(Value(0), QStringLiteral("20"));
        Navigator()->setValue(4);
        QCOMPARE(Value(0), QStringLiteral("10"));
        // Neither name led to an error message while it was read.
        QVERIFY(messages_->Shown.empty());
    }

    // Logs and station frame lists are offered together at first; KISS logs
    // alone are a choice.
    void filtersChooseWhatIsListed() {
        // Six extensions and one name without any extension, so each filter has files that it must
        // hide.
        for (const char* name : {"pass.kss", "notes.txt", "noext", "obs.csv", "frames.json",
                                 "frames.hex", "picture.png"}) {
            WriteLog({QString::fromLatin1(name), 1, 1, ""});
        }
        ui::LogFileDialog dialog(Filters(), Folder());
        auto* filter = dialog.findChild<QComboBox*>(QStringLiteral("Filter"));
        // The first filter is the default; it lists five extensions, so "noext" and "picture.png"
        // stay hidden.
        QCOMPARE(filter->currentText(),
                 QStringLiteral("Logs and Station Lists (*.kss *.csv *.txt *.json *.hex)"));
        QCOMPARE(Shown(dialog), (QStringList{"..", "frames.hex", "frames.json", "notes.txt",
                                             "obs.csv", "pass.kss"}));
        // setCurrentText selects the item with that exact text, and the list is refilled at once
        // with the new filter.
        filter->setCurrentText(QStringLiteral("Log Files (*.kss)"));
        QCOMPARE(Shown(dialog), (QStringList{"..", "pass.kss"}));
        filter->setCurrentText(QStringLiteral("Text Files (*.txt)"));
        QCOMPARE(Shown(dialog), (QStringList{"..", "notes.txt"}));
        // "*" lists every file, including the name that has no extension.
        filter->setCurrentText(QStringLiteral("All Files (*)"));
        QCOMPARE(Shown(dialog), (QStringList{"..", "frames.hex", "frames.json", "noext",
                                             "notes.txt", "obs.csv", "pass.kss", "picture.png"}));
    }

    // Return on the list opens every file selected, not only the current one.
    void returnOpensEverySelectedFile() {
        for (const char* name : {"a.kss", "b.kss", "c.kss"}) {
            WriteLog({QString::fromLatin1(name), 1, 1, ""});
        }
        ui::LogFileDialog dialog(Filters(), Folder());
        // Showing the dialog lets the list take focus, so the key click below reaches it.
        dialog.show();
        auto* list = dialog.findChild<QListWidget*>(QStringLiteral("Entries"));
        list->setFocus();
        Select(dialog, {QStringLiteral("a.kss"), QStringLiteral("c.kss")});
        // Row 3 is "c.kss" (rows are "..", a, b, c); NoUpdate moves the current row without
        // changing the selection, which stays {a, c}.
        list->selectionModel()->setCurrentIndex(list->model()->index(3, 0),
                                                QItemSelectionModel::NoUpdate);
        QTest::keyClick(list, Qt::Key_Return);
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        // Both selected files are given in list order, and b.kss is left out even though it lies
        // between them.
        QCOMPARE(dialog.SelectedPaths(),
                 (QStringList{dir_->filePath("a.kss"), dir_->filePath("c.kss")}));
    }

    // The file-name field completes the folder's names, shows the names
    // selected, and opens what is typed: a name as the list shows it (its
    // bytes kept), several quoted names, or a folder to go into.
    void theFileNameFieldCompletesAndOpens() {
        WriteLog({app::PathText::FromBytes("caf\xe9.kss"), 1, 1, ""});
        WriteLog({QStringLiteral("pass1.kss"), 1, 1, ""});
        WriteLog({QStringLiteral("pass2.kss"), 1, 1, ""});
        // A folder whose name shares the "pass" prefix with the files, so that completion offers a
        // folder as well as files.
        std::filesystem::create_directory(Folder() + "/passes");
        ui::LogFileDialog dialog(Filters(), Folder());
        auto* name = dialog.findChild<QLineEdit*>(QStringLiteral("FileName"));
        QVERIFY(name->completer() != nullptr);
        // The upper-case prefix still matches the lower-case names, so completion ignores case;
        // the loop walks the rows until setCurrentRow returns false.
        name->completer()->setCompletionPrefix(QStringLiteral("PA"));
        QStringList offered;
        for (bool more = name->completer()->setCurrentRow(0); more;
             more = name->completer()->setCurrentRow(name->completer()->currentRow() + 1)) {
            offered << name->completer()->currentCompletion();
        }
        // "passes" comes before "pass1.kss" although '1' sorts below 'e', so the folder is offered
        // ahead of the files.
        QCOMPARE(offered, (QStringList{"passes", "pass1.kss", "pass2.kss"}));

        Select(dialog, {QStringLiteral("pass1.kss"), QStringLiteral("pass2.kss")});
        // Selecting several rows writes the names into the field, each in quotes and separated by
        // a space.
        QCOMPARE(name->text(), QStringLiteral("\"pass1.kss\" \"pass2.kss\""));

        // A typed folder name with Return enters that folder and does not accept the dialog.
        name->setText(QStringLiteral("passes"));
        QTest::keyClick(name, Qt::Key_Return);
        QCOMPARE(dialog.Folder(), Folder() + "/passes");
        QVERIFY(dialog.result() != QDialog::Accepted);
        // Back to the test folder, so the next names are looked up there.
        dialog.ShowFolder(Folder());

        // A name that is not in the folder is refused, and the "Problem" label begins with the
        // name as typed.
        name->setText(QStringLiteral("pass3.kss"));
        QTest::keyClick(name, Qt::Key_Return);
        QVERIFY(dialog.result() != QDialog::Accepted);
        QVERIFY(dialog.findChild<QLabel*>(QStringLiteral("Problem"))
                    ->text()
                    .startsWith(QStringLiteral("pass3.kss: no such file")));

        // The Latin-1 file is typed as the list shows it, with U+FFFD; the dialog maps it back to
        // the file's 0xE9 byte, as chosen[0] shows.
        name->setText(QStringLiteral("\"caf\ufffd.kss\" \"pass2.kss\""));
        QTest::keyClick(name, Qt::Key_Return);
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        const QStringList chosen = dialog.SelectedPaths();
        QCOMPARE(chosen.size(), 2);
        QCOMPARE(app::PathText::ToBytes(chosen[0]), Folder() + "/caf\xe9.kss");
        QCOMPARE(chosen[1], dir_->filePath("pass2.kss"));
    }

    // Places take the dialog to their folders at a click.
    void placesGoToTheirFolders() {
        // A place folder whose name is not UTF-8; Folder() returns bytes, so the comparison below
        // is byte for byte.
        const std::string recordings = Folder() + "/rec\xe9";
        std::filesystem::create_directory(recordings);
        ui::LogFileDialog dialog(
            Filters(), Folder(),
            {{QStringLiteral("Home"), "/"}, {QStringLiteral("Recordings"), recordings}});
        auto* places = dialog.findChild<QListWidget*>(QStringLiteral("Places"));
        QCOMPARE(places->count(), 2);
        QCOMPARE(places->item(1)->text(), QStringLiteral("Recordings"));
        // Emitting itemClicked runs the dialog's click handling directly, without a mouse event.
        emit places->itemClicked(places->item(1));
        QCOMPARE(dialog.Folder(), recordings);
        emit places->itemClicked(places->item(0));
        QCOMPARE(dialog.Folder(), std::string("/"));
    }

    // The folder chosen from last is where the dialog opens, at the next
    // start too, and a place of its own; a folder since removed is not.
    void theLastFolderIsRememberedAcrossRuns() {
        // No config file exists yet, so the first chooser has no remembered folder: its start
        // folder is empty and it offers two places.
        const std::string config = Folder() + "/config";
        const std::string logs = Folder() + "/logs\xe9";
        std::filesystem::create_directory(logs);
        {
            ui::DialogLogFileChooser first(config, "/", Folder());
            QCOMPARE(first.StartFolder(), std::string());
            QCOMPARE(first.Places().size(), std::size_t{2});
            // Remembering one file's path makes that file's folder the start folder at once.
            first.Remember({app::PathText::FromBytes(logs + "/a.kss")});
            QCOMPARE(first.StartFolder(), logs);
        }
        // A new chooser on the same config reads the folder that the first one stored, and also
        // offers it as a third place, "Last used".
        ui::DialogLogFileChooser next(config, "/", Folder());
        QCOMPARE(next.StartFolder(), logs);
        const auto places = next.Places();
        QCOMPARE(places.size(), std::size_t{3});
        QCOMPARE(places[2].Label, QStringLiteral("Last used"));
        QCOMPARE(places[2].Folder, logs);
        // Once the folder is gone, a new chooser on that config starts with no folder again, just
        // as a default-built chooser does.
        std::filesystem::remove(logs);
        QCOMPARE(ui::DialogLogFileChooser(config, "/", Folder()).StartFolder(), std::string());
        QCOMPARE(ui::DialogLogFileChooser().StartFolder(), std::string());
    }

    // Folders are entered by activation, by Open with one folder chosen, and
    // by typing; ".." goes back up. A file typed in is chosen.
    void foldersAreEnteredAndLeft() {
        const std::string sub = Folder() + "/old\xe9";
        std::filesystem::create_directory(sub);
        WriteLog({app::PathText::FromBytes("old\xe9/a.kss"), 1, 1, ""});
        ui::LogFileDialog dialog(Filters(), Folder());
        auto* list = dialog.findChild<QListWidget*>(QStringLiteral("Entries"));
        // The subfolder's 0xE9 byte shows as U+FFFD; only ".." and the folder are listed, because
        // a.kss lies inside the folder.
        QCOMPARE(Shown(dialog), (QStringList{"..", QStringLiteral("old\ufffd")}));

        // Activating row 1 enters the folder, and activating row 0 (".." there) goes back up.
        emit list->itemActivated(list->item(1));
        QCOMPARE(dialog.Folder(), sub);
        QCOMPARE(Shown(dialog), (QStringList{"..", "a.kss"}));
        emit list->itemActivated(list->item(0));
        QCOMPARE(dialog.Folder(), Folder());

        // Open with a single folder selected enters that folder and leaves the dialog unaccepted.
        Select(dialog, {QStringLiteral("old\ufffd")});
        Press(dialog, QDialogButtonBox::Open);
        QCOMPARE(dialog.Folder(), sub);
        QVERIFY(dialog.result() != QDialog::Accepted);

        // The "Folder" field takes a path typed as text; dir_->path() leads back to the test
        // folder.
        auto* typed = dialog.findChild<QLineEdit*>(QStringLiteral("Folder"));
        typed->setText(dir_->path());
        QTest::keyClick(typed, Qt::Key_Return);
        QCOMPARE(dialog.Folder(), Folder());
        // A folder that is not there never opens what the list has selected.
        dialog.show();
        // A folder stays selected in the list while a relative name that does not exist is typed;
        // the dialog stays where it is, does not accept, and says why in "Problem".
        Select(dialog, {QStringLiteral("old\ufffd")});
        typed->setText(QStringLiteral("nowhere"));
        QTest::keyClick(typed, Qt::Key_Return);
        QCOMPARE(dialog.Folder(), Folder());
        QVERIFY(dialog.result() != QDialog::Accepted);
        QVERIFY(dialog.findChild<QLabel*>(QStringLiteral("Problem"))
                    ->text()
                    .contains(QStringLiteral("no such file or folder")));

        // A file path typed into the folder field is accepted as the choice, with the subfolder's
        // byte kept.
        typed->setText(app::PathText::FromBytes(sub + "/a.kss"));
        QTest::keyClick(typed, Qt::Key_Return);
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(app::PathText::ToBytes(dialog.SelectedPaths().value(0)), sub + "/a.kss");
    }

    // Cancel rejects the dialog even while a file is selected.
    void cancelChoosesNothing() {
        WriteLog({QStringLiteral("pass.kss"), 1, 1, ""});
        ui::LogFileDialog dialog(Filters(), Folder());
        Select(dialog, {QStringLiteral("pass.kss")});
        Press(dialog, QDialogButtonBox::Cancel);
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
    }

    // A folder that does not exist still shows the ".." row, and the "Problem" label is not empty.
    void aFolderThatCannotBeListedSaysWhy() {
        ui::LogFileDialog dialog(Filters(), Folder() + "/missing");
        QCOMPARE(Shown(dialog), QStringList{".."});
        QVERIFY(!dialog.findChild<QLabel*>(QStringLiteral("Problem"))->text().isEmpty());
    }
};

}  // namespace orvanta::test
