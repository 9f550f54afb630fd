// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>

#include "app/TncAddress.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace orvanta::ui {

// "Connect to TNC…": the protocol and the TNC's HOST:PORT, read by the same
// rule as the command line's. While the address is refused, Connect stays
// off and the reason shows below it, so an address that cannot work is
// never tried again and again.
class TncDialog : public QDialog {
  public:
    explicit TncDialog(const app::TncAddress& last, QWidget* parent = nullptr);

    // The address the fields give, or why they give none.
    app::TncAddress::Reading Reading() const;

  private:
    void Check();
    // The port follows the protocol until the operator types one of their own.
    void FollowProtocol();

    QComboBox* protocol_;
    QLineEdit* address_;
    QLabel* problem_;
    QPushButton* connect_;
};

}  // namespace orvanta::ui
