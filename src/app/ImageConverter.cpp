// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/ImageConverter.h"

#include <spawn.h>
#include <sys/wait.h>

#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include "app/PathText.h"

extern char** environ;

namespace orvanta::app {

QStringList ImageConverter::Arguments(const QString& bmpPath) {
    return {QStringLiteral("-out"),
            QStringLiteral("png"),
            QStringLiteral("-transpcolor"),
            QStringLiteral("240"),
            QStringLiteral("240"),
            QStringLiteral("240"),
            QStringLiteral("-colors"),
            QStringLiteral("256"),
            QStringLiteral("-quiet"),
            QStringLiteral("-D"),
            bmpPath};
}

// Started by hand rather than through QProcess, which would hand a picture
// name that is not UTF-8 over with its odd bytes replaced. Nobody waits for
// the converter, so a thread of its own collects it when it ends.
bool ImageConverter::Start(const QString& bmpPath) {
    std::vector<std::string> arguments{Program};
    for (const QString& argument : Arguments(bmpPath)) {
        arguments.push_back(PathText::ToBytes(argument));
    }
    std::vector<char*> argv;
    for (std::string& argument : arguments) {
        argv.push_back(argument.data());
    }
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawnp(&pid, Program, nullptr, nullptr, argv.data(), environ) != 0) {
        return false;
    }
    // The converter is running either way; without a thread to collect it,
    // it stays a zombie until the window ends rather than taking the window down.
    try {
        std::thread([pid] {
            int status = 0;
            waitpid(pid, &status, 0);
        }).detach();
    } catch (const std::system_error&) {
    }
    return true;
}

QString ImageConverter::PngPath(const QString& bmpPath) {
    QString png = bmpPath;
    png.chop(4);  // the picture's name always ends in ".bmp"
    return png + QStringLiteral(".png");
}

}  // namespace orvanta::app
