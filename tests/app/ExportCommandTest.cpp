// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <sys/resource.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>
#include <csignal>

#include "TestBytes.h"
#include "WindowFakes.h"
#include "app/ExportCommand.h"

namespace orvanta::app {
namespace {

// A window that shows fixed texts and a plain grey picture.
class FakeExportView : public ExportCommandView {
  public:
    void ShowStatus(const QString& text) override { Status = text; }
    QString Title() const override { return QStringLiteral("Title"); }
    QStringList Logs() const override { return Shown; }
    std::vector<TlmEntry> ScreenEntries() const override {
        std::vector<TlmEntry> entries(76, TlmEntry{"cap", "1", "V"});
        entries[0] = {"first", "-2147483648", ""};
        return entries;
    }
    std::string DecimalSeparator() const override { return ","; }
    QImage GrabPicture() override {
        ++Grabs;
        QImage picture(8, 4, QImage::Format_RGB32);
        picture.fill(QColor(240, 240, 240));
        return picture;
    }

    QString Status;
    QStringList Shown;
    int Grabs = 0;
};

class ExportCommandTest : public ::testing::Test {
  protected:
    ExportCommandTest() : command_(session_, config_, messages_, view_) {}

    QString Path(const char* name) const { return dir_.filePath(QString::fromLatin1(name)); }

    // A log read last, and `beacons` records in the table.
    void Loaded(const char* name, int beacons) {
        QFile log(Path(name));
        log.open(QIODevice::WriteOnly);
        log.write("log bytes");
        log.close();
        session_.SetCurrentInputFile(log.fileName());
        view_.Shown << log.fileName();
        for (int i = 0; i < beacons; ++i) {
            session_.Table().Append()->Values[0] = 2.5;
        }
    }

    static QByteArray Bytes(const QString& path) {
        QFile f(path);
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }

    QTemporaryDir dir_;
    DecoderSession session_;
    Configuration config_;
    test::RecordingMessages messages_;
    FakeExportView view_;
    ExportCommand command_;
};

TEST_F(ExportCommandTest, NothingIsWrittenWithoutAnInputFile) {
    command_.WriteTlmFile();
    EXPECT_EQ(view_.Status, QStringLiteral("no input file"));
    view_.Status.clear();
    command_.WriteCsvFile();
    EXPECT_EQ(view_.Status, QStringLiteral("no input file"));
    view_.Status.clear();
    command_.SaveScreenshot();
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
    ASSERT_EQ(lines.size(), 41u);
    EXPECT_EQ(lines[3],
              "first                    -2147483648      |  cap                      1     V    ");
}

TEST_F(ExportCommandTest, CsvHoldsTheTableWithTheViewsSeparator) {
    Loaded("pass1.kss", 2);
    command_.WriteCsvFile();
    const auto lines = test::CrLfLines(Bytes(Path("pass1.csv")).toStdString());
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[2].rfind("2,5;0;", 0), 0u);
}

// A station's frame list opened with a log is as safe as the log read last:
// "pass.csv" may be the export the operator opened beside "pass.kss".
TEST_F(ExportCommandTest, NoLogShownIsOverwritten) {
    {
        QFile list(Path("pass1.csv"));
        ASSERT_TRUE(list.open(QIODevice::WriteOnly));
        list.write("frame list");
    }
    view_.Shown << Path("pass1.csv");
    Loaded("pass1.kss", 1);
    command_.WriteCsvFile();
    EXPECT_EQ(Bytes(Path("pass1.csv")), QByteArray("frame list"));
    EXPECT_EQ(view_.Status, Path("pass1.csv") + QStringLiteral(": ") +
                                QString::fromLatin1(ExportCommand::ALogShown));
    EXPECT_EQ(messages_.Shown.size(), 1u);
}

TEST_F(ExportCommandTest, TheLogItselfIsNeverOverwritten) {
    Loaded("pass1.tlm", 1);
    command_.WriteTlmFile();
    EXPECT_EQ(Bytes(Path("pass1.tlm")), QByteArray("log bytes"));
    ASSERT_EQ(messages_.Shown.size(), 1u);
    EXPECT_TRUE(messages_.Shown[0].Text.startsWith(Path("pass1.tlm") + QStringLiteral(": ")));
    EXPECT_TRUE(messages_.Shown[0].Text.contains(QStringLiteral("never overwritten")));
    EXPECT_EQ(messages_.Shown[0].Title, QStringLiteral("Title"));
    EXPECT_EQ(view_.Status, messages_.Shown[0].Text);
}

TEST_F(ExportCommandTest, ScreenshotIsTheViewsPictureInTheImageFolder) {
    config_.ImageFolder = (dir_.path() + QStringLiteral("/shot-")).toStdString();
    Loaded("pass1.kss", 1);
    const QByteArray path = qgetenv("PATH");
    qputenv("PATH", "/nonexistent");  // no converter
    command_.SaveScreenshot();
    qputenv("PATH", path);
    const QString picture = Path("shot-pass1.bmp");
    EXPECT_EQ(view_.Grabs, 1);
    EXPECT_EQ(QImage(picture, "BMP").size(), QSize(8, 4));
    EXPECT_EQ(view_.Status, picture + QStringLiteral(" saved"));
    ASSERT_EQ(messages_.Shown.size(), 1u);
    EXPECT_EQ(messages_.Shown[0].Text, QStringLiteral("nconvert.exe not found"));
}

// An installed program's pictures go to the program's folder in the user's
// pictures, made on first use; a folder the operator named is never made.
TEST_F(ExportCommandTest, ThePicturesFolderIsMadeOnFirstUse) {
    config_.Folders.Pictures = Path("Pictures").toStdString();
    config_.ImageFolder = Path("Pictures/orvanta/").toStdString();
    Loaded("pass1.kss", 1);
    const QByteArray path = qgetenv("PATH");
    qputenv("PATH", "/nonexistent");  // no converter
    command_.SaveScreenshot();
    const QString picture = Path("Pictures/orvanta/pass1.bmp");
    EXPECT_EQ(QImage(picture, "BMP").size(), QSize(8, 4));
    EXPECT_EQ(view_.Status, picture + QStringLiteral(" saved"));

    config_.ImageFolder = Path("typo/").toStdString();
    command_.SaveScreenshot();
    qputenv("PATH", path);
    EXPECT_FALSE(QDir(Path("typo")).exists());
    EXPECT_TRUE(view_.Status.isEmpty() || !view_.Status.endsWith(QStringLiteral(" saved")));
}

// A full disk, a quota or a size limit: the window says which, and the
// earlier file stays.
TEST_F(ExportCommandTest, AFailedWriteCarriesTheSystemsReason) {
    Loaded("pass1.kss", 40);
    QFile earlier(Path("pass1.csv"));
    earlier.open(QIODevice::WriteOnly);
    earlier.write("earlier");
    earlier.close();

    rlimit saved{};
    ::getrlimit(RLIMIT_FSIZE, &saved);
    rlimit small = saved;
    small.rlim_cur = 1000;
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    ::setrlimit(RLIMIT_FSIZE, &small);
    command_.WriteCsvFile();
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldHandler);

