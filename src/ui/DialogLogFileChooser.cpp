// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/DialogLogFileChooser.h"

#include <algorithm>
#include <system_error>

#include "app/PathText.h"

namespace orvanta::ui {

// "All Files" matches every name, as its pattern did on the original
// platform; a "*.*" here would hide logs without a dot in their name. Any
// file is read by what it holds, whichever filter found it.
const char* const DialogLogFileChooser::Filters =
    "Logs and Station Lists (*.kss *.csv *.txt *.json *.hex);;Log Files (*.kss);;"
    "SatNOGS Exports (*.csv *.txt);;SatNOGS API JSON (*.json);;"
    "Hex Frames (*.hex *.txt);;Text Files (*.txt);;All Files (*)";

DialogLogFileChooser::DialogLogFileChooser(std::filesystem::path configFolder, std::string home,
                                           std::string recordings)
    : store_(std::move(configFolder)),
      home_(std::move(home)),
      recordings_(std::move(recordings)),
      folder_(store_.Load()) {}

std::string DialogLogFileChooser::StartFolder() const {
    std::error_code failed;
    return !folder_.empty() && std::filesystem::is_directory(folder_, failed) ? folder_
                                                                              : std::string();
}

// Each place once, and only folders that are there.
std::vector<LogFileDialog::Place> DialogLogFileChooser::Places() const {
    std::vector<LogFileDialog::Place> places;
    const std::pair<const char*, std::string> candidates[] = {
        {"Home", home_}, {"Recordings", recordings_}, {"Last used", StartFolder()}};
    for (const auto& [label, folder] : candidates) {
        std::error_code failed;
        const bool known = std::any_of(places.begin(), places.end(),
                                       [&](const auto& place) { return place.Folder == folder; });
        if (!folder.empty() && !known && std::filesystem::is_directory(folder, failed)) {
            places.push_back({QString::fromLatin1(label), folder});
        }
    }
    return places;
}

void DialogLogFileChooser::Remember(const QStringList& chosen) {
    if (chosen.isEmpty()) {
        return;
    }
    folder_ = std::filesystem::path(app::PathText::ToBytes(chosen.front())).parent_path().native();
    store_.Save(folder_);
}

// A dialog of the program's own rather than Qt's, which neither lists nor
// opens names that are not UTF-8.
std::optional<QStringList> DialogLogFileChooser::Choose() {
    LogFileDialog dialog(QString::fromLatin1(Filters), StartFolder(), Places(), parent_);
    if (dialog.exec() != QDialog::Accepted) {
        return std::nullopt;
    }
    const QStringList files = dialog.SelectedPaths();
    if (files.isEmpty()) {
        return std::nullopt;
    }
    Remember(files);
    return files;
}

}  // namespace orvanta::ui
