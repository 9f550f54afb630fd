// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <map>
#include <sstream>
#include <thread>

#include "BeaconBuilder.h"
#include "HttpTestServer.h"
#include "KissWriter.h"
#include "LoopbackServer.h"
#include "SubmitFixtures.h"
#include "TestBytes.h"
#include "Version.h"
#include "cli/DecodeCommand.h"
#include "cli/submit/FrameSubmitter.h"
#include "cli/submit/SpoolFile.h"
#include "formats/HexText.h"
#include "model/Error.h"
#include "model/FileError.h"
#include "model/UtcTime.h"
#include "net/CurlLibrary.h"
#include "net/FormEncoding.h"
#include "net/SidsReport.h"
#include "net/SubmitSpool.h"

namespace orvanta {
namespace {

using namespace std::chrono_literals;
using test::HttpTestServer;
using tools::BeaconBuilder;
namespace KissWriter = tools::KissWriter;

// Covers submitting beacons to a frame database, from the text of one request up to whole runs of
// orvanta-decode --submit. SidsReport turns a station, frame bytes, a reception time in
// milliseconds and a version into form fields, which FormEncoding joins into a request body.
// FrameSubmitter posts each body through a given function and records the outcome in a
// SubmitSpool; SpoolFile keeps that spool on disk as a heading plus an appended journal of
// changes, allows one writing run at a time, and rewrites the file whole once the journal outgrows
// it. SubmitCommandTest runs the command against local servers with temporary folders.
TEST(FormEncodingTest, EveryByteThatIsNotPlainIsEscaped) {
    // Letters, digits and * - . _ pass as they are, a space becomes +, and every other byte, ~ and
    // bytes above 0x7F included, becomes % and two upper-case hex digits, one escape per byte.
    const struct {
        const char* text;
        const char* encoded;
    } cases[] = {
        {"AZaz09*-._", "AZaz09*-._"},
        {"a b", "a+b"},
        {"2023-04-20T14:13:20.123Z", "2023-04-20T14%3A13%3A20.123Z"},
        {"&=+%/?#~", "%26%3D%2B%25%2F%3F%23%7E"},
        {"\t\r\n", "%09%0D%0A"},
        {"\xc3\xa9\xff", "%C3%A9%FF"},
        {"", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FormEncoding::EncodeText(c.text), c.encoded) << c.text;
    }
    // Names are escaped like values; pairs are joined with &, and an empty value still keeps its
    // =.
    const FormEncoding::Field fields[] = {{"a", "1"}, {"b c", "x&y"}, {"e", ""}};
    EXPECT_EQ(FormEncoding::Encode(fields), "a=1&b+c=x%26y&e=");
    // No fields give an empty body, with no lone separator.
    EXPECT_EQ(FormEncoding::Encode({}), "");
}

TEST(HexTextTest, UpperCaseDigitsPerByte) {
    const std::uint8_t bytes[] = {0x00, 0x0f, 0xa0, 0xff, 0x5c};
    // Each byte gives exactly two digits, so 0x00 becomes 00 and 0x0f becomes 0F.
    EXPECT_EQ(HexText::UpperText(bytes), "000FA0FF5C");
    EXPECT_EQ(HexText::UpperText({}), "");
    // Bytes reads the text back to the same bytes.
    EXPECT_EQ(HexText::Bytes(HexText::UpperText(bytes)),
              std::vector<std::uint8_t>(std::begin(bytes), std::end(bytes)));
}

TEST(SidsReportTest, FieldsInTheDatabasesFormat) {
    const std::uint8_t frame[] = {0x84, 0x8a, 0x0f};
    // 1682000000123 ms becomes an ISO time ending in .123 and Z, the frame is written as
    // upper-case hex, a longitude of -12.5 becomes 12.5W, and the version is passed through.
    const auto fields = SidsReport::Fields(test::kSubmittingStation, frame, 1682000000123, "2.1.0");
    const std::vector<FormEncoding::Field> expected = {
        {"noradID", "43880"},  {"source", "DL1ABC-7"}, {"timestamp", "2023-04-20T14:13:20.123Z"},
        {"frame", "848A0F"},   {"locator", "longLat"}, {"longitude", "12.5W"},
        {"latitude", "41.8N"}, {"version", "2.1.0"},
    };
    // Compared as a vector, so the order of the fields is fixed as well.
    EXPECT_EQ(fields, expected);
    // Body is the form encoding of the same fields; only the colons of the time need escaping.
    EXPECT_EQ(SidsReport::Body(test::kSubmittingStation, frame, 1682000000123, "2.1.0"),
              "noradID=43880&source=DL1ABC-7&timestamp=2023-04-20T14%3A13%3A20.123Z&frame=848A0F"
              "&locator=longLat&longitude=12.5W&latitude=41.8N&version=2.1.0");
}

TEST(SubmitSpoolTest, TextKeepsSentAndQueuedFrames) {
    const std::uint8_t a[] = {1, 2, 3}, b[] = {1, 2, 4};
    // A key depends on both the frame bytes and the time: one differing byte, or one millisecond
    // more, gives another key.
    const std::string keyA = SubmitSpool::KeyOf(a, 1000), keyB = SubmitSpool::KeyOf(b, 1000);
    EXPECT_NE(keyA, keyB);
    EXPECT_NE(keyA, SubmitSpool::KeyOf(a, 1001));
    // 1000 ms is one second after the epoch, so the key begins with that time and a slash.
    EXPECT_EQ(keyA.rfind("1970-01-01T00:00:01.000Z/", 0), 0u) << keyA;

    SubmitSpool spool;
    spool.Queue({"http://db/x", keyA, "frame=010203"});
    spool.Queue({"http://db/x", keyA, "frame=010203"});  // once however often it fails
    // The same key for another address is a separate entry.
    spool.Queue({"http://other/", keyA, "frame=010203"});
    // Marking sent a key never queued records it as sent and queues nothing, so two entries wait.
    spool.MarkSent("http://db/x", keyB, 1682000000123);
    ASSERT_EQ(spool.Queued().size(), 2u);

    // Parse with time 0 reads back exactly what Text wrote.
    const SubmitSpool read = SubmitSpool::Parse(spool.Text(), 0);
    EXPECT_EQ(read.Text(), spool.Text());
    EXPECT_TRUE(read.WasSent("http://db/x", keyB));
    EXPECT_FALSE(read.WasSent("http://other/", keyB));
    EXPECT_TRUE(read.IsWaiting("http://db/x", keyA));
    // The journal holds the changes made since it was last taken; put after the heading, it reads
    // back to the same spool.
    const std::string journal = std::string(SubmitSpool::Heading) + "\n" + spool.TakeJournal();
    EXPECT_EQ(SubmitSpool::Parse(journal, 0).Text(), spool.Text());

    spool.MarkSent("http://db/x", keyA, 1682000000124);  // accepted: no longer waiting
    EXPECT_FALSE(spool.IsWaiting("http://db/x", keyA));
    // Only the address it was accepted on stops waiting.
    EXPECT_TRUE(spool.IsWaiting("http://other/", keyA));
    // Drop removes a waiting entry without marking it sent.
    spool.Drop("http://other/", keyA);
    EXPECT_TRUE(spool.Queued().empty());
}

// The journal's lines read in order, from the heading on, and the spool
// they give: the sent frames with when they were accepted, and what waits.
TEST(SubmitSpoolTest, TheJournalReadInOrderGivesTheSpool) {
    const std::string v2 = "orvanta submit spool 2\n";
    // Each case pairs a journal with what Text gives after the heading. A sent line ends the
    // queued entry for the same address and key, a dropped line ends it without sending, queuing
    // again after a drop puts the entry last, a later acceptance replaces the earlier time, a
    // version 2 line without its end is left out, and a first-version sent line gets the time
    // Parse is given.
    const struct {
        const char* name;
        std::string text;
        const char* spool;  // its Text() after the heading
    } cases[] = {
        {"a change per line",
         v2 + "queued\ta\tk1\tb1\nqueued\ta\tk2\tb2\nsent\ta\tk1\t2023-04-20T14:13:20.123Z\n"
              "dropped\ta\tk2\n",
         "sent\ta\tk1\t2023-04-20T14:13:20.123Z\n"},
        {"queued again after it was dropped",
         v2 + "queued\ta\tk\tb\ndropped\ta\tk\nqueued\tb\tk\tc\nqueued\ta\tk\td\n",
         "queued\tb\tk\tc\nqueued\ta\tk\td\n"},
        {"a dropped frame that was not waiting", v2 + "dropped\ta\tk\n", ""},
        {"accepted again: the later time",
         v2 + "sent\ta\tk\t1970-01-01T00:00:01.000Z\nsent\ta\tk\t1970-01-01T00:00:02.000Z\n",
         "sent\ta\tk\t1970-01-01T00:00:02.000Z\n"},
        {"a line a crash cut short is left out",
         v2 + "sent\ta\tk\t1970-01-01T00:00:01.000Z\nqueued\ta\tk2\tnoradID=1&fra",
         "sent\ta\tk\t1970-01-01T00:00:01.000Z\n"},
        {"a first version's spool: accepted when read",
         "orvanta submit spool 1\nsent\ta\tk\nqueued\ta\tk2\tb\n",
         "sent\ta\tk\t1970-01-01T00:00:05.000Z\nqueued\ta\tk2\tb\n"},
        {"a first version's spool without its last line end",
         "orvanta submit spool 1\nqueued\ta\tk2\tb", "queued\ta\tk2\tb\n"},
    };
    for (const auto& c : cases) {
        // 5000 ms is the acceptance time given to first-version sent lines, which carry none: five
        // seconds after the epoch in that case.
        SubmitSpool spool = SubmitSpool::Parse(c.text, 5000);
        EXPECT_EQ(spool.Text(), v2 + c.spool) << c.name;
        // Reading leaves nothing to journal; only later changes are appended.
        EXPECT_EQ(spool.TakeJournal(), "") << c.name;
    }
}

TEST(SubmitSpoolTest, AnythingElseIsNamedByItsLine) {
    // Each reason names the first line that cannot be read: a wrong heading or an unknown version,
    // too few or too many fields, an empty address, an empty line, a time that is not one, or a
    // word other than sent, queued and dropped.
    const struct {
        const char* text;
        const char* reason;
    } cases[] = {
        {"", "it is empty"},
        {"something else\n", "line 1 is not \"orvanta submit spool 2\""},
        {"orvanta submit spool 3\n", "line 1 is not \"orvanta submit spool 2\""},
        {"orvanta submit spool 1\nsent\ta\n", "line 2 is not a sent, queued or dropped frame"},
        {"orvanta submit spool 1\nsent\ta\tk\nqueued\ta\tk\n",
         "line 3 is not a sent, queued or dropped frame"},
        {"orvanta submit spool 1\nsent\t\tk\n", "line 2 is not a sent, queued or dropped frame"},
        {"orvanta submit spool 1\n\n", "line 2 is not a sent, queued or dropped frame"},
        {"orvanta submit spool 2\nsent\ta\tk\tyesterday\n",
         "line 2 is not a sent, queued or dropped frame"},
        {"orvanta submit spool 2\ndropped\ta\tk\tb\n",
         "line 2 is not a sent, queued or dropped frame"},
        {"orvanta submit spool 2\nforgotten\ta\tk\n",
         "line 2 is not a sent, queued or dropped frame"},
    };
    for (const auto& c : cases) {
        try {
            SubmitSpool::Parse(c.text, 0);
            // Reached only if Parse accepted the text, which fails the case.
            ADD_FAILURE() << c.text;
        } catch (const Error& e) {
            EXPECT_EQ(e.Reason(), c.reason) << c.text;
        }
    }
    // A first-version file whose last line lacks its end is still read whole.
    EXPECT_NO_THROW(SubmitSpool::Parse("orvanta submit spool 1\nsent\ta\tk", 0));
}

// The submitter's rules with a stand-in database and clock: what waits goes
// first, a failure backs off, and the spool is on the disk before the next
// request, so a crash neither loses nor repeats a frame.
TEST(FrameSubmitterTest, QueueFirstBackOffAndSavedBeforeTheNextRequest) {
    test::TempDir dir;
    // false opens the spool for writing; true, as in the lock test, only reads.
    cli::SpoolFile spool(dir.Path(), false);
    // One answer per post, in order: a 503 first, then acceptances; at() fails the test if more
    // posts come.
    std::vector<int> answers = {503, 201, 201, 201};
    std::vector<std::string> bodies;
    // The submitter's clock, moved only by the test, so the back-off ends exactly when the test
    // says.
    auto now = std::chrono::steady_clock::time_point{};
    std::ostringstream err;
    // Every post first reads the spool file and compares it with the spool in memory, so each
    // outcome must be saved before the next request goes out.
    const auto post = [&](const std::string&, const std::string& body) {
        // Whatever came back before is already saved.
        const SubmitSpool onDisk =
            SubmitSpool::Parse(test::TempDir::Read(dir / cli::SpoolFile::FileName), 0);
        EXPECT_EQ(onDisk.Text(), spool.Spool().Text());
        bodies.push_back(body);
        HttpResult result;
        result.status = answers.at(bodies.size() - 1);
        // Any status but 201 comes with an error text, which the submitter reports, as the HTTP
        // 503 message checked below shows.
        if (result.status != 201) {
            result.error = "http://db/: HTTP " + std::to_string(result.status);
        }
        return result;
    };
    // Address, station and version; the last argument hands the submitter the test's clock.
    cli::FrameSubmitter submitter({"http://db/", test::kSubmittingStation, "9"}, spool, post,
                                  nullptr, err, [&now] { return now; });
    // Writes the spool as it stands, so the first post finds a file to compare.
    std::ofstream(dir / cli::SpoolFile::FileName) << spool.Spool().Text();

    submitter.Submit(test::SubmittedBeacon(1), 1000);  // 503: queued, back-off starts
    submitter.Submit(test::SubmittedBeacon(2), 2000);  // within the back-off: queued untried
    EXPECT_EQ(bodies.size(), 1u);
    EXPECT_EQ(spool.Spool().Queued().size(), 2u);
    // The 503 is reported with the note that frames are queued.
    EXPECT_NE(err.str().find("HTTP 503; frames are queued"), std::string::npos) << err.str();

    // Ten seconds is past the back-off, so the next submission tries again.
    now += 10s;
    submitter.Submit(test::SubmittedBeacon(3),
                     3000);  // the queue first, in order, then the new one
    // One failed post and three new ones: the two queued frames, then the new one.
    ASSERT_EQ(bodies.size(), 4u);
    for (int i = 1; i <= 3; ++i) {
        // Beacon i was received at i × 1000 ms, so body i must carry i seconds; this proves the
        // queue goes out oldest first.
        EXPECT_NE(bodies[static_cast<std::size_t>(i)].find("timestamp=1970-01-01T00%3A00%3A0" +
                                                           std::to_string(i) + ".000Z"),
                  std::string::npos)
            << bodies[static_cast<std::size_t>(i)];
    }
    submitter.Submit(test::SubmittedBeacon(3), 3000);  // sent before
    // A frame without a reception time is counted and never posted.
    submitter.Submit(test::SubmittedBeacon(4), std::nullopt);
    const auto counts = submitter.Finish();
    // Frames 1 to 3 are sent and nothing waits; the repeat of frame 3 counts as sent before, and
    // frame 4 as without time.
    EXPECT_EQ(counts.Sent, 3u);
    EXPECT_EQ(counts.Queued, 0u);
    EXPECT_EQ(counts.SentBefore, 1u);
    EXPECT_EQ(counts.WithoutTime, 1u);
    EXPECT_EQ(cli::FrameSubmitter::Summary(counts, false),
              "submitted: 3 sent, 0 queued, 1 skipped without reception time, 1 sent before");
}

// A frame the database refuses and then, sent again in the same run,
// accepts counts once, as sent; one refused twice counts once, as refused.
TEST(FrameSubmitterTest, AFrameRefusedThenAcceptedInTheRunCountsOnceAsSent) {
    test::TempDir dir;
    cli::SpoolFile spool(dir.Path(), false);
    // Frame 1 meets 400 then 201, frame 2 meets 422 then 400, and frame 3 meets 404 then 503.
    const std::vector<int> answers = {400, 201, 422, 400, 404, 503};
    std::size_t posts = 0;
    std::ostringstream err;
    const auto post = [&](const std::string&, const std::string&) {
        HttpResult result;
        result.status = answers.at(posts++);
        if (result.status != 201) {
            result.error = "http://db/: HTTP " + std::to_string(result.status);
        }
        return result;
    };
    // No clock is passed here; none is needed, since the 503 is the last answer.
    cli::FrameSubmitter submitter({"http://db/", test::kSubmittingStation, "9"}, spool, post,
                                  nullptr, err);
    submitter.Submit(test::SubmittedBeacon(1), 1000);  // refused
    submitter.Submit(test::SubmittedBeacon(1), 1000);  // the same frame again: accepted
    submitter.Submit(test::SubmittedBeacon(2), 2000);  // refused twice
    submitter.Submit(test::SubmittedBeacon(2), 2000);
    submitter.Submit(test::SubmittedBeacon(3), 3000);  // refused, then a 503: it waits
    submitter.Submit(test::SubmittedBeacon(3), 3000);
    const auto counts = submitter.Finish();
    // Every answer was used: a refused frame is posted again when it comes again, not remembered
    // as refused.
    EXPECT_EQ(posts, answers.size());
    // Frame 1 counts only as sent, frame 2 once as refused, and frame 3 as queued, since its last
    // answer was a 503.
    EXPECT_EQ(counts.Sent, 1u);
    EXPECT_EQ(counts.Rejected, 1u);
    EXPECT_EQ(counts.Queued, 1u);
    EXPECT_EQ(cli::FrameSubmitter::Summary(counts, false),
              "submitted: 1 sent, 1 queued, 0 skipped without reception time, 0 sent before, "
              "1 refused");
}

TEST(SpoolFileTest, OneRunAtATimeAndAForeignFileIsNotTouched) {
    test::TempDir dir;
    // A folder that does not exist yet; the spool file is made inside it.
    const auto folder = dir / "data" / "orvanta";
    {
        cli::SpoolFile first(folder, false);
        // A second writer on the same folder is refused while the first is open.
        EXPECT_THROW(cli::SpoolFile(folder, false), FileError);
        // A dry run only reads, so it may open the folder beside a writer.
        EXPECT_NO_THROW(cli::SpoolFile(folder, true));  // a dry run only reads
        first.Spool().MarkSent("http://db/", "k", cli::SpoolFile::SystemNowMs());
        // Save puts the acceptance on disk; once the scope ends the folder is free, so a new
        // writer can open it and sees the frame.
        first.Save();
    }
    EXPECT_TRUE(cli::SpoolFile(folder, false).Spool().WasSent("http://db/", "k"));

    // Replaces the spool with text that is not a spool.
    std::ofstream(folder / cli::SpoolFile::FileName) << "my notes\n";
    try {
        cli::SpoolFile spool(folder, false);
        ADD_FAILURE() << "a file that is not a spool is not taken for an empty one";
    } catch (const FileError& e) {
        EXPECT_EQ(e.Path(), (folder / cli::SpoolFile::FileName).string());
        EXPECT_NE(e.Reason().find("line 1"), std::string::npos) << e.Reason();
    }
    // The refused file is left exactly as it was.
    EXPECT_EQ(test::TempDir::Read(folder / cli::SpoolFile::FileName), "my notes\n");
}

// A spool of many remembered frames, as a run leaves it.
std::filesystem::path SpoolOf(const test::TempDir& dir, int frames, std::int64_t acceptedMs) {
    SubmitSpool spool;
    for (int i = 0; i < frames; ++i) {
        spool.MarkSent("http://db/", "k" + std::to_string(i), acceptedMs);
    }
    // Written with Text, so the file is whole and compact, with no journal after it.
    const auto file = dir / cli::SpoolFile::FileName;
    std::ofstream(file) << spool.Text();
    return file;
}

// The inode tells an append, which keeps the same file, from a rewrite, which replaces it.
ino_t InodeOf(const std::filesystem::path& file) {
    struct stat s {};
    // A failed stat fails the check and yields the zeroed inode.
    EXPECT_EQ(::stat(file.c_str(), &s), 0) << file;
    return s.st_ino;
}

// Each answer appends its line and syncs, whatever the spool holds: the
// file grows by the changes alone, never written whole for one answer.
TEST(SpoolFileTest, EachAnswerAppendsItsLine) {
    test::TempDir dir;
    constexpr std::int64_t now = 1'700'000'000'000;
    // Twenty thousand accepted frames make the spool far longer than any journal the loop below
    // can write, so no save here may rewrite it.
    const auto file = SpoolOf(dir, 20000, now);
    const std::string before = test::TempDir::Read(file);
    const ino_t inode = InodeOf(file);
    std::string lines;
    {
        cli::SpoolFile spool(dir.Path(), false, [] { return now; });
        // i % 3 picks the change: 0 queues and sends, 1 only queues, 2 only sends, so every kind
        // of journal line is covered.
        for (int i = 0; i < 120; ++i) {
            const std::string key = "new" + std::to_string(i);
            SubmitSpool& s = spool.Spool();
            if (i % 3 != 2) {
                s.Queue({"http://db/", key, "frame=" + std::to_string(i)});
                // The expected line for each change, with the acceptance time written as ISO text
                // from now.
                lines += "queued\thttp://db/\t" + key + "\tframe=" + std::to_string(i) + "\n";
            }
            if (i % 3 != 1) {
                s.MarkSent("http://db/", key, now);
                lines += "sent\thttp://db/\t" + key + "\t2023-11-14T22:13:20.000Z\n";
            }
            spool.Save();
            // After each save the file is the old text plus exactly the lines for the changes so
            // far.
            ASSERT_EQ(test::TempDir::Read(file), before + lines) << "answer " << i + 1;
        }
        spool.Save();  // nothing changed: nothing written
    }
    // The same inode: the file was only ever appended to.
    EXPECT_EQ(InodeOf(file), inode);
    const cli::SpoolFile read(dir.Path(), true, [] { return now; });
    // A read-only spool file still reports the clock it was given.
    EXPECT_EQ(read.NowMs(), now);
}

// Once the journal has grown past the spool, the spool is written anew,
// whole and compact; between, it reads back the same.
TEST(SpoolFileTest, AJournalLongerThanTheSpoolIsWrittenAnew) {
    test::TempDir dir;
    constexpr std::int64_t now = 1'700'000'000'000;
    // Ten entries keep the spool short, so the two journal lines of each save soon outgrow it.
    const auto file = SpoolOf(dir, 10, now);
    const std::uint64_t spoolBytes = test::TempDir::Read(file).size();
    cli::SpoolFile spool(dir.Path(), false, [] { return now; });
    int rewrites = 0;
    for (int i = 0; i < 200; ++i) {
        // Taken before the save, to spot a rewrite.
        const ino_t inode = InodeOf(file);
        spool.Spool().Queue({"http://db/", "q" + std::to_string(i), "frame=00"});
        // Queuing then dropping leaves the spool as it was but adds two journal lines.
        spool.Spool().Drop("http://db/", "q" + std::to_string(i));
        spool.Save();
        const std::string text = test::TempDir::Read(file);
        // Whether appended to or rewritten, the file reads back to the spool in memory.
        EXPECT_EQ(SubmitSpool::Parse(text, 0).Text(), spool.Spool().Text()) << i;
        if (InodeOf(file) != inode) {
            ++rewrites;
            // A rewrite holds only the compact spool, with no journal after it.
            EXPECT_EQ(text, spool.Spool().Text()) << i;
        }
        // The file stays within about twice the compact spool, however many saves are made.
        EXPECT_LE(text.size(), 2 * spoolBytes + 100) << i;
    }
    // Of 200 saves, more than 10 and fewer than 100 rewrite: rewrites happen, but not on every
    // save.
    EXPECT_GT(rewrites, 10);
    EXPECT_LT(rewrites, 100);
}

// A frame accepted more than 30 days ago is forgotten, when the spool is
// read and when it is next written whole; a first version's spool is read,
// its frames kept as if accepted then, and written anew in this version.
TEST(SpoolFileTest, FramesAcceptedAMonthAgoAreForgotten) {
    test::TempDir dir;
    // One day in milliseconds, 86,400,000.
    constexpr std::int64_t day = 24 * 60 * 60 * 1000;
    std::int64_t now = 1'700'000'000'000;
    const auto file = dir / cli::SpoolFile::FileName;
    // old was accepted 31 days ago and new 29 days ago; old also waits in the queue.
    std::ofstream(file) << "orvanta submit spool 2\n"
                        << "sent\thttp://db/\told\t" << UtcTime::IsoMsText(now - 31 * day) << "\n"
                        << "sent\thttp://db/\tnew\t" << UtcTime::IsoMsText(now - 29 * day) << "\n"
                        << "queued\thttp://db/\told\tframe=00\n";
    {
        cli::SpoolFile spool(dir.Path(), false, [&now] { return now; });
        // 31 days is past the 30-day limit, so reading forgets that old was accepted.
        EXPECT_FALSE(spool.Spool().WasSent("http://db/", "old"));
        EXPECT_TRUE(spool.Spool().WasSent("http://db/", "new"));
        EXPECT_TRUE(spool.Spool().IsWaiting("http://db/", "old"));  // waiting is never forgotten
        // Two days on, new is 31 days old.
        now += 2 * day;
        // Dropping old leaves nothing waiting.
        spool.Spool().Drop("http://db/", "old");
        spool.Save();
        // Written anew once the journal outgrows the spool: without "new" now.
        for (int i = 0; i < 100 && test::TempDir::Read(file).find("new") != std::string::npos;
             ++i) {
            // Each queue and drop grows the journal until the spool is written whole, which leaves
            // new out.
            spool.Spool().Queue({"http://db/", "q", "frame=00"});
            spool.Spool().Drop("http://db/", "q");
            spool.Save();
        }
        // Only the heading remains: nothing waits, and nothing was accepted recently.
        EXPECT_EQ(test::TempDir::Read(file), "orvanta submit spool 2\n");
    }

    // A first-version sent line has no time, so it is read as accepted now.
    std::ofstream(file) << "orvanta submit spool 1\nsent\thttp://db/\tk\n";
    cli::SpoolFile spool(dir.Path(), false, [&now] { return now; });
    EXPECT_TRUE(spool.Spool().WasSent("http://db/", "k"));
    spool.Spool().MarkSent("http://db/", "k2", now);
    spool.Save();
    // The save writes the file whole in version 2, with k given the time it was read at and k2 its
    // own, both now.
    EXPECT_EQ(test::TempDir::Read(file),
              "orvanta submit spool 2\nsent\thttp://db/\tk\t2023-11-16T22:13:20.000Z\n"
              "sent\thttp://db/\tk2\t2023-11-16T22:13:20.000Z\n");
}

// A crash while a line was appended leaves it cut short: it is left out,
// and the next save writes the spool whole rather than after it.
TEST(SpoolFileTest, ALineCutShortIsLeftOutAndNotWrittenAfter) {
    test::TempDir dir;
    // 100 acceptances at 1000 ms, then a queued line without its end, as a crash in mid-append
    // leaves it.
    const auto file = SpoolOf(dir, 100, 1000);
    std::ofstream(file, std::ios::app) << "queued\thttp://db/\tcut\tnoradID=1&fr";
    cli::SpoolFile spool(dir.Path(), false, [] { return 2000; });
    // The cut line is left out, and the whole lines before it are kept.
    EXPECT_FALSE(spool.Spool().IsWaiting("http://db/", "cut"));
    EXPECT_TRUE(spool.Spool().WasSent("http://db/", "k99"));
    spool.Spool().MarkSent("http://db/", "more", 2000);
    // Appending here would join the new line onto the cut one, so the save writes the file whole.
    spool.Save();
    const std::string text = test::TempDir::Read(file);
    EXPECT_EQ(text, spool.Spool().Text());
    // The cut text is gone from the file.
    EXPECT_EQ(text.find("cut"), std::string::npos);
}

// orvanta-decode --submit against the tests' HTTP server, with its own
// folders: nothing reaches the user's data folder.
class SubmitCommandTest : public ::testing::Test {
  protected:
    // Builds a KISS log of three beacons around two time stamp frames, and a conf.ini whose
    // station section holds all four settings a submission needs.
    void SetUp() override {
        test::Bytes log;
        KissWriter::AppendFrame(log, test::SubmittedBeacon(7));  // before any time stamp
        KissWriter::AppendFrame(log, KissWriter::TimeStampFrame("2023-04-20 14:13:20"));
        // Beacon 8 takes the first stamp, and beacon 9 the second with its .250 s.
        KissWriter::AppendFrame(log, test::SubmittedBeacon(8));
        KissWriter::AppendFrame(log, KissWriter::TimeStampFrame("2023-04-20 14:13:31.250"));
        KissWriter::AppendFrame(log, test::SubmittedBeacon(9));
        log_ = dir_.Write("pass.kss", log);
        std::filesystem::create_directories(dir_ / "config");
        std::ofstream(dir_ / "config" / "conf.ini")
            << "[station]\nCALLSIGN = DL1ABC-7\nNORAD_ID = 43880\nLATITUDE = 41.8\n"
               "LONGITUDE = 12.5W\n";
    }

