// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>

#include "app/LiveBeacons.h"
#include "app/OpenSession.h"
#include "decode/RecordTableSink.h"
#include "kiss/KissLogReader.h"
#include "kiss/ReadingReport.h"
#include "model/RecordTable.h"

namespace orvanta::app {

// What the window's commands share: the record table of the last open, the
// reader (whose reception time carries over from file to file within one
// open), the files chosen last and the file read last.
//
// A file is decoded into a staging table of its own, so the window can
// show and export the table while the next file is read on another thread;
// TakeStaged() moves the beacons over once that read has ended.
class DecoderSession : public LiveBeacons, public OpenSession {
  public:
    DecoderSession() : tableSink_(table_), stagingSink_(staging_) { StartOpen(); }
    DecoderSession(const DecoderSession&) = delete;
    DecoderSession& operator=(const DecoderSession&) = delete;

    RecordTable& Table() { return table_; }
    const RecordTable& Table() const { return table_; }
    // Beacons that did not fit the table in this open.
    std::int64_t LeftOut() const override { return table_.LeftOut() + leftOutOfStaging_; }

    // A new open: no records and no reception time.
    void StartOpen() override;
    // Feeds the staging table in an open, the table itself in a live
    // session; used by one reading at a time.
    KissLogReader& Reader() override { return *reader_; }
    // Where the reader puts its beacons; frame lists put theirs there too.
    BeaconSink& Sink() override { return *sink_; }
    // Appends the beacons decoded since the last call to the table.
    void TakeStaged() override;
    // Reads a whole file here and now. Throws ReadError; the beacons read up
    // to the failure stay in the table.
    ReadingReport Read(const QString& path);

    // A live session: the table keeps the newest beacons, and the bytes a
    // TNC sends go to the reader in pieces.
    // Live beacons go straight to the table, on the window's thread.
    void StartLive() override {
        table_.Reset(RecordTable::Overflow::DropOldest);
        sink_ = &tableSink_;
        reader_.emplace(tableSink_);
        reader_->Start();
    }

    const QStringList& Selection() const override { return selection_; }
    void SetSelection(QStringList paths) override { selection_ = std::move(paths); }

    const QString& CurrentInputFile() const override { return currentInputFile_; }
    void SetCurrentInputFile(const QString& path) override { currentInputFile_ = path; }
    std::int64_t Arrived() const override { return table_.RecordCount() + table_.LeftOut(); }
    std::int64_t ScrolledOut() const override {
        return table_.DropsOldest() ? table_.LeftOut() : 0;
    }
    int Held() const override { return table_.RecordCount(); }

  private:
    RecordTable table_;
    RecordTable staging_;
    RecordTableSink tableSink_;
    RecordTableSink stagingSink_;
    BeaconSink* sink_ = &stagingSink_;
    std::optional<KissLogReader> reader_;
    std::int64_t leftOutOfStaging_ = 0;
    QStringList selection_;
    QString currentInputFile_;
};

}  // namespace orvanta::app