    EXPECT_EQ(view_.Status, Path("pass1.csv") + QStringLiteral(": File too large"));
    ASSERT_EQ(messages_.Shown.size(), 1u);
    EXPECT_EQ(messages_.Shown[0].Text, view_.Status);
    EXPECT_EQ(Bytes(Path("pass1.csv")), QByteArray("earlier"));
    EXPECT_EQ(QDir(dir_.path()).entryList(QDir::Files | QDir::Hidden).size(), 2);
}

// A link's file is replaced and the link stays; a file its owner may not
// write is left as it is, even when root could rename over it.
TEST_F(ExportCommandTest, ALinkIsFollowedAndAReadOnlyFileKept) {
    Loaded("pass1.kss", 1);
    ASSERT_TRUE(QDir(dir_.path()).mkdir(QStringLiteral("reports")));
    { QFile(Path("reports/kept.csv")).open(QIODevice::WriteOnly); }
    ASSERT_TRUE(QFile::link(QStringLiteral("reports/kept.csv"), Path("pass1.csv")));
    command_.WriteCsvFile();
    EXPECT_TRUE(QFileInfo(Path("pass1.csv")).isSymLink());
    EXPECT_EQ(Bytes(Path("reports/kept.csv")), Bytes(Path("pass1.csv")));
    EXPECT_FALSE(Bytes(Path("reports/kept.csv")).isEmpty());
    EXPECT_TRUE(messages_.Shown.empty());

    { QFile(Path("pass1.tlm")).open(QIODevice::WriteOnly); }
    ASSERT_TRUE(QFile::setPermissions(Path("pass1.tlm"), QFile::ReadOwner));
    command_.WriteTlmFile();
    EXPECT_EQ(view_.Status, Path("pass1.tlm") + QStringLiteral(": the file is read-only"));
    EXPECT_TRUE(Bytes(Path("pass1.tlm")).isEmpty());
    EXPECT_EQ(messages_.Shown.size(), 1u);
}

TEST_F(ExportCommandTest, AMissingFolderIsNamed) {
    session_.SetCurrentInputFile(Path("gone/pass1.kss"));
    session_.Table().Append();
    command_.WriteTlmFile();
    EXPECT_EQ(view_.Status, Path("gone/pass1.tlm") + QStringLiteral(": No such file or directory"));
}

}  // namespace
}  // namespace orvanta::app