    struct Result {
        int status;
        std::string out, err;
    };
    // Runs the command as if from a shell, with the fixture's config and data folders in place of
    // the user's.
    Result Run(std::vector<std::string> args) {
        args.insert(args.begin(), "orvanta-decode");
        std::vector<const char*> argv;
        for (const auto& a : args) {
            // The pointers refer into args, which lives until Run returns, as long as the call
            // needs them.
            argv.push_back(a.c_str());
        }
        std::ostringstream out, err;
        cli::DecodeCommand command(out, err);
        UserFolders folders;
        folders.Config = dir_ / "config";
        folders.Data = dir_ / "data";
        // Points config and data at the temporary folder, so the spool lands in dir_/data.
        command.SetFolders(folders);
        const int status = command.Run(static_cast<int>(argv.size()), argv.data());
        return {status, out.str(), err.str()};
    }
    // The log always comes last, after the address and any further options.
    Result Submit(const std::string& url, std::vector<std::string> more = {}) {
        std::vector<std::string> args = {"--submit", url};
        args.insert(args.end(), more.begin(), more.end());
        args.push_back(log_);
        return Run(args);
    }
    std::filesystem::path SpoolPath() const { return dir_ / "data" / cli::SpoolFile::FileName; }

    // Splits a body at each & and at the first = of each pair and decodes the value, so bodies
    // compare as maps whatever the field order.
    static std::map<std::string, std::string> FormFields(const std::string& body) {
        std::map<std::string, std::string> fields;
        std::istringstream in(body);
        for (std::string pair; std::getline(in, pair, '&');) {
            const auto equals = pair.find('=');
            fields[pair.substr(0, equals)] = Decoded(pair.substr(equals + 1));
        }
        return fields;
    }
    // Undoes the form encoding: %XX is read as two hex digits and + as a space.
    static std::string Decoded(const std::string& text) {
        std::string plain;
        for (std::size_t i = 0; i < text.size(); ++i) {
            if (text[i] == '%') {
                plain += static_cast<char>(std::stoi(text.substr(i + 1, 2), nullptr, 16));
                i += 2;
            } else {
                plain += text[i] == '+' ? ' ' : text[i];
            }
        }
        return plain;
    }

