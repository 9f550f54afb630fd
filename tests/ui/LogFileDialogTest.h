// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QComboBox>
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

    static QStringList Shown(ui::LogFileDialog& dialog) {
        QStringList names;
        auto* list = dialog.findChild<QListWidget*>(QStringLiteral("Entries"));
        for (int row = 0; row < list->count(); ++row) {
            names << list->item(row)->text();
        }
        return names;
    }

    static void Select(ui::LogFileDialog& dialog, const QStringList& shown) {
        auto* list = dialog.findChild<QListWidget*>(QStringLiteral("Entries"));
        for (int row = 0; row < list->count(); ++row) {
            list->item(row)->setSelected(shown.contains(list->item(row)->text()));
        }
    }

    static void Press(ui::LogFileDialog& dialog, QDialogButtonBox::StandardButton which) {
        dialog.findChild<QDialogButtonBox*>()->button(which)->click();
    }

    static QString Filters() { return QString::fromLatin1(ui::DialogLogFileChooser::Filters); }

  private slots:
    void init() { SetUpWindow(); }

    void cleanup() {
        window_.reset();
        dir_.reset();
    }

    // Both names are listed readably, chosen together, and read in order.
    void latin1AndUtf8NamesAreListedChosenAndRead() {
        WriteLog({app::PathText::FromBytes("caf\xe9.kss"), 2, 10, ""});
        WriteLog({app::PathText::FromBytes("caf\xc3\xa9.kss"), 3, 20, ""});
        WriteLog({QStringLiteral("notes.txt"), 1, 30, ""});
        ui::LogFileDialog dialog(Filters(), Folder());
        const QString latin1 = QStringLiteral("caf\ufffd.kss");
        const QString utf8 = QStringLiteral("caf\u00e9.kss");
        QCOMPARE(Shown(dialog), (QStringList{QStringLiteral(".."), utf8, latin1}));

        Select(dialog, {latin1, utf8});
        Press(dialog, QDialogButtonBox::Open);
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        const QStringList chosen = dialog.SelectedPaths();
        QCOMPARE(chosen.size(), 2);
        QCOMPARE(app::PathText::ToBytes(chosen[0]), Folder() + "/caf\xc3\xa9.kss");
        QCOMPARE(app::PathText::ToBytes(chosen[1]), Folder() + "/caf\xe9.kss");

        OpenWithDialog(chosen);
        QCOMPARE(session_->Table().RecordCount(), 5);
        QCOMPARE(Value(0), QStringLiteral("20"));
        Navigator()->setValue(4);
        QCOMPARE(Value(0), QStringLiteral("10"));
        QVERIFY(messages_->Shown.empty());
    }

    void filtersChooseWhatIsListed() {
        WriteLog({QStringLiteral("pass.kss"), 1, 1, ""});
        WriteLog({QStringLiteral("notes.txt"), 1, 1, ""});
        WriteLog({QStringLiteral("noext"), 1, 1, ""});
        ui::LogFileDialog dialog(Filters(), Folder());
        auto* filter = dialog.findChild<QComboBox*>(QStringLiteral("Filter"));
        QCOMPARE(filter->currentText(), QStringLiteral("Log Files (*.kss)"));
        QCOMPARE(Shown(dialog), (QStringList{"..", "pass.kss"}));
        filter->setCurrentText(QStringLiteral("Text Files (*.txt)"));
        QCOMPARE(Shown(dialog), (QStringList{"..", "notes.txt"}));
        filter->setCurrentText(QStringLiteral("All Files (*)"));
        QCOMPARE(Shown(dialog), (QStringList{"..", "noext", "notes.txt", "pass.kss"}));
    }

    // Folders are entered by activation, by Open with one folder chosen, and
    // by typing; ".." goes back up. A file typed in is chosen.
    void foldersAreEnteredAndLeft() {
        const std::string sub = Folder() + "/old\xe9";
        std::filesystem::create_directory(sub);
        WriteLog({app::PathText::FromBytes("old\xe9/a.kss"), 1, 1, ""});
        ui::LogFileDialog dialog(Filters(), Folder());
        auto* list = dialog.findChild<QListWidget*>(QStringLiteral("Entries"));
        QCOMPARE(Shown(dialog), (QStringList{"..", QStringLiteral("old\ufffd")}));

        emit list->itemActivated(list->item(1));
        QCOMPARE(dialog.Folder(), sub);
        QCOMPARE(Shown(dialog), (QStringList{"..", "a.kss"}));
        emit list->itemActivated(list->item(0));
        QCOMPARE(dialog.Folder(), Folder());

        Select(dialog, {QStringLiteral("old\ufffd")});
        Press(dialog, QDialogButtonBox::Open);
        QCOMPARE(dialog.Folder(), sub);
        QVERIFY(dialog.result() != QDialog::Accepted);

        auto* typed = dialog.findChild<QLineEdit*>(QStringLiteral("Folder"));
        typed->setText(dir_->path());
        QTest::keyClick(typed, Qt::Key_Return);
        QCOMPARE(dialog.Folder(), Folder());
        // A folder that is not there never opens what the list has selected.
        dialog.show();
        Select(dialog, {QStringLiteral("old\ufffd")});
        typed->setText(QStringLiteral("nowhere"));
        QTest::keyClick(typed, Qt::Key_Return);
        QCOMPARE(dialog.Folder(), Folder());
        QVERIFY(dialog.result() != QDialog::Accepted);
        QVERIFY(dialog.findChild<QLabel*>(QStringLiteral("Problem"))
                    ->text()
                    .contains(QStringLiteral("no such file or folder")));

        typed->setText(app::PathText::FromBytes(sub + "/a.kss"));
        QTest::keyClick(typed, Qt::Key_Return);
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(app::PathText::ToBytes(dialog.SelectedPaths().value(0)), sub + "/a.kss");
    }

    void cancelChoosesNothing() {
        WriteLog({QStringLiteral("pass.kss"), 1, 1, ""});
        ui::LogFileDialog dialog(Filters(), Folder());
        Select(dialog, {QStringLiteral("pass.kss")});
        Press(dialog, QDialogButtonBox::Cancel);
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
    }

    void aFolderThatCannotBeListedSaysWhy() {
        ui::LogFileDialog dialog(Filters(), Folder() + "/missing");
        QCOMPARE(Shown(dialog), QStringList{".."});
        QVERIFY(!dialog.findChild<QLabel*>(QStringLiteral("Problem"))->text().isEmpty());
    }
};

}  // namespace orvanta::test
