// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "app/OpenSession.h"
#include "app/SatelliteTable.h"
#include "definition/Definition.h"
#include "formats/ReadingSummary.h"
#include "kiss/BeaconSink.h"
#include "kiss/KissLogReader.h"

// The frame parser's objects hold a member named like one of Qt's keywords,
// so the window's headers see the satellite's frames by name alone.
namespace orvanta::definition {
class SatelliteFrames;
}

namespace orvanta::app {

class FileReading;

// The window's model of a satellite defined by data: its definition, the
// table of the beacons read in the last open (or the live session), and
// what the open found. Without widgets, so it is tested and measured alone.
class SatelliteSession : public OpenSession, private BeaconSink {
  public:
    explicit SatelliteSession(definition::Definition satellite,
                              std::size_t capacity = SatelliteTable::DefaultCapacity);
    ~SatelliteSession() override;
    SatelliteSession(const SatelliteSession&) = delete;
    SatelliteSession& operator=(const SatelliteSession&) = delete;

    const definition::Definition& Satellite() const { return *satellite_; }
    const SatelliteTable& Table() const { return table_; }
    // The satellite's `meta` title, or its id when it has none.
    std::string Name() const;

    // A new open: no beacons, no reception time, no frames counted.
    void StartOpen() override;
    // Reads a KISS log or a station's frame list (told by its content) into
    // the table. Throws FileError naming the file; what was read before a
    // failure stays.
    void Read(const std::filesystem::path& path);
    // The same in pieces, for a FileReading the caller watches (which owns
    // these until it has ended): the reader, the sink and the rule of frame
    // lists. The beacons go straight to the table, so nothing may look at
    // it while a file is read.
    KissLogReader& Reader() override { return *reader_; }
    BeaconSink& Sink() override { return *this; }
    BeaconRule* ListRule() override;
    // Frames fail at once while `stop` says so (a cancelled reading); set
    // before the reading starts, cleared once it has ended.
    void StopFramesWhen(std::function<bool()> stop) override;
    std::int64_t LeftOut() const override { return static_cast<std::int64_t>(table_.LeftOut()); }
    // The first reasons frames were not the satellite's, in brackets.
    QString Notes() const override;
    // What the reads since StartOpen found.
    const ReadingSummary& Summary() const { return summary_; }
    // Frames the definition refused since StartOpen, and the first reasons.
    std::uint64_t OtherFrames() const;
    const std::vector<std::string>& FirstReasons() const;

    const QStringList& Selection() const override { return selection_; }
    void SetSelection(QStringList paths) override { selection_ = std::move(paths); }
    // The file read last, or the live pass's recording.
    const QString& CurrentInputFile() const override { return currentInputFile_; }
    void SetCurrentInputFile(const QString& path) override { currentInputFile_ = path; }

    // A live session: the table keeps the newest beacons, and the bytes a
    // TNC sends go to Reader() in pieces.
    void StartLive();

  private:
    void OnBeacon(std::span<const std::uint8_t> frame, std::string_view rxTimeText) override;
    void OnReceivedBeacon(std::span<const std::uint8_t> frame, const Reception& rx) override;
    void NewReader();
    void Took(const FileReading& reading, const std::string& path);

    std::unique_ptr<const definition::Definition> satellite_;
    std::unique_ptr<definition::SatelliteFrames> frames_;
    std::optional<KissLogReader> reader_;
    SatelliteTable table_;
    ReadingSummary summary_;
    QStringList selection_;
    QString currentInputFile_;
};

}  // namespace orvanta::app
