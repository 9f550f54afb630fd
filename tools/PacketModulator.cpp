// SPDX-License-Identifier: GPL-3.0-or-later
#include "PacketModulator.h"

#include <cmath>
#include <numbers>

namespace orvanta::tools {

namespace {

constexpr std::uint8_t kFlag = 0x7E;
constexpr double kAmplitude = 16000;
constexpr double kMarkHz = 1200;
constexpr double kSpaceHz = 2200;

}  // namespace

PacketModulator::PacketModulator(Modem modem, int sampleRate)
    : modem_(modem), sampleRate_(sampleRate), baud_(modem == Modem::Afsk1200 ? 1200 : 9600) {}

// Bitwise reflected CRC: 0x8408 is polynomial 0x1021 with its bits reversed, so the register
// shifts right. Empty input leaves 0xFFFF, which the final XOR turns into 0x0000.
std::uint16_t PacketModulator::Fcs(std::span<const std::uint8_t> bytes) {
    std::uint16_t crc = 0xFFFF;
    for (const std::uint8_t b : bytes) {
        crc ^= b;
        for (int i = 0; i < 8; ++i) {
            crc = (crc & 1) != 0 ? static_cast<std::uint16_t>((crc >> 1) ^ 0x8408)
                                 : static_cast<std::uint16_t>(crc >> 1);
        }
    }
    return static_cast<std::uint16_t>(crc ^ 0xFFFF);
}

void PacketModulator::AppendFrame(std::span<const std::uint8_t> ax25,
                                  std::vector<std::int16_t>& pcm) {
    // A preamble of flags lets the receiver's clock and (for 9600) its
    // descrambler settle before the frame.
    AppendFlags(baud_ / 8 / 4, pcm);  // a quarter second
    // The stuffing count starts at zero for the frame's first byte.
    onesInARow_ = 0;
    for (const std::uint8_t b : ax25) {
        AppendByte(b, true, pcm);
    }
    // The FCS covers the unstuffed frame bytes. Its two bytes are stuffed like the data, and the
    // four closing flags end the frame.
    const std::uint16_t fcs = Fcs(ax25);
    AppendByte(static_cast<std::uint8_t>(fcs & 0xFF), true, pcm);
    AppendByte(static_cast<std::uint8_t>(fcs >> 8), true, pcm);
    AppendFlags(4, pcm);
}

void PacketModulator::AppendSilence(int milliseconds, std::vector<std::int16_t>& pcm) {
    // The rate is divided by 1000 first: 48000 gives 48 samples per ms, so 200 ms gives 9600
    // samples.
    pcm.insert(pcm.end(), static_cast<std::size_t>(sampleRate_ / 1000 * milliseconds), 0);
}

void PacketModulator::AppendFlags(int count, std::vector<std::int16_t>& pcm) {
    for (int i = 0; i < count; ++i) {
        // Flags are never stuffed, because their run of six 1s is what marks the edge of a frame.
        AppendByte(kFlag, false, pcm);
    }
}

// Bits go out least significant first; inside a frame a 0 is stuffed after
// five 1s in a row, so the data never looks like a flag.
void PacketModulator::AppendByte(std::uint8_t byte, bool stuffed, std::vector<std::int16_t>& pcm) {
    for (int i = 0; i < 8; ++i) {
        const int bit = (byte >> i) & 1;
        AppendBit(bit, pcm);
        if (!stuffed) {
            onesInARow_ = 0;
            continue;
        }
        // The count is a member, so a run of 1s carries over from one byte to the next. Two 0xFF
        // bytes in a row get a 0 inserted after every fifth 1.
        onesInARow_ = bit != 0 ? onesInARow_ + 1 : 0;
        if (onesInARow_ == 5) {
            AppendBit(0, pcm);
            onesInARow_ = 0;
        }
    }
}

// NRZI: a 0 changes the level, a 1 keeps it.
void PacketModulator::AppendBit(int bit, std::vector<std::int16_t>& pcm) {
    if (bit == 0) {
        // The level is a member, so NRZI continues from where the previous frame left it.
        nrziLevel_ ^= 1;
    }
    int level = nrziLevel_;
    if (modem_ == Modem::G3ruh9600) {
        // Each output bit is the input XOR the outputs 12 and 17 bits earlier (bits 11 and 16 of
        // the history). The output is then shifted in, and the mask keeps 17 bits. The state
        // persists across frames, so the receiver's descrambler stays in step.
        level =
            (level ^ static_cast<int>(scrambler_ >> 16) ^ static_cast<int>(scrambler_ >> 11)) & 1;
        scrambler_ = ((scrambler_ << 1) | static_cast<std::uint32_t>(level)) & 0x1FFFF;
    }
    AppendLevel(level, pcm);
}

void PacketModulator::AppendLevel(int level, std::vector<std::int16_t>& pcm) {
    // Fractional samples per bit are carried forward. At 48000 / 1200 every bit gets exactly 40.
    // At 44100 / 9600 = 4.59375, bits get 4 or 5 samples, and the long-run average stays right.
    samplesDue_ += static_cast<double>(sampleRate_) / baud_;
    const int samples = static_cast<int>(samplesDue_);
    samplesDue_ -= samples;
    for (int i = 0; i < samples; ++i) {
        // For 9600 this is a square wave of ±16000. AFSK replaces it below with a sine sample.
        double value = level != 0 ? kAmplitude : -kAmplitude;
        if (modem_ == Modem::Afsk1200) {
            const double hz = level != 0 ? kMarkHz : kSpaceHz;
            // The phase carries over from bit to bit, so switching between 1200 and 2200 Hz causes
            // no jump in the waveform. The wrap keeps the value below about 2π.
            phase_ += 2 * std::numbers::pi * hz / sampleRate_;
            if (phase_ > 2 * std::numbers::pi) {
                phase_ -= 2 * std::numbers::pi;
            }
            value = kAmplitude * std::sin(phase_);
        }
        pcm.push_back(static_cast<std::int16_t>(value));
    }
}

}  // namespace orvanta::tools
