// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/TncAddress.h"

#include "live/TncAddress.h"

namespace orvanta::app {

namespace {

std::optional<TncAddress::Protocol> SchemeOf(const QString& scheme) {
    // The scheme is matched ignoring case, so "KISS" and "Kiss" both mean KISS TCP; any other
    // scheme gives nothing.
    if (scheme.compare(QLatin1String("kiss"), Qt::CaseInsensitive) == 0) {
        return TncAddress::Protocol::KissTcp;
    }
    if (scheme.compare(QLatin1String("agw"), Qt::CaseInsensitive) == 0) {
        return TncAddress::Protocol::Agw;
    }
    return std::nullopt;
}

}  // namespace

TncAddress::Reading TncAddress::Read(Protocol kind, const QString& hostPort) {
    // Host and port follow the command line's rule, and its problem text is passed on unchanged.
    const orvanta::TncAddress::Reading reading = orvanta::TncAddress::Read(hostPort.toStdString());
    if (!reading.Address) {
        return {std::nullopt, QString::fromStdString(reading.Problem)};
    }
    // The protocol is taken from the caller as given, not from the text.
    return {TncAddress{kind, QString::fromStdString(reading.Address->Host), reading.Address->Port},
            {}};
}

TncAddress::Reading TncAddress::ReadUrl(const QString& url) {
    const qsizetype separator = url.indexOf(QLatin1String("://"));
    // The test separator > 0 needs a non-empty scheme: "://h:1" finds it at 0, and a text without
    // "://" gives -1; both are refused.
    const auto kind = separator > 0 ? SchemeOf(url.left(separator)) : std::nullopt;
    if (!kind) {
        return {std::nullopt, QStringLiteral("not kiss://HOST:PORT or agw://HOST:PORT")};
    }
    return Read(*kind, url.mid(separator + 3));
}

std::optional<TncAddress> TncAddress::Parse(const QString& url) {
    // The problem text is dropped; only the address or nothing remains.
    return ReadUrl(url).Address;
}

QString TncAddress::HostPort() const {
    // The command-line type formats HOST:PORT, so both places spell an address alike.
    return QString::fromStdString(orvanta::TncAddress{Host.toStdString(), Port}.HostPort());
}

QString TncAddress::Url() const {
    return (Kind == Protocol::Agw ? QStringLiteral("agw://") : QStringLiteral("kiss://")) +
           HostPort();
}

}  // namespace orvanta::app