    // Held for the fixture's whole life, around every run.
    CurlLibrary curl_;
    test::TempDir dir_;
    std::string log_;
};

TEST_F(SubmitCommandTest, EachBeaconWithATimeIsPostedOnce) {
    // The server gives one 201 per request in order, two in all.
    HttpTestServer server({201, 201});
    const Result first = Submit(server.Url("/api/telemetry/"));
    EXPECT_EQ(first.status, 0) << first.err;
    EXPECT_EQ(first.out, "");  // no beacons printed unless a format or output is asked for
    // Beacon 7 has no time before it, so only 8 and 9 are posted.
    EXPECT_NE(first.err.find("submitted: 2 sent, 0 queued, 1 skipped without reception time, "
                             "0 sent before"),
              std::string::npos)
        << first.err;

    // The spool in the data folder remembers both, so a second run posts nothing.
    const Result again = Submit(server.Url("/api/telemetry/"));
    EXPECT_EQ(again.status, 0) << again.err;
    EXPECT_NE(again.err.find("submitted: 0 sent, 0 queued, 1 skipped without reception time, "
                             "2 sent before"),
              std::string::npos)
        << again.err;

    const auto requests = server.Requests();
    // Only the first run's two requests reached the server.
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].Target(), "POST /api/telemetry/ HTTP/1.1");
    EXPECT_NE(requests[0].head.find("Content-Type: application/x-www-form-urlencoded"),
              std::string::npos);
    // The frame field holds all of the beacon but its first byte, as upper-case hex.
    const auto beacon = test::SubmittedBeacon(8);
    const std::map<std::string, std::string> expected = {
        {"noradID", "43880"},
        {"source", "DL1ABC-7"},
        {"timestamp", "2023-04-20T14:13:20.000Z"},
        {"frame", HexText::UpperText(std::span(beacon).subspan(1))},
        {"locator", "longLat"},
        {"longitude", "12.5W"},
        {"latitude", "41.8N"},
        {"version", kVersion},
    };
    EXPECT_EQ(FormFields(requests[0].body), expected);
    // 372 hex digits at two per byte make 186 bytes.
    EXPECT_EQ(FormFields(requests[0].body).at("frame").size(), 372u);
    // Beacon 9 keeps the milliseconds of its own stamp.
    EXPECT_EQ(FormFields(requests[1].body).at("timestamp"), "2023-04-20T14:13:31.250Z");
}

