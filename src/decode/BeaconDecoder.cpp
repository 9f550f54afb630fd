// SPDX-License-Identifier: GPL-3.0-or-later
#include "decode/BeaconDecoder.h"

#include <array>
#include <cassert>
#include <cmath>

#include "decode/FieldReader.h"

namespace orvanta {

namespace {

using Frame = FieldReader::Frame;

// The address characters are the byte halved and rounded half to even.
constexpr std::array<char, 256> MakeAddressCharacters() {
    std::array<char, 256> table{};
    for (unsigned b = 0; b < 256; ++b) {
        unsigned half = b / 2;
        if (b % 2 == 1 && half % 2 == 1) {
            ++half;
        }
        table[b] = static_cast<char>(half);
    }
    return table;
}

constexpr std::array<char, 256> kAddressCharacters = MakeAddressCharacters();

double B(Frame f, int p) {
    return FieldReader::ByteAt(f, p);
}

// The power-system current sensors, shared by channels 29 to 31, 34 and 35.
double PowerCurrent(Frame f, int p) {
    return 1000 * (0.01625 * B(f, p) - 0.01764);
}

double BatteryCurrent(Frame f, int p) {
    return 1000 * (0.06 * B(f, p) - 0.18);
}

double InmsCurrent(Frame f, int p) {
    return 1000 * (0.0085 * B(f, p) - 0.0073);
}

// Battery thermistor, evaluated left to right as the calibration sheet writes it.
double BatteryTemperature(double r) {
    return 87.577443 - 0.0742229228 * r + 2.3235e-05 * (r * r) - 3.3826e-09 * (r * r * r);
}

// Board temperature sensors.
double BoardTemperature(double b) {
    return -239.5 + 0.2983 * b + 0.01392 * (b * b);
}

void DecodeHousekeeping(Frame f, std::array<double, ChannelCatalogue::Count>& v) {
    v[0] = FieldReader::Int32At(f, 30);
    v[1] = FieldReader::Int32At(f, 34);
    v[2] = FieldReader::Int32At(f, 38);
    v[3] = FieldReader::Int32At(f, 42);
    v[4] = FieldReader::Int32At(f, 46);
    v[5] = B(f, 50);
    v[6] = B(f, 51);
    v[7] = FieldReader::UInt16At(f, 52);
    v[8] = FieldReader::UInt16At(f, 54);
    v[9] = FieldReader::UInt16At(f, 56);
    v[10] = B(f, 58);
    v[11] = B(f, 59);
    v[12] = 0;  // "Err Counts" is not in the beacon; positions 60 and 61 are not read
    v[13] = B(f, 62);
    v[14] = B(f, 63);
    v[15] = FieldReader::UInt16At(f, 64);
    v[16] = B(f, 66);
    v[17] = FieldReader::Int16At(f, 67);
    v[18] = FieldReader::UInt16At(f, 69);
    v[19] = B(f, 72);
    v[20] = FieldReader::Int32At(f, 73);
    v[21] = FieldReader::Int32At(f, 77);
    v[22] = B(f, 81);
    v[23] = B(f, 82);
}

void DecodePower(Frame f, std::array<double, ChannelCatalogue::Count>& v) {
    v[24] = B(f, 83) * 0.02589;
    v[25] = B(f, 84) * 0.26011;
    v[26] = B(f, 85) * 0.064;
    v[27] = B(f, 86) * 0.064;
    v[28] = B(f, 87) * 0.064;
    v[29] = PowerCurrent(f, 88);
    v[30] = PowerCurrent(f, 89);
    v[31] = PowerCurrent(f, 90);
    v[32] = B(f, 91) * 0.128;
    v[33] = B(f, 92) * 0.128;
    v[34] = PowerCurrent(f, 93);
    v[35] = PowerCurrent(f, 94);
    v[36] = BatteryTemperature(FieldReader::UInt16At(f, 95));
    v[37] = BatteryTemperature(FieldReader::UInt16At(f, 97));
    v[38] = B(f, 99);
    v[39] = B(f, 100);
    v[40] = BoardTemperature(B(f, 101));
    v[41] = BoardTemperature(B(f, 102));
    v[42] = 0;  // "Temp #3" is not in the beacon; position 103 is not read
    v[43] = B(f, 104) * 0.062745098;
    v[44] = BatteryCurrent(f, 105);
    v[45] = BatteryCurrent(f, 106);
    v[46] = B(f, 107);
    v[47] = B(f, 108);
    v[48] = B(f, 109);
    v[49] = B(f, 110);
    v[50] = B(f, 111);
}

void DecodePayloadAndAttitude(Frame f, std::array<double, ChannelCatalogue::Count>& v) {
    v[51] = B(f, 112) * 0.064;
    v[52] = B(f, 113) * 0.064;
    v[53] = InmsCurrent(f, 114);
    v[54] = InmsCurrent(f, 115);
    v[55] = 1.844099 * B(f, 116) - 273.15;
    v[56] = FieldReader::SignedByteAt(f, 117);
    v[57] = B(f, 118);
    v[58] = FieldReader::Int32At(f, 119);
    // Positions 123 to 126 are not read.
    v[59] = FieldReader::UInt16At(f, 127) * 0.01;
    for (int ch = 60; ch <= 72; ++ch) {
        v[static_cast<std::size_t>(ch)] = FieldReader::Float32At(f, 129 + 4 * (ch - 60));
    }
    v[73] = B(f, 181);
    v[74] = B(f, 182);
    v[75] = B(f, 183);
}

}  // namespace

void BeaconDecoder::BuildAddressLabel(std::span<const std::uint8_t> frame, std::string& out) {
    out.resize(16);
    for (std::size_t i = 0; i < 6; ++i) {
        out[i] = kAddressCharacters[frame[1 + i]];
        out[10 + i] = kAddressCharacters[frame[8 + i]];
    }
    out[6] = ' ';
    out[7] = '-';
    out[8] = '>';
    out[9] = ' ';
}

void BeaconDecoder::DecodeBeacon(std::span<const std::uint8_t> frame, std::string_view rxTimeText,
                                 BeaconRecord& out) {
    assert(frame.size() == BeaconLength);
    BuildAddressLabel(frame, out.AddressLabel);
    out.RxTimeText.assign(rxTimeText);
    out.RxUnixMs.reset();
    out.Observers.clear();
    out.ObcSeconds = static_cast<std::int32_t>(FieldReader::Int32At(frame, 24));
    DecodeHousekeeping(frame, out.Values);
    DecodePower(frame, out.Values);
    DecodePayloadAndAttitude(frame, out.Values);
}

}  // namespace orvanta
