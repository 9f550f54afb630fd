// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/SatelliteSession.h"

#include <fstream>
#include <vector>

#include "definition/SatelliteFrames.h"
#include "formats/FrameListReader.h"
#include "formats/InputFormatDetector.h"

namespace orvanta::app {

namespace {

// The format a file's first bytes tell; a file that cannot be opened is
// left to the KISS reader, which names the reason.
InputFormat FormatOf(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::vector<std::uint8_t> head(InputFormatDetector::HeadSize);
    in.read(reinterpret_cast<char*>(head.data()), static_cast<std::streamsize>(head.size()));
    head.resize(static_cast<std::size_t>(std::max<std::streamsize>(0, in.gcount())));
    return InputFormatDetector::Detect(head);
}

}  // namespace

SatelliteSession::SatelliteSession(definition::Definition satellite, std::size_t capacity)
    : satellite_(std::make_unique<const definition::Definition>(std::move(satellite))),
      table_(satellite_->channels.size(), capacity) {
    StartOpen();
}

SatelliteSession::~SatelliteSession() = default;

std::uint64_t SatelliteSession::OtherFrames() const {
    return frames_->OtherFrames();
}

const std::vector<std::string>& SatelliteSession::FirstReasons() const {
    return frames_->FirstReasons();
}

BeaconRule& SatelliteSession::Rule() {
    return *frames_;
}

std::string SatelliteSession::Name() const {
    return satellite_->title.empty() ? satellite_->id : satellite_->title;
}

void SatelliteSession::NewReader() {
    frames_ = std::make_unique<definition::SatelliteFrames>(*satellite_);
    reader_.emplace(static_cast<BeaconSink&>(*this));
    reader_->SetBeaconRule(frames_.get());
}

void SatelliteSession::StartOpen() {
    table_.Reset(SatelliteTable::Overflow::LeaveOutNewest);
    summary_ = ReadingSummary();
    NewReader();
}

void SatelliteSession::StartLive() {
    table_.Reset(SatelliteTable::Overflow::DropOldest);
    summary_ = ReadingSummary();
    NewReader();
    reader_->Start();
}

void SatelliteSession::Read(const std::filesystem::path& path) {
    const InputFormat format = FormatOf(path);
    if (format == InputFormat::Kiss) {
        summary_.Add(reader_->ReadFile(path));
        return;
    }
    FrameListReader lists(*this, frames_.get());
    summary_.Add(lists.ReadFile(path, format), path.filename().string());
}

void SatelliteSession::OnBeacon(std::span<const std::uint8_t> frame, std::string_view rxTimeText) {
    OnReceivedBeacon(frame, Reception{rxTimeText, std::nullopt, {}});
}

void SatelliteSession::OnReceivedBeacon(std::span<const std::uint8_t> frame, const Reception& rx) {
    table_.Add(frames_->Parsed(frame), rx.Text, rx.UnixMs);
}

}  // namespace orvanta::app
