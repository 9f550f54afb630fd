// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>

#include "kiss/BeaconSink.h"
#include "kiss/KissLogReader.h"

namespace orvanta::app {

// What an open reads logs into: the built-in beacon's record table or the
// table of a satellite defined by data. The reader and the sink belong to
// one reading at a time, on its thread.
class OpenSession {
  public:
    virtual ~OpenSession() = default;

    // A new open: no beacons and no reception time.
    virtual void StartOpen() = 0;
    virtual KissLogReader& Reader() = 0;
    // Where a station's frame list puts its beacons.
    virtual BeaconSink& Sink() = 0;
    // What tells a frame list's beacons; null: the built-in beacon's length.
    virtual BeaconRule* ListRule() { return nullptr; }
    // A definition may spend long on one frame: while `stop` says so (the
    // reading was cancelled) its frames fail at once. Empty: never.
    virtual void StopFramesWhen(std::function<bool()> stop) { static_cast<void>(stop); }
    // After each file: what it decoded goes into the table shown.
    virtual void TakeStaged() {}
    // Beacons that did not fit the table in this open.
    virtual std::int64_t LeftOut() const = 0;
    // Said after the open's counts (why frames were not beacons); empty for nothing.
    virtual QString Notes() const { return {}; }

    // The files of the last open in reading order, and the file read last,
    // which the exports are named after.
    virtual const QStringList& Selection() const = 0;
    virtual void SetSelection(QStringList paths) = 0;
    virtual const QString& CurrentInputFile() const = 0;
    virtual void SetCurrentInputFile(const QString& path) = 0;

    // Every log shown, read or being recorded to: none is ever written over.
    QStringList Logs(const QString& recording) const {
        QStringList logs = Selection();
        logs << CurrentInputFile() << recording;
        logs.removeAll(QString());
        return logs;
    }
};

}  // namespace orvanta::app
