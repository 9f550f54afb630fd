// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/ExportDestination.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "app/ExportCommand.h"
#include "app/PathText.h"
#include "export/OutputNames.h"
#include "model/FileError.h"

namespace orvanta::app {

namespace {

constexpr const char* kNotAFile = "not a regular file; an export is written to a file only";

// The first bytes of a regular file, and whether they are all of it.
struct Look {
    std::string Start;
    bool Whole = false;
};

Look LookInto(int fd) {
    Look look;
    look.Start.resize(OwnExport::LookBytes);
    std::size_t got = 0;
    while (got < look.Start.size()) {
        const ssize_t n = ::read(fd, look.Start.data() + got, look.Start.size() - got);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            look.Whole = n == 0;
            break;
        }
        got += static_cast<std::size_t>(n);
    }
    look.Start.resize(got);
    return look;
}

}  // namespace

const QString ExportDestination::Cancelled = QStringLiteral("cancelled: nothing was written");

ExportDestination::ExportDestination(const QStringList& logs, ExportFileChooser& chooser)
    : logs_(PathText::ToBytes(logs)), chooser_(chooser) {}

std::string ExportDestination::OtherName(const std::string& usual) {
    const std::string stem = OutputNames::ReplaceExtension(usual, "");
    return stem + "-decoded" + usual.substr(stem.size());
}

// Examined by what the name leads to, as the writer follows a link to its
// file. Throws FileError for what is no regular file.
bool ExportDestination::HoldsData(const std::string& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) {
        if (errno == ENOENT || errno == ENOTDIR) {
            return false;  // the writer names a missing folder
        }
        throw FileError(path, std::strerror(errno));
    }
    if (!S_ISREG(info.st_mode)) {
        throw FileError(path, kNotAFile);
    }
    return info.st_size != 0;  // an empty file has nothing to lose
}

// A file that cannot be read is something else, as nothing shows it is an export.
ExportDestination::Holds ExportDestination::WhatIsAt(const std::string& path,
                                                     const OwnExport::Recogniser& isOwn) {
    if (!HoldsData(path)) {
        return Holds::Nothing;
    }
    // Non-blocking, so a pipe put in the file's place meanwhile is not waited on.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        return Holds::SomethingElse;
    }
    struct stat opened {};
    Holds holds = Holds::SomethingElse;
    if (::fstat(fd, &opened) == 0 && S_ISREG(opened.st_mode)) {
        const Look look = LookInto(fd);
        if (isOwn(look.Start, look.Whole)) {
            holds = Holds::OwnExport;
        }
    }
    ::close(fd);
    return holds;
}

std::optional<std::string> ExportDestination::Choose(const std::string& usual, ExportKind kind,
                                                     const OwnExport::Recogniser& isOwn) const {
    const QString readable = PathText::Readable(PathText::FileName(PathText::FromBytes(usual)));
    if (logs_.Guards(usual)) {
        return Ask(OtherName(usual), kind,
                   readable + QStringLiteral(" is a log shown, which is never overwritten"));
    }
    if (WhatIsAt(usual, isOwn) == Holds::SomethingElse) {
        return Ask(usual, kind,
                   readable + QStringLiteral(" holds a file this program did not write"));
    }
    return usual;
}

std::optional<std::string> ExportDestination::Ask(const std::string& proposed, ExportKind kind,
                                                  const QString& reason) const {
    const std::optional<QString> chosen =
        chooser_.ChooseExportFile(PathText::FromBytes(proposed), kind, reason);
    if (!chosen || chosen->isEmpty()) {
        return std::nullopt;
    }
    const std::string path = PathText::ToBytes(*chosen);
    if (logs_.Guards(path)) {
        throw FileError(path, ExportCommand::ALogShown);
    }
    HoldsData(path);  // the operator agreed to replace a file, never to feed a pipe
    return path;
}

}  // namespace orvanta::app
