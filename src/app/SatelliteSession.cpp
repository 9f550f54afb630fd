// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/SatelliteSession.h"

#include "app/FileReading.h"
#include "definition/SatelliteFrames.h"
#include "model/FileError.h"

namespace orvanta::app {

// satellite_ is declared before table_, so it is already set when the table is sized from its
// channel count. Calling StartOpen here creates frames_ and reader_ before any accessor
// dereferences them.
SatelliteSession::SatelliteSession(definition::Definition satellite, std::size_t capacity)
    : satellite_(std::make_unique<const definition::Definition>(std::move(satellite))),
      table_(satellite_->channels.size(), capacity) {
    StartOpen();
}

// Defined here because SatelliteFrames is only forward-declared in the header, and the unique_ptr
// needs the complete type to delete it.
SatelliteSession::~SatelliteSession() = default;

std::uint64_t SatelliteSession::OtherFrames() const {
    // frames_ is replaced on every StartOpen and StartLive, so this counts only since the last of
    // these.
    return frames_->OtherFrames();
}

const std::vector<std::string>& SatelliteSession::FirstReasons() const {
    return frames_->FirstReasons();
}

BeaconRule* SatelliteSession::ListRule() {
    // A non-owning pointer that stays valid only until the next NewReader replaces frames_.
    return frames_.get();
}

QString SatelliteSession::Notes() const {
    const std::vector<std::string>& reasons = FirstReasons();
    QStringList texts;
    for (const std::string& reason : reasons) {
        texts << QString::fromStdString(reason);
    }
    // For example, reasons "a" and "b" give " (a; b)", and no reasons give an empty string.
    return texts.isEmpty()
               ? QString()
               : QStringLiteral(" (") + texts.join(QStringLiteral("; ")) + QStringLiteral(")");
}

void SatelliteSession::StopFramesWhen(std::function<bool()> stop) {
    frames_->SetStop(std::move(stop));
}

std::string SatelliteSession::Name() const {
    return satellite_->title.empty() ? satellite_->id : satellite_->title;
}

void SatelliteSession::NewReader() {
    // The new frames object is made before the reader, so SetBeaconRule below never sees the old
    // one.
    frames_ = std::make_unique<definition::SatelliteFrames>(*satellite_);
    // The cast picks the private BeaconSink base, so frames the reader finds come back through
    // OnBeacon and OnReceivedBeacon.
    reader_.emplace(static_cast<BeaconSink&>(*this));
    reader_->SetBeaconRule(frames_.get());
}

void SatelliteSession::StartOpen() {
    // An open keeps the first beacons up to capacity and counts the rest as left out.
    table_.Reset(SatelliteTable::Overflow::LeaveOutNewest);
    summary_ = ReadingSummary();
    NewReader();
}

void SatelliteSession::StartLive() {
    // A live session keeps the newest beacons and drops the oldest.
    table_.Reset(SatelliteTable::Overflow::DropOldest);
    summary_ = ReadingSummary();
    NewReader();
    // Only the live path starts the reader here; for a file, FileReading drives it.
    reader_->Start();
}

// As the window reads, but waiting for the end.
void SatelliteSession::Read(const std::filesystem::path& path) {
    FileReading reading(Reader(), Sink(), path.string(), ListRule());
    reading.Wait();
    if (reading.Error()) {
        // On failure the summary is not updated, but the beacons already added stay in the table.
        throw FileError(path.string(), *reading.Error());
    }
    Took(reading, path.string());
}

void SatelliteSession::Took(const FileReading& reading, const std::string& path) {
    if (reading.ListReport()) {
        // A station's frame list is recorded under its file name only; a KISS log gives its own
        // report.
        summary_.Add(*reading.ListReport(), std::filesystem::path(path).filename().string());
    } else {
        summary_.Add(reading.Report());
    }
}

void SatelliteSession::OnBeacon(std::span<const std::uint8_t> frame, std::string_view rxTimeText) {
    // A plain KISS beacon has only its time text, with no Unix time.
    OnReceivedBeacon(frame, Reception{rxTimeText, std::nullopt, {}});
}

void SatelliteSession::OnReceivedBeacon(std::span<const std::uint8_t> frame, const Reception& rx) {
    // The table decides whether the beacon fits; a refused beacon only raises LeftOut.
    table_.Add(frames_->Parsed(frame), rx.Text, rx.UnixMs);
}

}  // namespace orvanta::app
