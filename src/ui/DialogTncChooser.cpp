// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/DialogTncChooser.h"

#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>

namespace orvanta::ui {

namespace {

using app::TncAddress;

// Software modems serve KISS TCP on 8001 and AGWPE on 8000 by default; the
// port follows the protocol until the operator types one of their own.
quint16 UsualPort(TncAddress::Protocol kind) {
    return kind == TncAddress::Protocol::Agw ? 8000 : 8001;
}

}  // namespace

std::optional<TncAddress> DialogTncChooser::Choose(const TncAddress& last) {
    QDialog dialog(parent_);
    dialog.setWindowTitle(QStringLiteral("Connect to TNC"));
    auto* protocol = new QComboBox(&dialog);
    protocol->addItem(QStringLiteral("KISS TCP"), static_cast<int>(TncAddress::Protocol::KissTcp));
    protocol->addItem(QStringLiteral("AGWPE"), static_cast<int>(TncAddress::Protocol::Agw));
    protocol->setCurrentIndex(last.Kind == TncAddress::Protocol::Agw ? 1 : 0);
    auto* host = new QLineEdit(last.Host, &dialog);
    auto* port = new QSpinBox(&dialog);
    port->setRange(1, 65535);
    port->setValue(last.Port);
    QObject::connect(protocol, &QComboBox::currentIndexChanged, port, [protocol, port](int) {
        const auto kind = static_cast<TncAddress::Protocol>(protocol->currentData().toInt());
        const auto other = kind == TncAddress::Protocol::Agw ? TncAddress::Protocol::KissTcp
                                                             : TncAddress::Protocol::Agw;
        if (port->value() == UsualPort(other)) {
            port->setValue(UsualPort(kind));
        }
    });
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("&Connect"));
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    auto* form = new QFormLayout(&dialog);
    form->addRow(QStringLiteral("&Protocol:"), protocol);
    form->addRow(QStringLiteral("&Host:"), host);
    form->addRow(QStringLiteral("P&ort:"), port);
    form->addRow(buttons);
    if (dialog.exec() != QDialog::Accepted || host->text().trimmed().isEmpty()) {
        return std::nullopt;
    }
    return TncAddress{static_cast<TncAddress::Protocol>(protocol->currentData().toInt()),
                      host->text().trimmed(), static_cast<quint16>(port->value())};
}

}  // namespace orvanta::ui
