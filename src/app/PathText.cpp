// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/PathText.h"

#include <QByteArray>
#include <filesystem>
#include <system_error>

#include "model/Utf8.h"

namespace orvanta::app {

namespace {

constexpr char16_t kFirstEscape = 0xDC80;
constexpr char16_t kLastEscape = 0xDCFF;

bool IsEscape(char16_t c) {
    return c >= kFirstEscape && c <= kLastEscape;
}

}  // namespace

QString PathText::FromBytes(std::string_view bytes) {
    QString text;
    // Each byte adds at most one UTF-16 unit, so the byte count is enough room.
    text.reserve(static_cast<qsizetype>(bytes.size()));
    while (!bytes.empty()) {
        const std::size_t length = Utf8::SequenceLength(bytes);
        // A zero length means no valid sequence starts here. That one byte becomes 0xDC00 plus its
        // value, so 0xE9 gives U+DCE9, and decoding goes on at the next byte.
        if (length == 0) {
            const auto b = static_cast<unsigned char>(bytes.front());
            text += QChar(static_cast<char16_t>(0xDC00 + b));
            bytes.remove_prefix(1);
            continue;
        }
        text += QString::fromUtf8(bytes.data(), static_cast<qsizetype>(length));
        bytes.remove_prefix(length);
    }
    return text;
}

std::string PathText::ToBytes(const QString& text) {
    std::string bytes;
    bytes.reserve(static_cast<std::size_t>(text.size()));
    qsizetype start = 0;  // the text not yet written that holds no escape
    // Writes the run without escapes, from `start` up to `end`, as UTF-8.
    const auto flush = [&](qsizetype end) { bytes += text.mid(start, end - start).toStdString(); };
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (IsEscape(c)) {
            flush(i);
            // Undoes FromBytes: "a", U+DCE9, "b" becomes the three bytes a, 0xE9, b.
            bytes += static_cast<char>(c - 0xDC00);
            start = i + 1;
        }
    }
    flush(text.size());
    return bytes;
}

// U+FFFD cannot be turned back into its byte, so the result is for display only and must not go to
// ToBytes.
QString PathText::Readable(const QString& text) {
    QString readable = text;
    for (QChar& c : readable) {
        if (IsEscape(c.unicode())) {
            c = QChar::ReplacementCharacter;
        }
    }
    return readable;
}

std::vector<std::string> PathText::ToBytes(const QStringList& texts) {
    std::vector<std::string> bytes;
    bytes.reserve(static_cast<std::size_t>(texts.size()));
    for (const QString& text : texts) {
        bytes.push_back(ToBytes(text));
    }
    return bytes;
}

QString PathText::FailureText(const FileError& failure) {
    return ReadableBytes(failure.Path()) + QStringLiteral(": ") +
           QString::fromStdString(failure.Reason());
}

QString PathText::ReadableBytes(std::string_view bytes) {
    return Readable(FromBytes(bytes));
}

QString PathText::FileName(const QString& path) {
    // With no "/", lastIndexOf gives -1 and the whole path is kept; a path ending in "/" gives an
    // empty name.
    return path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
}

QStringList PathText::FromArguments(int argc, const char* const* argv) {
    QStringList arguments;
    for (int i = 0; i < argc; ++i) {
        arguments << FromBytes(argv[i]);
    }
    return arguments;
}

QString PathText::Absolute(const QString& path) {
    std::error_code failed;
    const std::filesystem::path bytes(ToBytes(path));
    // When no absolute path can be made, the path is kept as given; lexically_normal then drops
    // "." and ".." without asking the file system.
    std::filesystem::path absolute = std::filesystem::absolute(bytes, failed);
    if (failed) {
        absolute = bytes;
    }
    return FromBytes(absolute.lexically_normal().native());
}

QString PathText::FromLocalUrl(const QUrl& url) {
    // A fully encoded path is plain ASCII, so toLatin1 loses nothing. Decoding the escapes yields
    // the raw bytes, so "%E9" becomes byte 0xE9, which FromBytes keeps as U+DCE9.
    const QByteArray encoded = url.path(QUrl::FullyEncoded).toLatin1();
    return FromBytes(QByteArray::fromPercentEncoding(encoded).toStdString());
}

QStringList PathText::LocalFiles(const QList<QUrl>& urls) {
    QStringList files;
    for (const QUrl& url : urls) {
        // One URL that is not a local file empties the whole answer.
        if (!url.isLocalFile()) {
            return {};
        }
        files << FromLocalUrl(url);
    }
    return files;
}

}  // namespace orvanta::app
