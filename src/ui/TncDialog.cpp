// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/TncDialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace orvanta::ui {

namespace {

using app::TncAddress;

// Software modems serve KISS TCP on 8001 and AGWPE on 8000 by default.
quint16 UsualPort(TncAddress::Protocol kind) {
    return kind == TncAddress::Protocol::Agw ? 8000 : 8001;
}

}  // namespace

TncDialog::TncDialog(const TncAddress& last, QWidget* parent)
    : QDialog(parent),
      protocol_(new QComboBox(this)),
      address_(new QLineEdit(last.HostPort(), this)),
      problem_(new QLabel(this)) {
    setWindowTitle(QStringLiteral("Connect to TNC"));
    protocol_->setObjectName(QStringLiteral("protocol"));
    // Each item carries its protocol as int data, which Reading casts back.
    protocol_->addItem(QStringLiteral("KISS TCP"), static_cast<int>(TncAddress::Protocol::KissTcp));
    protocol_->addItem(QStringLiteral("AGWPE"), static_cast<int>(TncAddress::Protocol::Agw));
    // The index follows the items' order, KISS TCP then AGWPE; any last protocol other than AGWPE
    // shows as KISS TCP.
    protocol_->setCurrentIndex(last.Kind == TncAddress::Protocol::Agw ? 1 : 0);
    address_->setObjectName(QStringLiteral("address"));
    address_->setPlaceholderText(QStringLiteral("HOST:PORT"));
    problem_->setObjectName(QStringLiteral("problem"));
    problem_->setWordWrap(true);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    // The Ok button is kept so that Check can turn it on or off; it is renamed Connect.
    connect_ = buttons->button(QDialogButtonBox::Ok);
    connect_->setText(QStringLiteral("&Connect"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // Switching the protocol may rewrite the address, which emits textChanged and so runs Check
    // too.
    connect(protocol_, &QComboBox::currentIndexChanged, this, [this](int) { FollowProtocol(); });
    connect(address_, &QLineEdit::textChanged, this, [this](const QString&) { Check(); });
    auto* form = new QFormLayout(this);
    form->addRow(QStringLiteral("&Protocol:"), protocol_);
    form->addRow(QStringLiteral("&Address:"), address_);
    form->addRow(problem_);
    form->addRow(buttons);
    // The dialog takes the height the wrapped reason needs at its width: a
    // top-level dialog otherwise keeps the size it opened with, and a long
    // reason lost its last lines.
    form->setSizeConstraint(QLayout::SetFixedSize);
    // The first Check starts Connect off, with the reason shown, when the last address is refused.
    Check();
}

TncAddress::Reading TncDialog::Reading() const {
    const auto kind = static_cast<TncAddress::Protocol>(protocol_->currentData().toInt());
    // The text is trimmed first, so spaces around HOST:PORT do not change what is read.
    return TncAddress::Read(kind, address_->text().trimmed());
}

void TncDialog::Check() {
    const TncAddress::Reading reading = Reading();
    const QString text = address_->text().trimmed();
    connect_->setEnabled(reading.Address.has_value());
    // An empty field shows no reason, only a disabled Connect. A refused address shows its trimmed
    // text, a colon and the reading's Problem.
    problem_->setText(reading.Address || text.isEmpty()
                          ? QString()
                          : text + QStringLiteral(": ") + reading.Problem);
}

void TncDialog::FollowProtocol() {
    // While the address is refused, a protocol switch leaves it as typed.
    const std::optional<TncAddress> shown = Reading().Address;
    if (!shown) {
        return;
    }
    const auto other = shown->Kind == TncAddress::Protocol::Agw ? TncAddress::Protocol::KissTcp
                                                                : TncAddress::Protocol::Agw;
    // Only the usual port of the other protocol is replaced. Switching to AGWPE turns host:8001
    // into host:8000, while host:9000 stays.
    if (shown->Port == UsualPort(other)) {
        // setText emits textChanged, so Check runs again on the new address.
        address_->setText(TncAddress{shown->Kind, shown->Host, UsualPort(shown->Kind)}.HostPort());
    }
}

}  // namespace orvanta::ui
