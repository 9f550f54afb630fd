// orvanta: the decoder window. Log files named on the command line are
// opened at start, as if chosen in the open dialog.
#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTimer>

#include "app/BoxMessagePresenter.h"
#include "app/ConfigurationReader.h"
#include "app/DecoderSession.h"
#include "app/DialogLogFileChooser.h"
#include "ui/MainWindow.h"

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("orvanta"));
    QApplication::setApplicationVersion(QStringLiteral("0.5"));

    orvanta::app::DecoderSession session;
    orvanta::app::DialogLogFileChooser chooser;
    orvanta::app::BoxMessagePresenter messages;
    // The settings are looked for beside the program, in the per-user configuration folder and in
    // the pictures folder, each path put into the file system's 8-bit encoding by
    // QFile::encodeName.
    const auto config = orvanta::app::ConfigurationReader::Read(
        QFile::encodeName(QCoreApplication::applicationDirPath()).toStdString(),
        QFile::encodeName(QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation))
            .toStdString(),
        QFile::encodeName(QStandardPaths::writableLocation(QStandardPaths::PicturesLocation))
            .toStdString());
    orvanta::ui::MainWindow window(session, chooser, messages, config);
    // The chooser and the presenter exist before the window that takes them, so their dialogs can
    // get it as parent only now.
    chooser.SetParent(&window);
    messages.SetParent(&window);
    window.show();

    QStringList files;
    // mid(1) skips the program's own name, and each path is made absolute against the working
    // directory at start.
    for (const QString& argument : QApplication::arguments().mid(1)) {
        files << QFileInfo(argument).absoluteFilePath();
    }
    if (!files.isEmpty()) {
        // A zero timeout runs once exec() has started the event loop, after the window is shown;
        // the list is captured by value.
        QTimer::singleShot(0, &window, [&window, files] { window.Opener().Open(files); });
    }
    return QApplication::exec();
}
