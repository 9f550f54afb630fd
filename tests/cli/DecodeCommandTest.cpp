// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <sstream>
#include <thread>

#include "BeaconBuilder.h"
#include "DecoderRun.h"
#include "KissWriter.h"
#include "SampleLogGenerator.h"
#include "TestBytes.h"
#include "Version.h"
#include "cli/DecodeCommand.h"
#include "decode/BeaconDecoder.h"
#include "export/CsvWriter.h"

namespace orvanta::cli {
namespace {

using test::Bytes;
namespace KissWriter = tools::KissWriter;

using Result = test::DecoderRun;
using test::RunDecoder;

class DecodeCommandTest : public ::testing::Test {
  protected:
    // Two logs of a pass: 3 beacons then 2, the second log without a time stamp of its own.
    void SetUp() override {
        // Both logs come from one generator seeded with 9, so the logs are the same on every run
        // and the beacons of the second continue from the first.
        Bytes first, second;
        tools::SampleLogGenerator generator(9);
        // The first log holds 3 beacons together with their time stamps.
        generator.Generate(3, first);
        // The fourth beacon's bytes are kept, to be decoded separately as the expected values.
        second_beacon_ = generator.NextBeacon();
        // The second log holds bare beacon frames, without a stamp frame.
        KissWriter::AppendFrame(second, second_beacon_);
        KissWriter::AppendFrame(second, generator.NextBeacon());
        lastStamp_ = "";
        first_ = dir_.Write("B-pass.kss", first);
        second_ = dir_.Write("c-pass.kss", second);
    }

