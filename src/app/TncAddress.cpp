// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/TncAddress.h"

namespace orvanta::app {

namespace {

std::optional<TncAddress::Protocol> SchemeOf(const QString& scheme) {
    if (scheme.compare(QLatin1String("kiss"), Qt::CaseInsensitive) == 0) {
        return TncAddress::Protocol::KissTcp;
    }
    if (scheme.compare(QLatin1String("agw"), Qt::CaseInsensitive) == 0) {
        return TncAddress::Protocol::Agw;
    }
    return std::nullopt;
}

std::optional<quint16> PortOf(const QString& text) {
    bool whole = false;
    const uint port = text.toUInt(&whole);
    if (!whole || port < 1 || port > 65535 || text.startsWith(QLatin1Char('+'))) {
        return std::nullopt;
    }
    return static_cast<quint16>(port);
}

}  // namespace

std::optional<TncAddress> TncAddress::Parse(const QString& text) {
    const qsizetype separator = text.indexOf(QLatin1String("://"));
    if (separator <= 0) {
        return std::nullopt;
    }
    const auto kind = SchemeOf(text.left(separator));
    const QString rest = text.mid(separator + 3);
    const qsizetype colon = rest.lastIndexOf(QLatin1Char(':'));
    if (!kind || colon <= 0) {
        return std::nullopt;
    }
    QString host = rest.left(colon);
    if (host.size() > 2 && host.startsWith(QLatin1Char('[')) && host.endsWith(QLatin1Char(']'))) {
        host = host.mid(1, host.size() - 2);
    } else if (host.contains(QLatin1Char(':')) || host.contains(QLatin1Char('/'))) {
        return std::nullopt;
    }
    const auto port = PortOf(rest.mid(colon + 1));
    if (!port || host.trimmed().isEmpty()) {
        return std::nullopt;
    }
    return TncAddress{*kind, host, *port};
}

QString TncAddress::HostPort() const {
    const QString host =
        Host.contains(QLatin1Char(':')) ? QLatin1Char('[') + Host + QLatin1Char(']') : Host;
    return host + QLatin1Char(':') + QString::number(Port);
}

QString TncAddress::Url() const {
    return (Kind == Protocol::Agw ? QStringLiteral("agw://") : QStringLiteral("kiss://")) +
           HostPort();
}

}  // namespace orvanta::app