// The server fails (500, then a connection lost before any answer); what
// could not be delivered is sent on the next run, and only that.
TEST_F(SubmitCommandTest, FailedFramesAreSentOnTheNextRun) {
    for (const int failure : {500, 0}) {
        // A fresh spool for each failure, so the two passes share nothing that was sent.
        std::filesystem::remove(SpoolPath());
        // Beacon 8 is accepted, beacon 9 meets the failure, and the third answer is for the next
        // run.
        HttpTestServer server({201, failure, 201});
        const std::string url = server.Url("/t");
        const Result first = Submit(url);
        // 1 is the status of a run that leaves frames waiting.
        EXPECT_EQ(first.status, 1) << failure;
        EXPECT_NE(first.err.find("submitted: 1 sent, 1 queued"), std::string::npos) << first.err;
        EXPECT_NE(first.err.find("frames are queued and sent again later"), std::string::npos);

        // The second run sends only the waiting beacon 9 and counts 8 as sent before.
        const Result second = Submit(url);
        EXPECT_EQ(second.status, 0) << second.err;
        EXPECT_NE(second.err.find("submitted: 1 sent, 0 queued, 1 skipped without reception "
                                  "time, 1 sent before"),
                  std::string::npos)
            << second.err;
        const auto requests = server.Requests();
        ASSERT_EQ(requests.size(), 3u);
        // The resent body is byte for byte the failed attempt's, reception time included.
        EXPECT_EQ(requests[2].body, requests[1].body);
    }
}

