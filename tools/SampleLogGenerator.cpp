// SPDX-License-Identifier: GPL-3.0-or-later
#include "SampleLogGenerator.h"

#include <algorithm>
#include <bit>
#include <cmath>

#include "KissWriter.h"
#include "model/CalendarDateTime.h"

namespace orvanta::tools {

namespace {

// A pass is 60 beacons 10 s apart, about ten minutes, followed by a jump of one orbit.
constexpr int kBeaconsPerPass = 60;
constexpr int kBeaconInterval = 10;        // seconds between beacons in a pass
constexpr int kPassInterval = 95 * 60;     // one orbit
constexpr double kOrbitRadiusKm = 6778.0;  // about 400 km up
constexpr double kOrbitSpeedKmS = 7.67;
constexpr std::int64_t kUnixJ2000 = 946728000;  // 2000-01-01 12:00:00

// Date and time separated by a space. JsonItem in SatnogsExportWriter relies on that separator
// being character 10.
std::string TimeText(std::int64_t unixSeconds) {
    return CalendarDateTime::FromUnixSeconds(unixSeconds).Text(' ');
}

}  // namespace

// The start time moves by whole days with the seed (seed % 1000 days). The on-board clock is the
// same instant counted from kUnixJ2000, minus a further 37 s. layout_ gets a seed different from
// random_, so framing draws and beacon draws come from separate streams. sdBlock_ starts at a
// multiple of 16.
SampleLogGenerator::SampleLogGenerator(std::uint32_t seed, Content content)
    : content_(content),
      random_(seed),
      layout_(seed ^ 0x5A5A5A5Au),
      unixSeconds_(1527591890 + static_cast<std::int64_t>(seed % 1000) * 86400),
      obcSeconds_(static_cast<std::int32_t>(unixSeconds_ - kUnixJ2000 - 37)),
      sdBlock_(static_cast<std::int32_t>(seed % 50000) * 16) {}

// Plain arithmetic on the engine's output, so every platform makes the same log.
int SampleLogGenerator::Uniform(std::mt19937& engine, int low, int high) {
    // The range is inclusive and needs high >= low: Uniform(-1, 1) has span 3 and returns -1 + x %
    // 3.
    const auto span = static_cast<std::uint32_t>(high - low + 1);
    return low + static_cast<int>(engine() % span);
}

int SampleLogGenerator::Walk(std::size_t quantity, int low, int high, int step) {
    // at() throws for a quantity of 10 or more, since levels_ has ten slots. Quantities 0 to 9 are
    // each used at one call site.
    std::optional<int>& level = levels_.at(quantity);
    if (!level) {
        // The first call for a quantity draws its starting level anywhere in [low, high].
        level = Uniform(low, high);
    }
    // Example: Walk(3, 118, 134, 1) at 134 drawing +1 clamps back to 134.
    level = std::clamp(*level + Uniform(-step, step), low, high);
    return *level;
}

void SampleLogGenerator::AdvanceClock() {
    // When beaconInPass_ is 59, 60 is not below 60, so the last beacon of a pass steps a whole
    // orbit.
    const int step = beaconInPass_ + 1 < kBeaconsPerPass ? kBeaconInterval : kPassInterval;
    if (step == kPassInterval) {
        static constexpr std::uint8_t kTableStates[] = {0x1B, 0x5B, 0xDB};
        // The table status is redrawn only at pass boundaries, so it stays constant within a pass.
        tableStatus_ = kTableStates[Uniform(0, 2)];
    }
    beaconInPass_ = (beaconInPass_ + 1) % kBeaconsPerPass;
    // Only the reception clock gets 0 to 2 s of jitter, so it and the on-board clock drift apart
    // over the log.
    unixSeconds_ += step + Uniform(0, 2);
    obcSeconds_ += step;
    // A 10 s step adds 2π/570, and the pass step adds a full 2π. The phase is never wrapped; only
    // its sine and cosine are used.
    orbitPhase_ += 2 * M_PI * step / kPassInterval;
}

// Every Uniform and Walk call below draws from random_ in a fixed order, so adding or reordering a
// draw changes all later values in every seed's log.
void SampleLogGenerator::FillHousekeeping(BeaconBuilder& b) {
    // sdBlock_ grows by 0 to 3 per beacon, and the four fields after it are fixed fractions of it,
    // so they all grow together.
    sdBlock_ += Uniform(0, 3);
    b.Int32(30, sdBlock_).Int32(34, sdBlock_ / 7).Int32(38, sdBlock_ / 3).Int32(42, sdBlock_ / 5);
    b.Int32(46, sdBlock_ / 11);
    b.Byte(50, 0x11).Byte(51, static_cast<std::uint8_t>(0xC0 | Uniform(0, 3)));
    // commands_ is 16-bit and wraps at 65536.
    commands_ += static_cast<std::uint16_t>(Uniform(0, 1));
    b.UInt16(52, commands_)
        .UInt16(54, commands_)
        .UInt16(56, static_cast<std::uint16_t>(commands_ / 40));
    b.Byte(58, 0).Byte(59, static_cast<std::uint8_t>(Uniform(1, 40)));
    b.Byte(62, 0x03)
        .Byte(63, tableStatus_)
        .UInt16(64, 0x0100)
        .Byte(66, static_cast<std::uint8_t>(Uniform(1, 3)));
    b.Int16(67, static_cast<std::int16_t>(Walk(0, -12, 31, 1)));
    b.UInt16(69, static_cast<std::uint16_t>(Uniform(180, 240)))
        .Byte(72, static_cast<std::uint8_t>(Uniform(60, 200)));
    bytesReceived_ += Uniform(0, 64);
    // bytesSent_ grows by exactly 186 per beacon; bytesReceived_ grows by a random amount.
    bytesSent_ += 186;
    b.Int32(73, bytesReceived_).Int32(77, bytesSent_);
    b.Byte(81, static_cast<std::uint8_t>(Uniform(100, 130)))
        .Byte(82, static_cast<std::uint8_t>(Uniform(15, 32)));
}

void SampleLogGenerator::FillPower(BeaconBuilder& b) {
    // sin > -0.3 holds for about 60% of the orbit. Outside it the eclipse branches below write
    // fixed values.
    const bool sunlit = std::sin(orbitPhase_) > -0.3;
    b.Byte(83, static_cast<std::uint8_t>(Uniform(191, 194)))
        .Byte(84, static_cast<std::uint8_t>(Uniform(28, 32)));
    b.Byte(85, static_cast<std::uint8_t>(Uniform(128, 132)))
        .Byte(86, 78)
        .Byte(87, static_cast<std::uint8_t>(Uniform(51, 52)));
    for (int p : {88, 89, 90}) {
        b.Byte(p, static_cast<std::uint8_t>(Uniform(4, 20)));
    }
    b.Byte(91, sunlit ? static_cast<std::uint8_t>(Uniform(120, 135)) : 0);
    b.Byte(92, sunlit ? static_cast<std::uint8_t>(Uniform(118, 135)) : 0);
    b.Byte(93, sunlit ? static_cast<std::uint8_t>(Uniform(20, 40)) : 1);
    b.Byte(94, sunlit ? static_cast<std::uint8_t>(Uniform(20, 40)) : 1);
    b.UInt16(95, static_cast<std::uint16_t>(Walk(1, 1150, 1450, 6)))
        .UInt16(97, static_cast<std::uint16_t>(Walk(2, 1150, 1450, 6)));
    b.Byte(99, sunlit ? 0 : 1).Byte(100, 1);
    b.Byte(101, static_cast<std::uint8_t>(Walk(3, 118, 134, 1)))
        .Byte(102, static_cast<std::uint8_t>(Walk(4, 118, 134, 1)));
    b.Byte(104, static_cast<std::uint8_t>(Walk(5, 115, 130, 1)));
    b.Byte(105, sunlit ? static_cast<std::uint8_t>(Uniform(5, 12)) : 3)
        .Byte(106, static_cast<std::uint8_t>(Uniform(4, 9)));
    b.Byte(107, static_cast<std::uint8_t>(Uniform(18, 35)))
        .Byte(108, static_cast<std::uint8_t>(Uniform(18, 35)));
    b.Byte(109, static_cast<std::uint8_t>(Uniform(180, 200)))
        .Byte(110, static_cast<std::uint8_t>(Walk(6, 70, 95, 1)));
    b.Byte(111, static_cast<std::uint8_t>(Uniform(0, 12)));
    b.Byte(112, 78).Byte(113, 55).Byte(114, static_cast<std::uint8_t>(Uniform(8, 30)));
    b.Byte(115, static_cast<std::uint8_t>(Uniform(8, 30)))
        .Byte(116, static_cast<std::uint8_t>(Walk(7, 150, 165, 1)));
}

void SampleLogGenerator::FillAttitude(BeaconBuilder& b) {
    b.Byte(117, static_cast<std::uint8_t>(static_cast<std::int8_t>(Walk(8, -15, 30, 1))));
    b.Byte(118, static_cast<std::uint8_t>(Uniform(0, 3))).Int32(119, Uniform(0, 4) == 0 ? 0x40 : 0);
    b.UInt16(127, static_cast<std::uint16_t>(Walk(9, 1800, 3200, 12)));
    // Position lies on a 6778 km circle in a tilted plane: 0.5² + 0.866² ≈ 1 keeps the radius.
    // Velocity is perpendicular to it and has magnitude 7.67 km/s.
    const double c = std::cos(orbitPhase_);
    const double s = std::sin(orbitPhase_);
    const float position[3] = {static_cast<float>(kOrbitRadiusKm * c),
                               static_cast<float>(kOrbitRadiusKm * s * 0.5),
                               static_cast<float>(kOrbitRadiusKm * s * 0.866)};
    const float velocity[3] = {static_cast<float>(-kOrbitSpeedKmS * s),
                               static_cast<float>(kOrbitSpeedKmS * c * 0.5),
                               static_cast<float>(kOrbitSpeedKmS * c * 0.866)};
    const double half = orbitPhase_ / 2;
    // A unit quaternion, since 0.6² + 0.8² = 1.
    const float attitude[4] = {static_cast<float>(std::cos(half)),
                               static_cast<float>(std::sin(half) * 0.6),
                               static_cast<float>(std::sin(half) * 0.8), 0.0f};
    // Position fills 129–140, velocity 141–152, attitude 153–168 and the three random floats
    // 169–180, leaving p at 181 for the byte that follows.
    int p = 129;
    for (float v : position)
        b.Float32(p, v), p += 4;
    for (float v : velocity)
        b.Float32(p, v), p += 4;
    for (float v : attitude)
        b.Float32(p, v), p += 4;
    for (int i = 0; i < 3; ++i) {
        // Values in [-0.5, 0.5] in steps of 0.001.
        b.Float32(p, static_cast<float>(Uniform(-500, 500)) / 1000.0f), p += 4;
    }
    b.Byte(181, static_cast<std::uint8_t>(Uniform(0, 9)))
        .Byte(182, 0)
        .Byte(183, static_cast<std::uint8_t>(Uniform(0, 255)));
}

// Every finite bit pattern is equally likely, so all exponents, subnormals
// and both zeros turn up; NaN and infinity are drawn again.
float SampleLogGenerator::RandomFiniteFloat() {
    constexpr std::uint32_t kExponent = 0x7F800000u;
    std::uint32_t bits = 0;
    do {
        // Each draw has an exponent of all 1s with probability 1/256, so retries are rare.
        bits = static_cast<std::uint32_t>(random_());
    } while ((bits & kExponent) == kExponent);
    return std::bit_cast<float>(bits);
}

// The address and the on-board clock stay those of a real beacon, so the
// log still reads as one satellite's pass; everything after the address
// header is noise.
void SampleLogGenerator::FillRandom(BeaconBuilder& b) {
    constexpr int kFirstAfterHeader = 18;
    constexpr int kObcFirst = 24;
    constexpr int kObcLast = 27;
    constexpr int kFirstFloat = 129;
    constexpr int kLastFloat = 177;
    constexpr int kLast = static_cast<int>(std::tuple_size_v<BeaconBuilder::Bytes>);
    // Positions 24–27 are skipped because ObcSeconds already wrote the on-board clock there.
    for (int p = kFirstAfterHeader; p <= kLast; ++p) {
        if (p < kObcFirst || p > kObcLast) {
            b.Byte(p, static_cast<std::uint8_t>(Uniform(0, 255)));
        }
    }
    // 129 to 177 in steps of 4 gives 13 floats, the same slots FillAttitude fills. They replace
    // the random bytes just written there.
    for (int p = kFirstFloat; p <= kLastFloat; p += 4) {
        b.Float32(p, RandomFiniteFloat());
    }
}

BeaconBuilder::Bytes SampleLogGenerator::NextBeacon() {
    // The clock moves before the beacon is built, so the first beacon comes 10 to 12 s after the
    // start time.
    AdvanceClock();
    rxTimeText_ = TimeText(unixSeconds_);
    BeaconBuilder b;
    b.ObcSeconds(obcSeconds_);
    // Random content skips the three Fill steps but keeps the on-board clock.
    if (content_ == Content::Random) {
        FillRandom(b);
        return b.Frame();
    }
    FillHousekeeping(b);
    FillPower(b);
    FillAttitude(b);
    return b.Frame();
}

// Another station heard on the same frequency: a short frame that is
// neither a beacon nor a time stamp.
std::vector<std::uint8_t> SampleLogGenerator::OtherStationFrame() {
    // Drawn from layout_, so adding or removing these frames never shifts the beacon draws. The
    // length is 17 to 60 bytes, and byte 0 is forced to command 0, making it a data frame.
    std::vector<std::uint8_t> frame(static_cast<std::size_t>(Uniform(layout_, 17, 60)));
    for (auto& byte : frame) {
        byte = static_cast<std::uint8_t>(Uniform(layout_, 0, 255));
    }
    frame[0] = 0x00;
    return frame;
}

void SampleLogGenerator::Generate(int beacons, std::vector<std::uint8_t>& out) {
    for (int i = 0; i < beacons; ++i) {
        const auto beacon = NextBeacon();
        // The time stamp is always fully fenced. The beacon shares the time stamp's closing FEND
        // one time in four, and another station's frame follows one time in sixteen.
        KissWriter::AppendFrame(out, KissWriter::TimeStampFrame(rxTimeText_));
        KissWriter::AppendFrame(out, beacon, Uniform(layout_, 0, 3) == 0);
        if (Uniform(layout_, 0, 15) == 0) {
            KissWriter::AppendFrame(out, OtherStationFrame());
        }
    }
}

std::vector<std::uint8_t> SampleLogGenerator::Generate(int beacons) {
    std::vector<std::uint8_t> out;
    // Reserves an estimated 240 bytes per beacon.
    out.reserve(static_cast<std::size_t>(beacons) * 240);
    Generate(beacons, out);
    return out;
}

}  // namespace orvanta::tools
