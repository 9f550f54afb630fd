// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFile>

#include "SatnogsExportWriter.h"
#include "WindowFixture.h"

namespace orvanta::test {

// The open command reads station frame lists as well as KISS logs, each
// told by its content, whatever its name.
class OpenFormatsTest : public QObject, protected WindowFixture {
    Q_OBJECT

  private slots:
    void init() { SetUpWindow(); }

    // The window is dropped before the folder it read from, and dir_ is reset because SetUpWindow
    // makes a new scratch folder only when none is set, so each test and each data row starts in
    // an empty one.
    void cleanup() {
        window_.reset();
        dir_.reset();
    }

    // Each row gives a file's text, the tail the summary should end with, the reception time shown
    // for the second beacon, and how many time stamps the summary counts.
    void readsEachFormatWithItsBadLines_data() {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QString>("badLines");  // what the summary ends with
        QTest::addColumn<QString>("rxTime");    // the second beacon's
        QTest::addColumn<int>("stamps");        // reception times
        // The two beacons carry markers 41 and 42, so Value(0) tells which one is shown.
        const std::string first = Csv("2024-03-10 09:53:03", 41);
        const std::string second = Csv("2024-03-10 09:54:10", 42);
        const QString time = QStringLiteral("2024-03-10 09:54:10");
        // "not a frame" is the list's second line, which is why the expected summary names it as
        // "(list: 2)".
        QTest::newRow("export") << Bytes(first + "not a frame\n" + second)
                                << QStringLiteral(", 1 bad line (list: 2)") << time << 2;
        // The first line is cut at "||", dropping everything from there to its end, newline
        // included; the row expects no bad-line tail, so the shortened line must still read as a
        // beacon.
        QTest::newRow("old export, no observer")
            << Bytes(first.substr(0, first.find("||")) + "\n" + second) << QString() << time << 2;
        // The middle item is the one bad item, at position 2 of the answer.
        const std::string items[] = {Json("2024-03-10 09:53:03", 41), "{\"frame\": \"0g\"}",
                                     Json("2024-03-10 09:54:10", 42)};
        QTest::newRow("api json") << Bytes(tools::SatnogsExportWriter::JsonAnswer(items))
                                  << QStringLiteral(", 1 bad item (list: 2)") << time << 2;
        // Frames without a usable time: both still become records, but the summary counts 0 stamps
        // and no reception time is shown; "zz" is the bad second line.
        QTest::newRow("hex lines") << Bytes("x|" + Hex(41) + "\nzz\n" + Hex(42) + "\n")
                                   << QStringLiteral(", 1 bad line (list: 2)") << QString() << 0;
    }

    void readsEachFormatWithItsBadLines() {
        QFETCH(QByteArray, text);
        QFETCH(QString, badLines);
        QFETCH(QString, rxTime);
        QFETCH(int, stamps);
        // The file is named "list", with no extension, so only its content can tell its format.
        const QString list = Write(QStringLiteral("list"), text);
        OpenWithDialog({list});
        // The bad line or item adds no record, so every row expects exactly two.
        QCOMPARE(session_->Table().RecordCount(), 2);
        QCOMPARE(Value(0), QStringLiteral("41"));
        QCOMPARE(Text("Text4"),
                 list + QStringLiteral(": 2 beacons, %1 time stamps, 0 other frames").arg(stamps) +
                     badLines);
        // The navigator counts from 1: setting it to 2 shows the second beacon, marker 42, as "#2
        // / 2".
        Navigator()->setValue(2);
        QCOMPARE(Value(0), QStringLiteral("42"));
        QCOMPARE(Text("Text2"), QStringLiteral("#2 / 2"));
        QCOMPARE(Text("Label5"), rxTime);
    }

    // One open of a KISS log and an export: one table in reading order, the
    // export's beacons decoded as the log's are.
    void aLogAndAnExportInOneOpen() {
        tools::BeaconBuilder beacon;
        // The same beacon goes into both files, so both records must decode to equal values.
        beacon.Int32(30, 7).Float32(60, -17.64f);
        const QString log = WriteFrames(QStringLiteral("a.kss"), {beacon}, "2018-05-29 11:04:50");
        // The export's second line, "2024-03-10|00", is the one bad line the summary reports.
        const QString csv = Write(QStringLiteral("b.csv"),
                                  Bytes(tools::SatnogsExportWriter::CsvLine(
                                            "2024-03-10 09:53:03", beacon.Frame(), "CALL-GRID") +
                                        "2024-03-10|00\n"));
        // The export is passed first, yet the expected table puts its beacon second: Record(2)
        // carries the export's time, matching the names' order a.kss, b.csv.
        OpenWithDialog({csv, log});
        QCOMPARE(Text("Text4"), QStringLiteral("2 files: 2 beacons, 2 time stamps, 0 other frames, "
                                               "1 bad line (b.csv: 2)"));
        QCOMPARE(session_->Table().RecordCount(), 2);
        // Equal values show the export's frame is decoded the same way as the log's.
        QCOMPARE(session_->Table().Record(2).Values, session_->Table().Record(1).Values);
        QCOMPARE(session_->Table().Record(2).RxTimeText, std::string("2024-03-10 09:53:03"));
        QCOMPARE(session_->CurrentInputFile(), csv);
    }

  private:
    static tools::BeaconBuilder Marker(int value) {
        tools::BeaconBuilder b;
        b.Int32(30, value);
        return b;
    }
    // A pipe-separated export line with the observer field "CALL-GRID"; the observer parts come
    // after "||".
    static std::string Csv(const char* time, int marker) {
        return tools::SatnogsExportWriter::CsvLine(time, Marker(marker).Frame(), "CALL-GRID");
    }
    static std::string Json(const char* time, int marker) {
        return tools::SatnogsExportWriter::JsonItem(time, Marker(marker).Frame(), "CALL");
    }
    // The frame alone, as the export writes it.
    static std::string Hex(int marker) {
        const std::string line = Csv("2024-03-10 09:53:03", marker);
        const std::size_t from = line.find('|') + 1;
        return line.substr(from, line.find("||") - from);
    }
    static QByteArray Bytes(const std::string& s) { return QByteArray::fromStdString(s); }
    // The open result is not checked, and the full path is returned for the dialog's answer and
    // the summary's text.
    QString Write(const QString& name, const QByteArray& text) {
        QFile file(dir_->filePath(name));
        file.open(QIODevice::WriteOnly);
        file.write(text);
        return file.fileName();
    }
};

}  // namespace orvanta::test
