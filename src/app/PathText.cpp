// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/PathText.h"

#include <QByteArray>
#include <filesystem>
#include <system_error>

namespace orvanta::app {

namespace {

constexpr char16_t kFirstEscape = 0xDC80;
constexpr char16_t kLastEscape = 0xDCFF;

bool Continuation(unsigned char b) {
    return b >= 0x80 && b <= 0xBF;
}

// The length of the valid UTF-8 sequence at the start of `s`, or 0. The
// second byte's range excludes overlong forms, encoded surrogates and code
// points beyond U+10FFFF.
std::size_t SequenceLength(std::string_view s) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(s[i]); };
    const unsigned char lead = byte(0);
    if (lead < 0x80) {
        return 1;
    }
    std::size_t length = 0;
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        low = lead == 0xE0 ? 0xA0 : 0x80;
        high = lead == 0xED ? 0x9F : 0xBF;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        low = lead == 0xF0 ? 0x90 : 0x80;
        high = lead == 0xF4 ? 0x8F : 0xBF;
    } else {
        return 0;
    }
    if (s.size() < length || byte(1) < low || byte(1) > high) {
        return 0;
    }
    for (std::size_t i = 2; i < length; ++i) {
        if (!Continuation(byte(i))) {
            return 0;
        }
    }
    return length;
}

bool IsEscape(char16_t c) {
    return c >= kFirstEscape && c <= kLastEscape;
}

}  // namespace

QString PathText::FromBytes(std::string_view bytes) {
    QString text;
    text.reserve(static_cast<qsizetype>(bytes.size()));
    while (!bytes.empty()) {
        const std::size_t length = SequenceLength(bytes);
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
    const auto flush = [&](qsizetype end) { bytes += text.mid(start, end - start).toStdString(); };
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (IsEscape(c)) {
            flush(i);
            bytes += static_cast<char>(c - 0xDC00);
            start = i + 1;
        }
    }
    flush(text.size());
    return bytes;
}

QString PathText::Readable(const QString& text) {
    QString readable = text;
    for (QChar& c : readable) {
        if (IsEscape(c.unicode())) {
            c = QChar::ReplacementCharacter;
        }
    }
    return readable;
}

QString PathText::ReadableBytes(std::string_view bytes) {
    return Readable(FromBytes(bytes));
}

QString PathText::FileName(const QString& path) {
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
    std::filesystem::path absolute = std::filesystem::absolute(bytes, failed);
    if (failed) {
        absolute = bytes;
    }
    return FromBytes(absolute.lexically_normal().native());
}

QString PathText::FromLocalUrl(const QUrl& url) {
    const QByteArray encoded = url.path(QUrl::FullyEncoded).toLatin1();
    return FromBytes(QByteArray::fromPercentEncoding(encoded).toStdString());
}

}  // namespace orvanta::app