    test::TempDir dir_;
    std::string first_, second_, lastStamp_;
    tools::BeaconBuilder::Bytes second_beacon_{};
};

TEST_F(DecodeCommandTest, ExitStatuses) {
    struct Case {
        std::vector<std::string> args;
        int status;
        const char* errorMentions;
    };
    // Status 2 is for usage errors, found before reading: no file, an unknown format or option, a
    // record that is not a positive number. Status 1 is for failures while running: a missing
    // file, or a record past the 5 beacons the files hold. Status 0 means success.
    const std::vector<Case> cases = {
        {{}, 2, "FILE is required"},
        {{"--format", "xml", "x.kss"}, 2, "xml"},
        {{"--bogus", "x.kss"}, 2, "--bogus"},
        {{"--record", "abc", "x.kss"}, 2, "abc"},
        {{"--record", "0", "x.kss"}, 2, "--record"},
        {{first_, (dir_ / "missing.kss").string()}, 1, "missing.kss: No such file or directory"},
        {{"--format", "tlm", "--record", "6", first_, second_}, 1, "the files hold 5 beacons"},
        {{first_, second_}, 0, ""},
    };
    for (const Case& c : cases) {
        const Result r = RunDecoder(c.args);
        EXPECT_EQ(r.status, c.status) << r.err;
        // For the success case the expected text is empty, which every error text contains.
        EXPECT_NE(r.err.find(c.errorMentions), std::string::npos) << r.err;
    }
    // --help and --version write to the standard output.
    EXPECT_NE(RunDecoder({"--help"}).out.find("--format"), std::string::npos);
    EXPECT_EQ(RunDecoder({"--version"}).out, std::string("orvanta-decode ") + kVersion + "\n");
}

// The files are read in the core's order (by full path, ignoring case in
// every script), whatever the order they are given in.
TEST_F(DecodeCommandTest, ReadingOrderIsByFullPathIgnoringCase) {
    // É (C3 89) and é (C3 A9) are the upper and lower case of one letter. Ignoring case, "éa"
    // comes before "Éb", whatever their bytes.
    const std::string upper = (dir_ /
                               "\xC3\x89"
                               "b.kss")
                                  .string();  // Éb
    const std::string lower = (dir_ /
                               "\xC3\xA9"
                               "a.kss")
                                  .string();  // éa
    std::filesystem::copy_file(first_, upper);
    std::filesystem::copy_file(second_, lower);
    // The files are given in scrambled order; the output must not follow it.
    const Result r = RunDecoder({"--format", "csv", "--with-times", upper, second_, lower, first_});
    ASSERT_EQ(r.status, 0) << r.err;
    std::vector<std::string> files;
    std::istringstream lines(r.out);
    std::string line;
    // Skips the header.
    std::getline(lines, line);
    while (std::getline(lines, line)) {
        // With --with-times the second column is the file each beacon came from.
        const std::size_t start = line.find(';') + 1;
        const std::string file = line.substr(start, line.find(';', start) - start);
        // Collapsing repeats of the same file gives the order in which the files were read.
        if (files.empty() || files.back() != file) {
            files.push_back(file);
        }
    }
    // Expected order: B-pass, c-pass, éa, Éb.
    EXPECT_EQ(files, (std::vector<std::string>{first_, second_, lower, upper}));
}

TEST_F(DecodeCommandTest, JsonlCarriesEveryValueExactly) {
    // The second log is given first, yet its beacons come out last.
    const Result r = RunDecoder({"--format", "jsonl", second_, first_});
    ASSERT_EQ(r.status, 0) << r.err;
    std::istringstream lines(r.out);
    std::vector<nlohmann::json> beacons;
    for (std::string line; std::getline(lines, line);) {
        beacons.push_back(nlohmann::json::parse(line));
    }
    ASSERT_EQ(beacons.size(), 5u);
    // Records are numbered from 1.
    EXPECT_EQ(beacons[0]["record"], 1);
    EXPECT_EQ(beacons[0]["file"], first_);
    EXPECT_EQ(beacons[3]["file"], second_);
    // The address reads source -> destination.
    EXPECT_EQ(beacons[0]["address"], "ORVGND -> ORVSAT");
    // The second log has no stamp of its own: the first log's last one carries over.
    EXPECT_EQ(beacons[3]["rx_time"], beacons[2]["rx_time"]);

    BeaconRecord expected;
    // The kept beacon, decoded on its own with the carried-over time, gives the expected values.
    // The output must match it exactly, every one of the 76 values included.
    BeaconDecoder::DecodeBeacon(second_beacon_, beacons[2]["rx_time"].get<std::string>(), expected);
    EXPECT_EQ(beacons[3]["obc_seconds"], expected.ObcSeconds);
    ASSERT_EQ(beacons[3]["values"].size(), 76u);
    for (std::size_t i = 0; i < 76; ++i) {
        EXPECT_EQ(beacons[3]["values"][i].get<double>(), expected.Values[i]) << "channel " << i;
    }
}

TEST_F(DecodeCommandTest, JsonlTextsAndNumbersThatJsonCannotCarryPlainly) {
    tools::BeaconBuilder b;
    // A NaN at offset 129 and -0 at offset 133, two values JSON cannot write as plain numbers.
    b.Float32(129, std::numeric_limits<float>::quiet_NaN()).Float32(133, -0.0f);
    // 0xFF halves to 0x80, the euro sign; then quote, backslash, tab.
    const std::uint8_t calls[] = {0xFF, '"' * 2, '\\' * 2, '\t' * 2, 'A' * 2, ' ' * 2};
    for (int i = 0; i < 6; ++i) {
        // Bytes 2 to 7 hold the first callsign. Each byte is its character doubled, so '"' * 2
        // reads back as a quote.
        b.Byte(2 + i, calls[i]);
    }
    Bytes log;
    // 0x8D is undefined in Windows-1252 and keeps its code point.
    KissWriter::AppendFrame(log,
                            KissWriter::TimeStampFrame("2021-03-04 05:06:07 \xE9t\xE9\x8D\x80"));
    KissWriter::AppendFrame(log, b.Frame());
    const Result r = RunDecoder({"-f", "jsonl", dir_.Write("odd.kss", log)});
    ASSERT_EQ(r.status, 0) << r.err;
    // In the raw output the euro sign is written as UTF-8, and the quote, backslash and tab are
    // escaped.
    EXPECT_NE(r.out.find("\"address\": \"\u20AC\\\"\\\\\\tA  -> ORVSAT\""), std::string::npos)
        << r.out.substr(0, 120);
    const auto j = nlohmann::json::parse(r.out);
    EXPECT_EQ(j["address"], "\u20AC\"\\\tA  -> ORVSAT");
    // The stamp's bytes are read as Windows-1252: E9 is é, 80 is €, and 8D stays U+008D.
    EXPECT_EQ(j["rx_time"], "2021-03-04 05:06:07 \u00E9t\u00E9\u008D\u20AC");
    EXPECT_NE(r.out.find("\\u008d"), std::string::npos) << "C1 controls are escaped";
    // JSON has no NaN, so value 60 is written as null.
    EXPECT_TRUE(j["values"][60].is_null());
    EXPECT_NE(r.out.find(", -0, "), std::string::npos) << "the sign of -0 survives";
    EXPECT_EQ(j["obc_time"], "2000-01-01T12:00:00");
}

TEST_F(DecodeCommandTest, CsvIsTheExportAndTimesAreAnExtension) {
    // Plain CSV holds a header and 3 beacon lines, 4 newlines in all. The header starts with the
    // first channel's name.
    const Result plain = RunDecoder({"--format", "csv", first_});
    ASSERT_EQ(plain.status, 0);
    EXPECT_EQ(std::count(plain.out.begin(), plain.out.end(), '\n'), 4);
    EXPECT_EQ(plain.out.rfind("abs SD log block;", 0), 0u);

    // --with-times adds four columns in front: record, file, rx time and obc time.
    const Result timed = RunDecoder({"--format", "csv", "--with-times", first_});
    EXPECT_EQ(timed.out.rfind("record;file;rx time;obc time;abs SD log block;", 0), 0u);
    // Lines end in CRLF; the first beacon's line starts with record 1 and the log's path.
    const std::size_t line2 = timed.out.find("\r\n") + 2;
    EXPECT_EQ(timed.out.substr(line2, 2 + first_.size()), "1;" + first_);
}

TEST_F(DecodeCommandTest, OutputFileIsReplacedWholeOrNotAtAll) {
    const std::string target = (dir_ / "out.txt").string();
    // Record 2 as a tlm report, written to a file: 41 lines.
    const Result ok = RunDecoder({"--format", "tlm", "--record", "2", "-o", target, first_});
    ASSERT_EQ(ok.status, 0) << ok.err;
    const std::string report = test::TempDir::Read(target);
    EXPECT_EQ(std::count(report.begin(), report.end(), '\n'), 41);

    // A run that cannot give the record leaves the earlier file as it was.
    const Result missing = RunDecoder({"--format", "tlm", "--record", "9", "-o", target, first_});
    // Record 9 does not exist in a log of 3, so the run fails with status 1 and the earlier report
    // stays as it was.
    EXPECT_EQ(missing.status, 1);
    EXPECT_EQ(test::TempDir::Read(target), report);

    // Nor does the output ever replace a log being read.
    const Result self = RunDecoder({"-o", first_, first_});
    // An output path equal to an input is a usage error, status 2, found before anything is
    // written.
    EXPECT_EQ(self.status, 2);
    EXPECT_NE(self.err.find("never overwritten"), std::string::npos);
    // Three entries: the two logs and out.txt.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir_.Path()), {}), 3)
        << "no temporary file is left behind";

    // A missing folder fails at run time, with status 1 and the system's message.
    const Result noFolder = RunDecoder({"-o", (dir_ / "none" / "out.txt").string(), first_});
    EXPECT_EQ(noFolder.status, 1);
    EXPECT_NE(noFolder.err.find("No such file or directory"), std::string::npos) << noFolder.err;
}

TEST_F(DecodeCommandTest, OutputFollowsLinksKeepsModesAndWritesDevices) {
    namespace fs = std::filesystem;
    const fs::path real = dir_ / "real.csv";
    const fs::path link = dir_ / "link.csv";
    { std::ofstream(real) << "old"; }
    // The real file's mode is 0640.
    fs::permissions(real, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    fs::create_symlink(real, link);
    // Writing through the link replaces the contents of the real file. The link stays a link, and
    // the file keeps its mode.
    ASSERT_EQ(RunDecoder({"-f", "csv", "-o", link.string(), first_}).status, 0);
    EXPECT_TRUE(fs::is_symlink(link)) << "the link stays a link";
    EXPECT_EQ(test::TempDir::Read(real).rfind("abs SD log block;", 0), 0u);
    EXPECT_EQ(fs::status(real).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);

    // A device cannot be replaced by a file: it is written to.
    EXPECT_EQ(RunDecoder({"-f", "csv", "-o", "/dev/null", first_}).status, 0);
    // /dev/null is still a character device after being written to.
    EXPECT_TRUE(fs::is_character_file("/dev/null"));
}

TEST_F(DecodeCommandTest, UnreadableFileStillGivesTheOthersOutput) {
    const std::string target = (dir_ / "report.tlm").string();
    // One log is readable and one is gone. The run ends with status 1, yet the report of the
    // readable log is written in full: 41 lines, as above.
    const Result r = RunDecoder({"-f", "tlm", "-o", target, first_, (dir_ / "gone.kss").string()});
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("gone.kss: No such file or directory"), std::string::npos);
    const std::string report = test::TempDir::Read(target);
    EXPECT_EQ(std::count(report.begin(), report.end(), '\n'), 41);
}

TEST_F(DecodeCommandTest, JsonlKeepsUtf8PathsAsGiven) {
    // A path holding UTF-8 é must appear in the "file" field byte for byte.
    const std::string cafe = (dir_ / "caf\xC3\xA9.kss").string();
    std::filesystem::copy_file(first_, cafe);
    const Result r = RunDecoder({"-f", "jsonl", cafe});
    ASSERT_EQ(r.status, 0);
    std::istringstream lines(r.out);
    std::string line;
    std::getline(lines, line);
    EXPECT_EQ(nlohmann::json::parse(line)["file"], cafe);
}

// Captures the output and tells whoever waits each time it is flushed.
class FlushWatcher : public std::stringbuf {
  public:
    // Waits up to 10 seconds until the flushed output contains the text. It returns false on a
    // timeout.
    bool WaitFor(const std::string& text) {
        std::unique_lock lock(mutex_);
        return flushed_.wait_for(lock, std::chrono::seconds(10),
                                 [&] { return seen_.find(text) != std::string::npos; });
    }

