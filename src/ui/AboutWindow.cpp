// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/AboutWindow.h"

#include <QGroupBox>
#include <QLabel>

#include "Version.h"
#include "ui/SatellitePicture.h"
#include "ui/Twips.h"
#include "ui/WindowFonts.h"

namespace orvanta::ui {

// Built once, at static initialization, from the version constants: "Version ", the short version,
// four spaces, then the release day in brackets.
const QString AboutWindow::VersionLine =
    QStringLiteral("Version ") + QString::fromLatin1(orvanta::kShortVersion) +
    QStringLiteral("    (") + QString::fromLatin1(orvanta::kReleaseDay) + QStringLiteral(")");

namespace {

// A short local name for the shared font maker.
QFont SansSerif(double points, bool bold = false) {
    return WindowFonts::SansSerif(points, bold);
}

}  // namespace

AboutWindow::AboutWindow(double dpi, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint) {
    setObjectName(QStringLiteral("Info"));
    setWindowTitle(QStringLiteral("Info"));
    // Non-modal, and freed when closed, so ShowOver finds no open window afterwards and makes a
    // new one.
    setModal(false);
    setAttribute(Qt::WA_DeleteOnClose);
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);
    setAutoFillBackground(true);
    // Every position is laid out in twips and each of the four values is converted separately at
    // the window's dpi.
    auto px = [dpi](int l, int t, int w, int h) {
        return QRect(Twips::ToPixels(l, dpi), Twips::ToPixels(t, dpi), Twips::ToPixels(w, dpi),
                     Twips::ToPixels(h, dpi));
    };
    // Only the size of the rectangle is used; the window cannot be resized.
    setFixedSize(px(0, 0, 8865, 4245).size());

    auto* title = new QLabel(QStringLiteral("Orvanta Telemetry Decoder"), this);
    title->setObjectName(QStringLiteral("Title"));
    title->setFont(SansSerif(13.5));
    title->setGeometry(px(120, 120, 3975, 435));

    auto* picture = new SatellitePicture(this);
    picture->setObjectName(QStringLiteral("Picture"));
    picture->setGeometry(px(4200, 120, 4500, 2550));

    // The group box draws a frame round the version line; the label is its child, so it is placed
    // in the frame's own coordinates.
    auto* frame = new QGroupBox(this);
    frame->setGeometry(px(120, 1440, 3975, 615));
    auto* version = new QLabel(VersionLine, frame);
    version->setObjectName(QStringLiteral("Version"));
    version->setAlignment(Qt::AlignCenter);
    version->setFont(SansSerif(8.25));
    // frame->rect() starts at 0,0, so the label fills the frame less 4 pixels on each side.
    version->setGeometry(frame->rect().adjusted(4, 4, -4, -4));

    // text, its top in twips, and whether it is bold.
    struct Line {
        const char* text;
        int top;
        bool bold, link;
    };
    const Line lines[] = {{"Written by the Orvanta Telemetry Decoder project", 600, false, false},
                          {"for the satellite's ground-station operators", 840, false, false},
                          {"ORVSAT", 1080, true, false},
                          {"Homepage:", 2160, false, false},
                          {"e-mail:", 2400, false, false}};
    // Each line takes the title's left edge and width, 255 twips high, at its own top.
    for (const Line& l : lines) {
        auto* label = new QLabel(QString::fromLatin1(l.text), this);
        label->setFont(SansSerif(8.25, l.bold));
        label->setGeometry(px(120, l.top, 3975, 255));
    }
    // The addresses are plain text: clicking them does nothing.
    const std::pair<const char*, int> addresses[] = {{"the project's repository, see README", 2160},
                                                     {"the project's issue tracker", 2400}};
    // Drawn underlined and blue like links, on the rows of "Homepage:" and "e-mail:", to their
    // right from 1080 twips.
    for (const auto& [text, top] : addresses) {
        auto* label = new QLabel(QString::fromLatin1(text), this);
        QFont f = SansSerif(8.25);
        f.setUnderline(true);
        label->setFont(f);
        QPalette blue = label->palette();
        blue.setColor(QPalette::WindowText, Qt::blue);
        label->setPalette(blue);
        label->setGeometry(px(1080, top, 3015, 255));
    }

    auto* disclaimer = new QLabel(
        QStringLiteral(
            "This program is provided as it is, without warranty of any kind. The decoded "
            "values are only as good as the beacons received: check them against the "
            "satellite's documentation before relying on them."),
        this);
    disclaimer->setObjectName(QStringLiteral("Disclaimer"));
    disclaimer->setWordWrap(true);
    disclaimer->setFont(SansSerif(8.25));
    // The disclaimer alone is grey; it is the only label that wraps its words.
    QPalette grey = disclaimer->palette();
    grey.setColor(QPalette::WindowText, QColor(128, 128, 128));
    disclaimer->setPalette(grey);
    disclaimer->setGeometry(px(120, 2880, 8535, 1215));
}

void AboutWindow::ShowOver(QWidget& window, double logicalDpi) {
    // findChild searches every child of `window`, and each window made below is made its child, so
    // a second call finds the first while it is open.
    if (auto* open = window.findChild<AboutWindow*>()) {
        open->raise();
        open->activateWindow();
        return;
    }
    auto* about = new AboutWindow(logicalDpi, &window);
    about->show();
    // Moved after it is shown: the dialog's centre is put on the centre of the window's geometry.
    about->move(window.geometry().center() - about->rect().center());
}

}  // namespace orvanta::ui
