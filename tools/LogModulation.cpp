// SPDX-License-Identifier: GPL-3.0-or-later
#include "LogModulation.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>

#include "PacketModulator.h"
#include "kiss/KissFraming.h"
#include "kiss/TimeStampRule.h"
#include "model/FileError.h"

namespace orvanta::tools {

namespace {

class Modulating : public FrameHandler {
  public:
    Modulating(PacketModulator& modulator, std::vector<std::int16_t>& pcm)
        : modulator_(modulator), pcm_(pcm) {}

    // A frame is dropped if its span size differs from the reported length, if it has fewer than
    // two bytes, if its first byte is not command 0, or if TimeStampRule takes it for a logger
    // time stamp. The command byte is cut off before modulation, and each frame is followed by 20
    // ms of silence so the receiving modem hears the frames apart.
    void OnFrame(std::span<const std::uint8_t> frame, std::size_t length) override {
        if (frame.size() != length || frame.size() < 2 || frame[0] != 0x00 ||
            TimeStampRule::IsTimeStamp(frame, length)) {
            return;
        }
        modulator_.AppendFrame(frame.subspan(1), pcm_);
        modulator_.AppendSilence(20, pcm_);
    }

  private:
    PacketModulator& modulator_;
    std::vector<std::int16_t>& pcm_;
};

}  // namespace

std::vector<std::int16_t> LogModulation::Modulate(const std::filesystem::path& log, int baud,
                                                  int sampleRate) {
    // Opened in binary mode so every log byte, including FEND and FESC, reaches the splitter
    // unchanged.
    std::ifstream in(log, std::ios::binary);
    if (!in) {
        // errno still holds the reason the open failed, so the FileError names both the path and
        // the cause.
        throw FileError(log.string(), std::strerror(errno));
    }
    const std::vector<std::uint8_t> bytes(std::istreambuf_iterator<char>(in), {});
    // Any baud other than 9600 selects AFSK.
    PacketModulator modulator(
        baud == 9600 ? PacketModulator::Modem::G3ruh9600 : PacketModulator::Modem::Afsk1200,
        sampleRate);
    std::vector<std::int16_t> pcm;
    // 200 ms of lead-in silence, then the frames, then 500 ms of tail. Start, Feed and Finish are
    // called in that order on one splitter, with one handler receiving every frame.
    modulator.AppendSilence(200, pcm);
    Modulating handler(modulator, pcm);
    KissFrameSplitter splitter;
    splitter.Start();
    splitter.Feed(bytes, handler);
    splitter.Finish(handler);
    modulator.AppendSilence(500, pcm);
    return pcm;
}

}  // namespace orvanta::tools