// A refused frame would be refused again: it is counted, not queued, and a
// later run sends it.
TEST_F(SubmitCommandTest, ARefusedFrameIsNeitherQueuedNorRemembered) {
    // The first request is refused with 400 and the given text; the other two are accepted.
    HttpTestServer server({400, 201, 201}, "unknown satellite");
    const Result first = Submit(server.Url("/t"));
    // A refusal also ends the run with status 1.
    EXPECT_EQ(first.status, 1);
    EXPECT_NE(first.err.find("HTTP 400"), std::string::npos) << first.err;
    EXPECT_NE(first.err.find("submitted: 1 sent, 0 queued, 1 skipped without reception time, "
                             "0 sent before, 1 refused"),
              std::string::npos)
        << first.err;
    // Nothing remembers the refusal, so beacon 8 is posted again and accepted, while 9 counts as
    // sent before.
    const Result second = Submit(server.Url("/t"));
    EXPECT_EQ(second.status, 0) << second.err;
    // Three requests in all: two in the first run, one in the second.
    EXPECT_EQ(server.Requests().size(), 3u);
}

TEST_F(SubmitCommandTest, DryRunPrintsTheRequestsAndKeepsTheSpool) {
    // Nobody listens there: a request would fail and be queued.
    const std::string url = "http://127.0.0.1:1/t";
    // A dry run posts nothing, so even an address where no server listens gives status 0.
    const Result dry = Submit(url, {"--dry-run"});
    EXPECT_EQ(dry.status, 0) << dry.err;
    std::istringstream lines(dry.out);
    std::string line;
    int requests = 0;
    while (std::getline(lines, line)) {
        ++requests;
        // Each line is POST, the address and the request body.
        EXPECT_EQ(line.rfind("POST http://127.0.0.1:1/t noradID=43880&source=DL1ABC-7&", 0), 0u)
            << line;
    }
    // Beacons 8 and 9; beacon 7 has no time.
    EXPECT_EQ(requests, 2);
    EXPECT_NE(dry.err.find("dry run: 2 requests printed, not sent"), std::string::npos) << dry.err;
    // A dry run creates no data folder, so no spool is written.
    EXPECT_FALSE(std::filesystem::exists(dir_ / "data"));

    // What waits from an earlier run is shown too, and still waits after.
    HttpTestServer server({503});
    // A 503 on the first request leaves both beacons waiting, and the run ends with 1.
    EXPECT_EQ(Submit(server.Url("/t")).status, 1);
    const std::string spool = test::TempDir::Read(SpoolPath());
    const Result waiting = Submit(server.Url("/t"), {"--dry-run"});
    // Two requests: the two waiting beacons also come again from the log, and each is printed
    // once.
    EXPECT_EQ(std::count(waiting.out.begin(), waiting.out.end(), '\n'), 2) << waiting.out;
    // The dry run leaves the spool file as it was.
    EXPECT_EQ(test::TempDir::Read(SpoolPath()), spool);
}

