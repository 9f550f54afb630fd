// SPDX-License-Identifier: GPL-3.0-or-later
#include "export/OutputFormats.h"

#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string>

#include "DecoderRun.h"
#include "SampleLogGenerator.h"
#include "TestBytes.h"
#include "cli/output/FormattingSink.h"
#include "kiss/KissLogReader.h"

namespace orvanta {
namespace {

// What the table's writer of a format makes of a log, driven as the command
// drives it.
std::string Written(const OutputFormatEntry& format, const std::string& log) {
    std::ostringstream out;
    OutputSink sink(out);
    const auto writer = format.Make({.Sink = sink});
    writer->Begin();
    cli::FormattingSink beacons(*writer);
    beacons.SetFile(log);
    KissLogReader reader(beacons);
    reader.ReadFile(log);
    writer->End();
    sink.Flush();
    return out.str();
}

// A format is one entry of the table: its name and help reach the command
// line's choices, usage and --help, and its writer writes the command's output.
TEST(OutputFormatsTest, EachFormatIsOneEntryTheCommandLineOffers) {
    test::TempDir dir;
    const std::string log = dir.Write("pass.kss", tools::SampleLogGenerator(9).Generate(2));
    const std::string help = test::RunDecoder({"--help"}).out;
    const std::string usage = test::RunDecoder({"--format", "xml", log}).err;
    EXPECT_NE(usage.find("[--format text|jsonl|csv|tlm|influx]"), std::string::npos) << usage;
    std::set<std::string_view> names;
    for (const OutputFormatEntry& format : OutputFormats::All()) {
        EXPECT_TRUE(names.insert(format.Name).second) << format.Name;
        EXPECT_EQ(&OutputFormats::Of(format.Format), &format);
        EXPECT_EQ(OutputFormats::Named(format.Name), &format);
        EXPECT_NE(help.find(std::string(format.Name) + " (" + std::string(format.Help) + ")"),
                  std::string::npos)
            << format.Name;
        const auto run = test::RunDecoder({"--format", std::string(format.Name), log});
        EXPECT_EQ(run.status, 0) << format.Name << ": " << run.err;
        EXPECT_FALSE(run.out.empty()) << format.Name;
        EXPECT_EQ(Written(format, log), run.out) << format.Name;
    }
    EXPECT_EQ(OutputFormats::Named("xml"), nullptr);
    // The first is what a run without --format writes.
    EXPECT_EQ(test::RunDecoder({log}).out, Written(OutputFormats::All().front(), log));
}

}  // namespace
}  // namespace orvanta