  protected:
    // Runs on every flush of the stream: it takes a snapshot of what is written so far under the
    // lock and wakes the waiters. 0 reports success.
    int sync() override {
        std::lock_guard lock(mutex_);
        seen_ = str();
        flushed_.notify_all();
        return 0;
    }

  private:
    std::mutex mutex_;
    std::condition_variable flushed_;
    // seen_ holds the snapshot of the last flush. It is read under mutex_ by the waiting thread.
    std::string seen_;
};

// A KISS TCP server on the loopback address: sends a beacon, waits for its
// line to be flushed, then a binary stamp and a second beacon, and closes.
class LoopbackTnc {
  public:
    // Port 0 lets the kernel pick a free loopback port, read back with getsockname. The server
    // thread then blocks in accept until the decoder connects. The watcher is captured by
    // reference and must outlive this object.
    explicit LoopbackTnc(FlushWatcher& output) {
        listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address);
        ::listen(listener_, 1);
        socklen_t length = sizeof address;
        ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
        port_ = ntohs(address.sin_port);
        thread_ = std::thread([this, &output] { Serve(output); });
    }
    // Joining first lets Serve finish with the listener before it is closed.
    ~LoopbackTnc() {
        thread_.join();
        ::close(listener_);
    }
    std::string Address() const { return "127.0.0.1:" + std::to_string(port_); }
    bool FirstLineCameLive() const { return firstLineLive_; }

