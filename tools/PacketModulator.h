// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace orvanta::tools {

// Turns AX.25 frames into the audio a packet radio transmitter sends, so a
// real modem can be fed the project's beacons: HDLC framing with flags, the
// frame check sequence and bit stuffing, NRZI, and then either 1200 baud
// AFSK (Bell 202: 1200 Hz mark, 2200 Hz space) or 9600 baud G3RUH baseband
// (scrambled with 1 + x^12 + x^17). Samples are 16-bit signed mono.
class PacketModulator {
  public:
    enum class Modem { Afsk1200, G3ruh9600 };

    PacketModulator(Modem modem, int sampleRate);

    // One frame (address field first, no KISS command byte, no checksum).
    void AppendFrame(std::span<const std::uint8_t> ax25, std::vector<std::int16_t>& pcm);
    void AppendSilence(int milliseconds, std::vector<std::int16_t>& pcm);

    // The frame check sequence as AX.25 sends it: CRC-16-CCITT, reflected,
    // initial value and final XOR 0xFFFF, low byte first.
    static std::uint16_t Fcs(std::span<const std::uint8_t> bytes);

  private:
    void AppendFlags(int count, std::vector<std::int16_t>& pcm);
    void AppendByte(std::uint8_t byte, bool stuffed, std::vector<std::int16_t>& pcm);
    void AppendBit(int bit, std::vector<std::int16_t>& pcm);      // before NRZI
    void AppendLevel(int level, std::vector<std::int16_t>& pcm);  // after NRZI

    Modem modem_;
    int sampleRate_;
    int baud_;
    double samplesDue_ = 0;  // fractional samples carried from bit to bit
    double phase_ = 0;       // AFSK: the tone's phase, kept continuous
    int nrziLevel_ = 0;
    int onesInARow_ = 0;
    std::uint32_t scrambler_ = 0;
};

}  // namespace orvanta::tools
