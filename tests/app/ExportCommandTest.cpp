// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <sys/resource.h>

#include <sys/stat.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>

#include <csignal>
#include <sstream>

#include "TestBytes.h"
#include "WindowFakes.h"
#include "app/BeaconExport.h"
#include "app/DecoderSession.h"
#include "app/ExportCommand.h"
#include "app/ExportDestination.h"
#include "app/ScreenshotCommand.h"
#include "export/CsvWriter.h"
#include "export/TlmReport.h"

namespace orvanta::app {
namespace {

// A window that shows fixed texts and a plain grey picture, over the
// built-in beacon's session.
class FakeExportView : public ExportCommandView, public ScreenshotView, public ExportFileChooser {
  public:
    // Name and record count are read from the session at each call, so the test's later changes to
    // the session show through; the session must outlive the view.
    explicit FakeExportView(const DecoderSession& session) : session_(session) {}
    void ShowStatus(const QString& text) override { Status = text; }
    QString Title() const override { return QStringLiteral("Title"); }
    QStringList Logs() const override { return Shown; }
    QString NamedAfter() const override { return session_.CurrentInputFile(); }
    bool HasBeacons() const override { return session_.Table().RecordCount() > 0; }
    // Seventy-six entries, the first holding the lowest 32-bit integer as its widest value, so the
    // written report shows how its columns are padded.
    ExportText Report() const override {
        std::vector<TlmEntry> entries(76, TlmEntry{"cap", "1", "V"});
        entries[0] = {"first", "-2147483648", ""};
        return BeaconExport::Report(entries);
    }
    // The "," given here appears as the decimal mark in the written CSV ("2,5"), while fields are
    // parted by semicolons.
    ExportText Csv() const override { return BeaconExport::Csv(session_.Table(), ","); }
    // Records each proposal, kind and reason, then returns Answer unchanged: a test sets Answer
    // beforehand, and nullopt acts as Cancel.
    std::optional<QString> ChooseExportFile(const QString& proposed, ExportKind kind,
                                            const QString& reason) override {
        Offered << proposed;
        Kinds.push_back(kind);
        Reasons << reason;
        return Answer;
    }
    // Counting grabs proves when no picture was taken; the 8 by 4 size lets the saved BMP be
    // recognised.
    QImage GrabPicture() override {
        ++Grabs;
        QImage picture(8, 4, QImage::Format_RGB32);
        picture.fill(QColor(240, 240, 240));
        return picture;
    }

    QString Status;
    QStringList Shown;
    int Grabs = 0;
    std::optional<QString> Answer;  // of the save dialog; nothing for Cancel
    QStringList Offered;
    std::vector<ExportKind> Kinds;
    QStringList Reasons;

  private:
    const DecoderSession& session_;
};

class ExportCommandTest : public ::testing::Test {
  protected:
    // Members are built in declaration order, so session_, messages_ and view_ exist before the
    // two commands that are handed them; the view is passed twice, as view and as file chooser.
    ExportCommandTest()
        : view_(session_), command_(view_, messages_, view_), shots_(messages_, view_) {}

    // QTemporaryDir removes this folder and everything in it when the fixture is destroyed.
    QString Path(const char* name) const { return dir_.filePath(QString::fromLatin1(name)); }

    // A log read last, and `beacons` records in the table.
    void Loaded(const char* name, int beacons) {
        // The log is really written, since tests check that its bytes "log bytes" survive each
        // export.
        QFile log(Path(name));
        log.open(QIODevice::WriteOnly);
        log.write("log bytes");
        log.close();
        session_.SetCurrentInputFile(log.fileName());
        view_.Shown << log.fileName();
        for (int i = 0; i < beacons; ++i) {
            // Only the first value of each record is set; the CSV line shows the next one as 0.
            session_.Table().Append()->Values[0] = 2.5;
        }
    }

    static QByteArray Bytes(const QString& path) {
        QFile f(path);
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }

    void Put(const QString& path, const QByteArray& bytes) {
        QFile f(path);
        // An ASSERT in a void helper ends only this helper on failure, not the calling test.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
    }