  private:
    void Serve(FlushWatcher& output) {
        const int client = ::accept(listener_, nullptr, nullptr);
        Bytes first, second;
        tools::BeaconBuilder b;
        // The first beacon carries 1 at offset 30, the second 2, so the beacons can be told apart
        // in the output.
        KissWriter::AppendFrame(first, b.Int32(30, 1).Frame());
        ::send(client, first.data(), first.size(), 0);
        // The rest is sent only after the first line has been flushed, which shows the decoder
        // writes each beacon as it arrives. On a timeout the flag stays false and the rest is sent
        // all the same.
        firstLineLive_ = output.WaitFor("\"record\": 1");
        const Bytes stamp = {0x09, 0x00, 0x00, 0x01, 0x63,
                             0xAB, 0x92, 0x6C, 0xC8};  // 2018-05-29 11:04:50.120
        KissWriter::AppendFrame(second, stamp);
        KissWriter::AppendFrame(second, b.Int32(30, 2).Frame());
        ::send(client, second.data(), second.size(), 0);
        ::close(client);
    }

    int listener_ = -1;
    int port_ = 0;
    std::thread thread_;
    // Written on the server thread and read on the test thread, hence atomic.
    std::atomic<bool> firstLineLive_ = false;
};

TEST_F(DecodeCommandTest, DecodesALiveKissTcpStream) {
    FlushWatcher watcher;
    std::ostream out(&watcher);
    std::ostringstream err;
    LoopbackTnc tnc(watcher);
    const std::string address = tnc.Address();
    // Run gets 5 arguments, the program name included.
    const char* argv[] = {"orvanta-decode", "--format", "jsonl", "--kiss-tcp", address.c_str()};
    DecodeCommand command(out, err);
    // Run returns once the server closes the connection.
    EXPECT_EQ(command.Run(5, argv), 0) << err.str();
    EXPECT_TRUE(tnc.FirstLineCameLive()) << "the first beacon's line waited for the stream's end";
    std::istringstream lines(watcher.str());
    std::vector<nlohmann::json> beacons;
    for (std::string line; std::getline(lines, line);) {
        beacons.push_back(nlohmann::json::parse(line));
    }
    ASSERT_EQ(beacons.size(), 2u);
    // A live beacon without a stamp of the TNC's is stamped on arrival.
    EXPECT_EQ(beacons[0]["rx_time"].get<std::string>().size(), 19u);
    EXPECT_EQ(beacons[1]["rx_time"], "2018-05-29 11:04:50");
    // For a live stream, the "file" field holds the server's address.
    EXPECT_EQ(beacons[1]["file"], address);
    EXPECT_EQ(beacons[1]["values"][0], 2);
}

TEST_F(DecodeCommandTest, AKissTcpServerThatIsNotThereIsReported) {
    // Binding to port 0 on loopback and reading the socket's name gives a free port. Closing the
    // socket leaves that port unused, so connecting to it is refused.
    const int probe = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(probe, reinterpret_cast<sockaddr*>(&address), sizeof address);
    socklen_t length = sizeof address;
    ::getsockname(probe, reinterpret_cast<sockaddr*>(&address), &length);
    ::close(probe);  // a port nobody listens on
    const std::string closed = "127.0.0.1:" + std::to_string(ntohs(address.sin_port));
    const Result r = RunDecoder({"--kiss-tcp", closed});
    EXPECT_EQ(r.status, 1);
    // The error names the address along with the system's reason, and the status is 1, a failure
    // at run time.
    EXPECT_NE(r.err.find(closed + ": Connection refused"), std::string::npos) << r.err;
    // Without a port there is nothing to connect to: a usage error, found
    // before any attempt (TncAddressTest holds the other such addresses).
    EXPECT_EQ(RunDecoder({"--kiss-tcp", "no-port-here"}).status, 2);
}

TEST_F(DecodeCommandTest, TextShowsEachBeaconWithItsTimes) {
    // Without --format the output is text: each beacon starts with its record number, reception
    // time and OBC time. The summary goes to the error stream.
    const Result r = RunDecoder({"--stats", first_});
    ASSERT_EQ(r.status, 0);
    EXPECT_EQ(r.out.rfind("#1  RX 2018-", 0), 0u);
    EXPECT_NE(r.out.find("  OBC 2018-"), std::string::npos);
    EXPECT_NE(r.out.find("abs SD log block"), std::string::npos);
    // Each later beacon starts on a line of its own.
    EXPECT_NE(r.out.find("\n#3  RX "), std::string::npos);
    EXPECT_NE(r.err.find("3 beacons, 3 time stamps"), std::string::npos) << r.err;
}

}  // namespace
}  // namespace orvanta::cli
