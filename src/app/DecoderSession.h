// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

#include "decode/RecordTableSink.h"
#include "kiss/KissLogReader.h"
#include "kiss/ReadingReport.h"
#include "model/RecordTable.h"

namespace orvanta::app {

// What the window's commands share: the record table of the last open, the
// reader (whose reception time carries over from open to open), the files
// chosen last and the file read last.
class DecoderSession {
  public:
    DecoderSession() : sink_(table_), reader_(sink_) {}
    DecoderSession(const DecoderSession&) = delete;
    DecoderSession& operator=(const DecoderSession&) = delete;

    RecordTable& Table() { return table_; }
    const RecordTable& Table() const { return table_; }

    // Throws ReadError; the beacons read up to the failure stay in the table.
    ReadingReport Read(const QString& path);

    // A live session: the table keeps the newest beacons, and the bytes a
    // TNC sends go to the reader in pieces.
    void StartLive() {
        table_.Reset(RecordTable::Overflow::DropOldest);
        reader_.Start();
    }
    KissLogReader& Reader() { return reader_; }

    const QStringList& Selection() const { return selection_; }
    void SetSelection(QStringList paths) { selection_ = std::move(paths); }

    const QString& CurrentInputFile() const { return currentInputFile_; }
    void SetCurrentInputFile(const QString& path) { currentInputFile_ = path; }

  private:
    RecordTable table_;
    RecordTableSink sink_;
    KissLogReader reader_;
    QStringList selection_;
    QString currentInputFile_;
};

}  // namespace orvanta::app
