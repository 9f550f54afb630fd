// SPDX-License-Identifier: GPL-3.0-or-later
#include "decode/BeaconDecoder.h"

#include <array>
#include <cassert>
#include <utility>

#include "decode/FieldReader.h"
#include "model/ChannelTable.h"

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

using Values = std::array<double, ChannelCatalogue::Count>;

template <FieldType Type>
double ReadField(Frame f, int p) {
    if constexpr (Type == FieldType::Byte) {
        return FieldReader::ByteAt(f, p);
    } else if constexpr (Type == FieldType::SignedByte) {
        return FieldReader::SignedByteAt(f, p);
    } else if constexpr (Type == FieldType::UInt16) {
        return FieldReader::UInt16At(f, p);
    } else if constexpr (Type == FieldType::Int16) {
        return FieldReader::Int16At(f, p);
    } else if constexpr (Type == FieldType::Int32) {
        return FieldReader::Int32At(f, p);
    } else if constexpr (Type == FieldType::Float32) {
        return FieldReader::Float32At(f, p);
    } else {
        return 0;
    }
}

constexpr int FieldWidth(FieldType type) {
    switch (type) {
        case FieldType::Absent:
            return 0;
        case FieldType::Byte:
        case FieldType::SignedByte:
            return 1;
        case FieldType::UInt16:
        case FieldType::Int16:
            return 2;
        case FieldType::Int32:
        case FieldType::Float32:
            return 4;
    }
    return 0;
}

// Every field lies between the on-board clock and the trailing bytes.
constexpr bool FieldsInsideChannelArea() {
    for (const Channel& c : ChannelTable) {
        const int width = FieldWidth(c.Field.Type);
        if (width > 0 && (c.Field.Position < 30 || c.Field.Position + width - 1 > 183)) {
            return false;
        }
    }
    return true;
}
static_assert(FieldsInsideChannelArea());

// Each channel's field type, position and calibration are constants, so the
// reader and the calibration are inlined: the table costs nothing per beacon
// over hand-written reads.
template <std::size_t Index>
void DecodeChannel(Frame f, Values& v) {
    constexpr BeaconField field = ChannelTable[Index].Field;
    const double raw = ReadField<field.Type>(f, field.Position);
    // A call through a constant pointer, which the compiler inlines; comparing
    // that pointer in a constant expression is refused by some compilers when
    // sanitizers are on.
    v[Index] = field.Calibrate(raw);
}

template <std::size_t... Index>
void DecodeChannels(Frame f, Values& v, std::index_sequence<Index...>) {
    (DecodeChannel<Index>(f, v), ...);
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
    DecodeChannels(frame, out.Values, std::make_index_sequence<ChannelCatalogue::Count>());
}

}  // namespace orvanta
