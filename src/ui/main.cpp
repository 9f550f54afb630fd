// SPDX-License-Identifier: GPL-3.0-or-later
// orvanta: the decoder window. Log files named on the command line are
// opened at start, as if chosen in the open dialog.
#include <QApplication>
#include <QCommandLineParser>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>

#include "Version.h"
#include "app/DecoderSession.h"
#include "app/LimitsLoader.h"
#include "app/PathText.h"
#include "app/SatelliteCatalogue.h"
#include "app/SatelliteChoiceStore.h"
#include "app/TncAddress.h"
#include "definition/DefinitionReader.h"
#include "settings/ConfigurationReader.h"
#include "settings/UserFolders.h"
#include "ui/BoxMessagePresenter.h"
#include "ui/DialogLogFileChooser.h"
#include "ui/MainWindow.h"
#include "ui/WindowStart.h"
#include "ui/satellite/DialogDefinitionChooser.h"
#include "ui/satellite/SatelliteSwitcher.h"
#include "ui/satellite/SatelliteWindow.h"

namespace {

void Describe(QCommandLineParser& arguments) {
    arguments.setApplicationDescription(QStringLiteral(
        "The Orvanta Telemetry Decoder window: decodes a CubeSat's beacons from KISS log files."));
    arguments.addHelpOption();
    arguments.addVersionOption();
    arguments.addOption(
        {QStringLiteral("connect"),
         QStringLiteral("Follow a TNC live from the start: kiss://HOST:PORT or agw://HOST:PORT."),
         QStringLiteral("URL")});
    arguments.addOption(
        {QStringLiteral("satellite"),
         QStringLiteral("Decode the satellite a Kaitai Struct definition describes instead of "
                        "the built-in beacon."),
         QStringLiteral("FILE.ksy")});
    arguments.addPositionalArgument(
        QStringLiteral("FILE"), QStringLiteral("KISS logs or station frame lists to open at start"),
        QStringLiteral("[FILE...]"));
}

// Help and version are answered before the window's application exists:
// they need no display, so they work over ssh and in scripts. Returns when
// neither was asked for.
void AnswerHelpOrVersion(int argc, char** argv) {
    const QCoreApplication probe(argc, argv);
    QCommandLineParser arguments;
    Describe(arguments);
    // Qt's window options (-platform and the like) are unknown here.
    const bool understood = arguments.parse(QCoreApplication::arguments());
    const bool version = arguments.isSet(QStringLiteral("version"));
    if (!version && !arguments.isSet(QStringLiteral("help")) &&
        !arguments.isSet(QStringLiteral("help-all"))) {
        return;
    }
    if (understood) {
        arguments.process(probe);  // prints and exits
    }
    if (version) {
        arguments.showVersion();
    }
    arguments.showHelp(0);
}

// A definition named with --satellite that cannot be read ends the program
// with its file, line and reason, as other argument errors do, before the
// window's application exists: no display is needed to be told.
bool SatelliteDefinitionReads(int argc, char** argv) {
    const QCoreApplication probe(argc, argv);
    QCommandLineParser arguments;
    Describe(arguments);
    if (!arguments.parse(orvanta::app::PathText::FromArguments(argc, argv)) ||
        !arguments.isSet(QStringLiteral("satellite"))) {
        return true;  // Qt's window options are unknown here; the window's parse judges
    }
    try {
        orvanta::definition::ReadDefinitionFile(
            orvanta::app::PathText::ToBytes(arguments.value(QStringLiteral("satellite"))));
    } catch (const orvanta::FileError& failure) {
        std::fprintf(stderr, "orvanta: %s\n", failure.what());
        return false;
    }
    return true;
}

// The folder of conf.ini and the limits, as the file system spells it: a
// name in an older encoding would not survive the way through text.
std::string ProgramFolder() {
    std::error_code failed;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", failed);
    if (!failed) {
        return program.parent_path().native();
    }
    return orvanta::app::PathText::ToBytes(QCoreApplication::applicationDirPath());
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication::setApplicationName(QStringLiteral("orvanta"));
    QCoreApplication::setApplicationVersion(QString::fromLatin1(orvanta::kVersion));
    AnswerHelpOrVersion(argc, argv);
    if (!SatelliteDefinitionReads(argc, argv)) {
        return 2;
    }

    QApplication application(argc, argv);
    QCommandLineParser arguments;
    Describe(arguments);
    // The file names exactly as given: one in an older encoding still names its file.
    arguments.process(orvanta::app::PathText::FromArguments(argc, argv));
    std::optional<orvanta::app::TncAddress> tnc;
    if (arguments.isSet(QStringLiteral("connect"))) {
        const QString url = arguments.value(QStringLiteral("connect"));
        const auto reading = orvanta::app::TncAddress::ReadUrl(url);
        if (!reading.Address) {
            std::fprintf(stderr, "orvanta: --connect %s: %s\n", qPrintable(url),
                         qPrintable(reading.Problem));
            return 2;
        }
        tnc = reading.Address;
    }

    std::optional<std::filesystem::path> satellite;
    if (arguments.isSet(QStringLiteral("satellite"))) {
        satellite = orvanta::app::PathText::ToBytes(arguments.value(QStringLiteral("satellite")));
    }

    orvanta::app::DecoderSession session;
    orvanta::ui::BoxMessagePresenter messages;
    orvanta::ui::DialogDefinitionChooser definitions;
    const auto folders = orvanta::UserFolders::FromProcess(ProgramFolder());
    auto config = orvanta::ConfigurationReader::Read(folders);
    const char* home = std::getenv("HOME");
    orvanta::ui::DialogLogFileChooser chooser(folders.Config, home != nullptr ? home : "",
                                              config.RecordFolder);
    const auto limits = orvanta::app::LimitsLoader::Load(folders.Program, folders.Config);
    if (!limits.Problem.empty()) {
        config.Notes.push_back(limits.Problem);  // the status line says it once
    }
    orvanta::ui::SatelliteSwitcher switcher({
        orvanta::app::SatelliteCatalogue::Folders(folders.Data, folders.Program),
        {folders.Program, folders.Config},
        orvanta::app::SatelliteChoiceStore(folders.Config),
        [&]() -> std::unique_ptr<QMainWindow> {
            auto window =
                std::make_unique<orvanta::ui::MainWindow>(session, chooser, messages, config);
            window->SetLimits(limits.Table);
            return window;
        },
        chooser,
        messages,
        definitions,
        [&](QMainWindow& window) {
            chooser.SetParent(&window);
            messages.SetParent(&window);
            definitions.SetParent(&window);
            if (auto* satellite = qobject_cast<orvanta::ui::SatelliteWindow*>(&window)) {
                satellite->SetScreenshot(config.ImageFolder, config.ScreenshotShown,
                                         config.Folders.Pictures);
                satellite->SetLiveSettings(
                    orvanta::app::PathText::FromBytes(config.RecordFolder),
                    orvanta::app::PathText::FromBytes(folders.Config.native()));
            }
        },
    });
    if (satellite) {
        switcher.Show(satellite, orvanta::ui::SatelliteSwitcher::Choice::ForThisRun);
    } else {
        switcher.ShowRemembered();
    }

    QStringList files;
    for (const QString& argument : arguments.positionalArguments()) {
        files << orvanta::app::PathText::Absolute(argument);
    }
    // Logs named here set the open dialog's folder, as logs chosen in it do.
    chooser.Remember(files);
    orvanta::ui::StartWindow(*switcher.Window(), files, tnc);
    return QApplication::exec();
}