// Frames left unsent outrank what the check finds: exit 1, not 3, and both
// are told.
TEST_F(SubmitCommandTest, UnsentFramesAreNotHiddenByTheCheck) {
    const std::string limits = (dir_ / "limits.ini").string();
    // A red_high of -1 puts every beacon above the limit.
    std::ofstream(limits) << "[abs SD log block]\nred_high = -1\n";
    // No server listens at port 1, so both timed beacons stay queued.
    const Result r = Submit("http://127.0.0.1:1/t", {"--limits", limits, "--check"});
    // 1, for the queued frames, rather than 3 for the check.
    EXPECT_EQ(r.status, 1) << r.err;
    EXPECT_NE(r.err.find("above red_high -1"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find(" queued"), std::string::npos) << r.err;
}

// Milliseconds into the day of "…THH:MM:SS.mmmZ".
std::int64_t MsOfDay(const std::string& utc) {
    // Hours sit at t+1, minutes at t+4, seconds at t+7 and milliseconds at t+10; T14:13:20.123
    // gives ((14 × 60 + 13) × 60 + 20) × 1000 + 123 = 51,200,123.
    const std::size_t t = utc.find('T');
    return ((std::stoll(utc.substr(t + 1, 2)) * 60 + std::stoll(utc.substr(t + 4, 2))) * 60 +
            std::stoll(utc.substr(t + 7, 2))) *
               1000 +
           std::stoll(utc.substr(t + 10, 3));
}

// A frame database that keeps its answer for 4 s while a TNC sends two
// beacons 1.5 s apart: each is stamped when it arrives all the same, in the
// output and in the requests, which wait in the spool.
TEST_F(SubmitCommandTest, ASlowDatabaseDoesNotDelayLiveStamps) {
    test::LoopbackServer database;
    // Takes the connection and holds it 4 s without answering, then resets it.
    database.Run([](test::LoopbackServer& s) {
        const int fd = s.Accept();
        std::this_thread::sleep_for(4s);
        test::LoopbackServer::Reset(fd);
    });
    test::LoopbackServer tnc;
    // Sends beacons 1 and 2, 1.5 s apart, then closes the connection.
    tnc.Run([](test::LoopbackServer& s) {
        const int fd = s.Accept();
        for (int n = 1; n <= 2; ++n) {
            test::Bytes frame;
            KissWriter::AppendFrame(frame, test::SubmittedBeacon(n));
            test::LoopbackServer::Send(fd, frame);
            std::this_thread::sleep_for(1500ms);
        }
        ::close(fd);
    });
    // jsonl puts each beacon's reception time in the output, where it can be compared.
    const Result r = Run({"--submit", "http://" + database.Address() + "/t", "--format", "jsonl",
                          "--kiss-tcp", tnc.Address()});
    EXPECT_EQ(r.status, 1) << r.err;  // both wait in the spool
    std::istringstream lines(r.out);
    std::vector<std::string> stamps;
    for (std::string line; std::getline(lines, line);) {
        const std::size_t at = line.find("\"rx_time_utc\": \"");
        ASSERT_NE(at, std::string::npos) << line;
        // 16 is the length of the key with its colon, space and opening quote; 24 characters cover
        // an ISO time with milliseconds and Z.
        stamps.push_back(line.substr(at + 16, 24));
    }
    ASSERT_EQ(stamps.size(), 2u) << r.out;
    // Adding a day before taking the remainder keeps the gap right if the two stamps fall either
    // side of midnight.
    const std::int64_t apart = (MsOfDay(stamps[1]) - MsOfDay(stamps[0]) + 86400000) % 86400000;
    EXPECT_GE(apart, 1000) << stamps[0] << " " << stamps[1];
    // The gap must stay near the 1.5 s between the sends, well short of the 4 s the database holds
    // its answer.
    EXPECT_LT(apart, 2500) << stamps[0] << " " << stamps[1] << ": stamped late";
    const SubmitSpool spool = SubmitSpool::Parse(test::TempDir::Read(SpoolPath()), 0);
    ASSERT_EQ(spool.Queued().size(), 2u);
    for (std::size_t i = 0; i < 2; ++i) {
        // The queued requests carry the same stamps as the output, in the same order.
        EXPECT_EQ(FormFields(spool.Queued()[i].Body).at("timestamp"), stamps[i]);
    }
}

// A call sign with control bytes is quoted with them as \xHH.
TEST_F(SubmitCommandTest, AStationsControlBytesAreShownEscaped) {
    // Escape and bell bytes in the call sign make it invalid.
    const Result r = Submit("http://127.0.0.1:1/t", {"--station", "DL1\x1b]0;x\x07", "--dry-run"});
    // 2, the status of a usage error.
    EXPECT_EQ(r.status, 2) << r.err;
    EXPECT_NE(r.err.find("\"DL1\\x1b]0;x\\x07\""), std::string::npos) << r.err;
    // Only the escaped text is shown, never the raw escape byte.
    EXPECT_EQ(r.err.find('\x1b'), std::string::npos) << "a raw escape reached the terminal";
}

TEST_F(SubmitCommandTest, UsageErrorsSayWhatIsMissing) {
    // Overwrites the fixture's conf.ini with a call sign alone, so the other three settings are
    // absent.
    std::ofstream(dir_ / "config" / "conf.ini") << "CALLSIGN = DL1ABC\n";
    // Each case gives text its message must hold: absent settings, a bad NORAD id, --dry-run
    // without --submit, an address that is not http or https or holds a space, a --config file
    // that does not exist, and --dry-run with a format, since a dry run prints its requests on
    // standard output.
    const struct {
        std::vector<std::string> args;
        const char* message;
    } cases[] = {
        {{"--submit", "http://127.0.0.1:1/t"},
         "--submit needs the satellite's NORAD id (--norad-id or NORAD_ID in conf.ini), the "
         "station's latitude (--latitude or LATITUDE in conf.ini) and the station's longitude "
         "(--longitude or LONGITUDE in conf.ini)"},
        {{"--submit", "http://127.0.0.1:1/t", "--norad-id", "x", "--latitude", "1", "--longitude",
          "2"},
         "the satellite's NORAD id \"x\""},
        {{"--dry-run"}, "--dry-run needs --submit"},
        {{"--submit", "ftp://host/"}, "needs an http:// or https:// address"},
        {{"--submit", "http://host/a b"}, "needs an http:// or https:// address"},
        {{"--submit", "http://127.0.0.1:1/t", "--config", (dir_ / "none.ini").string()},
         "none.ini"},
        {{"--submit", "http://127.0.0.1:1/t", "--dry-run", "--format", "csv", "--norad-id", "1",
          "--latitude", "1", "--longitude", "1"},
         "--dry-run prints the requests on standard output"},
    };
    for (const auto& c : cases) {
        std::vector<std::string> args = c.args;
        args.push_back(log_);
        const Result got = Run(args);
        EXPECT_EQ(got.status, 2) << c.message;
        EXPECT_NE(got.err.find(c.message), std::string::npos) << got.err;
        // A usage error stops the run before any spool is made.
        EXPECT_FALSE(std::filesystem::exists(dir_ / "data")) << c.message;
    }
}

}  // namespace
}  // namespace orvanta