    // A CSV file as the program writes it, of one beacon of `value`s.
    static QByteArray OwnCsv(double value) {
        // Written through CsvWriter so its header and line ends are exactly the program's own,
        // letting it pass as an earlier export.
        std::ostringstream out;
        CsvWriter writer(out);
        writer.WriteHeader();
        BeaconRecord record;
        record.Values.fill(value);
        writer.WriteRecord(record);
        writer.Flush();
        return QByteArray::fromStdString(out.str());
    }

    // A report as the program writes it, of other values than the view shows.
    static QByteArray OwnReport() {
        std::ostringstream out;
        // The values "old", "7" and "A" differ from the view's, so a replaced report can be told
        // from this one.
        TlmReport::WriteTlmReport(out, std::vector<TlmEntry>(76, TlmEntry{"old", "7", "A"}));
        return QByteArray::fromStdString(out.str());
    }

    QTemporaryDir dir_;
    DecoderSession session_;
    test::RecordingMessages messages_;
    FakeExportView view_;
    ExportCommand command_;
    ScreenshotCommand shots_;
};

// Without a current input file neither export nor screenshot runs: each only sets the status,
// takes no picture and raises no message.
TEST_F(ExportCommandTest, NothingIsWrittenWithoutAnInputFile) {
    command_.WriteTlmFile();
    EXPECT_EQ(view_.Status, QStringLiteral("no input file"));
    view_.Status.clear();
    command_.WriteCsvFile();
    EXPECT_EQ(view_.Status, QStringLiteral("no input file"));
    view_.Status.clear();
    shots_.Run();
    EXPECT_EQ(view_.Status, QStringLiteral("no input file"));
    EXPECT_EQ(view_.Grabs, 0);
    EXPECT_TRUE(messages_.Shown.empty());
}

TEST_F(ExportCommandTest, ReportIsWhatTheViewShows) {
    Loaded("pass1.kss", 1);
    command_.WriteTlmFile();
    const QString report = Path("pass1.tlm");
    EXPECT_EQ(view_.Status, report + QStringLiteral(" has been written"));
    const auto lines = test::CrLfLines(Bytes(report).toStdString());
    // Three heading lines, then 76 entries at two per line make 38 more, 41 in all.
    ASSERT_EQ(lines.size(), 41u);
    EXPECT_EQ(lines[3],
              "first                    -2147483648      |  cap                      1     V    ");
}

TEST_F(ExportCommandTest, CsvHoldsTheTableWithTheViewsSeparator) {
    Loaded("pass1.kss", 2);
    command_.WriteCsvFile();
    const auto lines = test::CrLfLines(Bytes(Path("pass1.csv")).toStdString());
    ASSERT_EQ(lines.size(), 3u);
    // Two records give a header and two data lines; the last begins with 2.5 in the view's decimal
    // comma, then 0.
    EXPECT_EQ(lines[2].rfind("2,5;0;", 0), 0u);
}

// The name the window has always used is taken without a question only
// when it holds nothing, an empty file or the program's own earlier export
// of that kind; anything else there is asked about (here: Cancel) and kept.
TEST_F(ExportCommandTest, OnlyTheProgramsOwnExportIsReplacedWithoutAsking) {
    Loaded("pass1.kss", 2);
    const QByteArray ownCsv = OwnCsv(9);
    // The own header with its CR LF turned into a plain LF; that case must be asked about, so line
    // ends count in recognising an own export.
    QByteArray headerWithLf = ownCsv.left(ownCsv.indexOf("\r\n")) + "\n";
    struct Case {
        const char* what;
        bool csv;  // Write CSV File, else Write TLM File
        QByteArray before;
        bool asked;
    };
    const std::vector<Case> cases = {
        {"no file", true, {}, false},
        {"an empty file", true, "", false},
        {"an earlier CSV export", true, ownCsv, false},
        {"a station's frame list", true,
         "timestamp|frame|observer\n2024-03-10 09:50:03|86a2|DL1ABC\n", true},
        {"a CSV file of other columns", true, "time;value;\r\n1;2;\r\n", true},
        {"the header cut short", true, ownCsv.left(40), true},
        {"the header ended LF", true, headerWithLf + "9;\n", true},
        {"a report under the CSV's name", true, OwnReport(), true},
        {"an earlier report", false, OwnReport(), false},
        {"a report of another tool", false, "Beacon report\r\n=====\r\n", true},
        {"the report's title alone", false, OwnReport().left(OwnReport().indexOf('\n') + 1), true},
        {"a CSV export under the report's name", false, ownCsv, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString path = Path(c.csv ? "pass1.csv" : "pass1.tlm");
        QFile::remove(path);
        // A default QByteArray is null and leaves no file, while the literal "" is empty but not
        // null and makes an empty file.
        if (!c.before.isNull()) {
            Put(path, c.before);
        }
        view_.Offered.clear();
        c.csv ? command_.WriteCsvFile() : command_.WriteTlmFile();
        // The dialog answers Cancel here, since Answer is never set in this test, so the file
        // keeps its bytes.
        if (c.asked) {
            EXPECT_EQ(view_.Offered, QStringList{path});
            EXPECT_TRUE(view_.Reasons.back().contains(QStringLiteral("did not write")));
            EXPECT_EQ(view_.Kinds.back(), c.csv ? ExportKind::Csv : ExportKind::Report);
            EXPECT_EQ(Bytes(path), c.before);
            EXPECT_EQ(view_.Status, ExportDestination::Cancelled);
        } else {
            EXPECT_TRUE(view_.Offered.isEmpty());
            EXPECT_EQ(view_.Status, path + QStringLiteral(" has been written"));
            // Even an earlier export changes, because OwnCsv(9) and OwnReport hold other values
            // than the view's.
            EXPECT_NE(Bytes(path), c.before);
        }
    }
    // Being asked is not a failure: no case raises a message.
    EXPECT_TRUE(messages_.Shown.empty());
}

// What the operator answers in the save dialog is where the file goes; a
// log shown is refused even then.
TEST_F(ExportCommandTest, TheSaveDialogsAnswerIsWhereTheExportGoes) {
    Loaded("pass1.kss", 1);
    const QByteArray list = "timestamp|frame|observer\n";
    struct Case {
        const char* what;
        std::optional<QString> answer;
        QString written;  // none when nothing is
        bool failed;
    };
    const std::vector<Case> cases = {
        {"Cancel", std::nullopt, {}, false},
        {"the name proposed, its replacing confirmed", Path("pass1.csv"), Path("pass1.csv"), false},
        {"another name", Path("beacons.csv"), Path("beacons.csv"), false},
        {"the log itself", Path("pass1.kss"), {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each round restarts with a station's frame list under the usual CSV name, so the dialog
        // always appears, and with no beacons.csv.
        Put(Path("pass1.csv"), list);
        QFile::remove(Path("beacons.csv"));
        messages_.Shown.clear();
        view_.Answer = c.answer;
        command_.WriteCsvFile();
        EXPECT_EQ(Bytes(Path("pass1.kss")), QByteArray("log bytes"));
        // pass1.csv keeps the list exactly when the export went to another name or nowhere.
        EXPECT_EQ(Bytes(Path("pass1.csv")) == list, c.written != Path("pass1.csv"));
        EXPECT_EQ(QFile::exists(Path("beacons.csv")), c.written == Path("beacons.csv"));
        if (!c.written.isEmpty()) {
            // Thirty bytes of the program's own CSV header identify a written export without
            // depending on the record values.
            EXPECT_TRUE(Bytes(c.written).startsWith(OwnCsv(0).left(30)));
            EXPECT_EQ(view_.Status, c.written + QStringLiteral(" has been written"));
        }
        // Only answering with the log itself is a failure: one message, a status naming the log
        // with ALogShown, and the log unchanged.
        EXPECT_EQ(messages_.Shown.size(), c.failed ? 1u : 0u);
        if (c.failed) {
            EXPECT_EQ(view_.Status, Path("pass1.kss") + QStringLiteral(": ") +
                                        QString::fromLatin1(ExportCommand::ALogShown));
        }
    }
}

// A station's frame list, or a log named like its report, is shown and bears
// the export's name: the dialog proposes another name instead, and the log
// stays as it was whatever is answered.
TEST_F(ExportCommandTest, AnExportNamedLikeALogShownIsOfferedAnotherName) {
    Put(Path("frames.csv"), "frame list");
    view_.Shown << Path("frames.csv");
    Loaded("frames.tlm", 1);
    // frames.csv is both a shown log and the current input, so the CSV's usual name would land on
    // it; frames.tlm is a shown log kept for the report half.
    session_.SetCurrentInputFile(Path("frames.csv"));
    command_.WriteCsvFile();
    // The proposal inserts "-decoded" before the extension and the reason names the clashing log;
    // Answer is still empty, so nothing is written.
    EXPECT_EQ(view_.Offered, QStringList{Path("frames-decoded.csv")});
    EXPECT_TRUE(view_.Reasons.back().contains(QStringLiteral("frames.csv is a log shown")));
    EXPECT_EQ(view_.Status, ExportDestination::Cancelled);
    EXPECT_FALSE(QFile::exists(Path("frames-decoded.csv")));

    view_.Answer = Path("frames-decoded.csv");
    command_.WriteCsvFile();
    EXPECT_EQ(view_.Status, Path("frames-decoded.csv") + QStringLiteral(" has been written"));
    EXPECT_EQ(Bytes(Path("frames.csv")), QByteArray("frame list"));

    session_.SetCurrentInputFile(Path("frames.tlm"));
    view_.Answer = Path("frames.tlm");  // typed over the proposal
    // Typing the log's own name over the proposal is refused with a message saying logs are never
    // overwritten; frames.tlm keeps what Loaded wrote.
    command_.WriteTlmFile();
    EXPECT_EQ(view_.Offered.back(), Path("frames-decoded.tlm"));
    EXPECT_EQ(Bytes(Path("frames.tlm")), QByteArray("log bytes"));
    ASSERT_EQ(messages_.Shown.size(), 1u);
    EXPECT_TRUE(messages_.Shown[0].Text.contains(QStringLiteral("never overwritten")));
}

// A pipe in the export's place would hold the window until someone read
// it, whether it is the usual name or the one chosen.
TEST_F(ExportCommandTest, APipeIsNeverWrittenInto) {
    Loaded("pass1.kss", 1);
    ASSERT_EQ(::mkfifo(Path("pass1.csv").toLocal8Bit().constData(), 0600), 0);
    ASSERT_EQ(::mkfifo(Path("chosen.tlm").toLocal8Bit().constData(), 0600), 0);
    // The usual CSV name, a FIFO, is refused at once without the dialog. For the report another
    // tool's file makes the dialog appear, and the chosen name, also a FIFO, is refused the same
    // way; each refusal raises one message.
    command_.WriteCsvFile();
    EXPECT_TRUE(view_.Offered.isEmpty());
    EXPECT_TRUE(
        view_.Status.startsWith(Path("pass1.csv") + QStringLiteral(": not a regular file")));
    Put(Path("pass1.tlm"), "another tool's report");
    view_.Answer = Path("chosen.tlm");
    command_.WriteTlmFile();
    EXPECT_TRUE(
        view_.Status.startsWith(Path("chosen.tlm") + QStringLiteral(": not a regular file")));
    EXPECT_EQ(messages_.Shown.size(), 2u);
}

TEST_F(ExportCommandTest, ScreenshotIsTheViewsPictureInTheImageFolder) {
    // The image prefix "shot-" is joined straight to the log's base name, giving shot-pass1.bmp.
    shots_.SetFolders((dir_.path() + QStringLiteral("/shot-")).toStdString(), {});
    Loaded("pass1.kss", 1);
    const QByteArray path = qgetenv("PATH");
    qputenv("PATH", "/nonexistent");  // no converter
    shots_.Run();
    qputenv("PATH", path);
    const QString picture = Path("shot-pass1.bmp");
    EXPECT_EQ(view_.Grabs, 1);
    EXPECT_EQ(QImage(picture, "BMP").size(), QSize(8, 4));
    EXPECT_EQ(view_.Status, picture + QStringLiteral(" saved"));
    ASSERT_EQ(messages_.Shown.size(), 1u);
    // With no converter the picture stays a BMP and the operator is told once.
    EXPECT_EQ(messages_.Shown[0].Text, QStringLiteral("nconvert.exe not found"));
}

// An installed program's pictures go to the program's folder in the user's
// pictures, made on first use; a folder the operator named is never made.
TEST_F(ExportCommandTest, ThePicturesFolderIsMadeOnFirstUse) {
    // In the first run the image folder lies under the second path given and is created; in the
    // second "typo/" does not, and it is left uncreated.
    shots_.SetFolders(Path("Pictures/orvanta/").toStdString(), Path("Pictures").toStdString());
    Loaded("pass1.kss", 1);
    const QByteArray path = qgetenv("PATH");
    qputenv("PATH", "/nonexistent");  // no converter
    shots_.Run();
    const QString picture = Path("Pictures/orvanta/pass1.bmp");
    EXPECT_EQ(QImage(picture, "BMP").size(), QSize(8, 4));
    EXPECT_EQ(view_.Status, picture + QStringLiteral(" saved"));

    shots_.SetFolders(Path("typo/").toStdString(), Path("Pictures").toStdString());
    shots_.Run();
    qputenv("PATH", path);
    EXPECT_FALSE(QDir(Path("typo")).exists());
    // The status may be empty or hold a reason, but must not report a saved picture.
    EXPECT_TRUE(view_.Status.isEmpty() || !view_.Status.endsWith(QStringLiteral(" saved")));
}

// A full disk, a quota or a size limit: the window says which, and the
// earlier file stays.
TEST_F(ExportCommandTest, AFailedWriteCarriesTheSystemsReason) {
    Loaded("pass1.kss", 40);
    const QByteArray earlier = OwnCsv(1);
    Put(Path("pass1.csv"), earlier);

    rlimit saved{};
    ::getrlimit(RLIMIT_FSIZE, &saved);
    rlimit small = saved;
    // A 1000-byte file size limit, which forty records exceed, is set only around the export;
    // SIGXFSZ is ignored first because its default action ends the process, and both are restored
    // afterwards in reverse order.
    small.rlim_cur = 1000;
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    ::setrlimit(RLIMIT_FSIZE, &small);
    command_.WriteCsvFile();
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldHandler);

    // The status is the path followed by the system's text for EFBIG, and the one message repeats
    // it.
    EXPECT_EQ(view_.Status, Path("pass1.csv") + QStringLiteral(": File too large"));
    ASSERT_EQ(messages_.Shown.size(), 1u);
    EXPECT_EQ(messages_.Shown[0].Text, view_.Status);
    EXPECT_EQ(Bytes(Path("pass1.csv")), earlier);
    // Hidden files are counted too, so any leftover from the failed write would raise the count
    // above the log and pass1.csv.
    EXPECT_EQ(QDir(dir_.path()).entryList(QDir::Files | QDir::Hidden).size(), 2);
}

// A link's file is replaced and the link stays; a file its owner may not
// write is left as it is, even when root could rename over it.
TEST_F(ExportCommandTest, ALinkIsFollowedAndAReadOnlyFileKept) {
    Loaded("pass1.kss", 1);
    ASSERT_TRUE(QDir(dir_.path()).mkdir(QStringLiteral("reports")));
    { QFile(Path("reports/kept.csv")).open(QIODevice::WriteOnly); }
    // A relative link target, resolved from the link's own folder.
    ASSERT_TRUE(QFile::link(QStringLiteral("reports/kept.csv"), Path("pass1.csv")));
    command_.WriteCsvFile();
    // The export writes through the link: pass1.csv stays a link and its target now holds the CSV.
    EXPECT_TRUE(QFileInfo(Path("pass1.csv")).isSymLink());
    EXPECT_EQ(Bytes(Path("reports/kept.csv")), Bytes(Path("pass1.csv")));
    EXPECT_FALSE(Bytes(Path("reports/kept.csv")).isEmpty());
    EXPECT_TRUE(messages_.Shown.empty());

    { QFile(Path("pass1.tlm")).open(QIODevice::WriteOnly); }
    // Owner read permission only; the status calls the file read-only and it stays empty as
    // created.
    ASSERT_TRUE(QFile::setPermissions(Path("pass1.tlm"), QFile::ReadOwner));
    command_.WriteTlmFile();
    EXPECT_EQ(view_.Status, Path("pass1.tlm") + QStringLiteral(": the file is read-only"));
    EXPECT_TRUE(Bytes(Path("pass1.tlm")).isEmpty());
    EXPECT_EQ(messages_.Shown.size(), 1u);
}

TEST_F(ExportCommandTest, AMissingFolderIsNamed) {
    // The folder "gone" never existed; the report's path is still derived from the log's, and the
    // status carries the system's reason.
    session_.SetCurrentInputFile(Path("gone/pass1.kss"));
    session_.Table().Append();
    command_.WriteTlmFile();
    EXPECT_EQ(view_.Status, Path("gone/pass1.tlm") + QStringLiteral(": No such file or directory"));
}

}  // namespace
}  // namespace orvanta::app
