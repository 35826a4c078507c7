/*
 * Builds a complete WAV file in memory, a 44-byte header followed by the samples as 16-bit
 * integers, and then writes it to disk in one call. Encoding does not touch the disk, so its bytes
 * can be compared directly.
 */
#include "synth/WavWriter.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <stdexcept>
#include <string_view>

namespace synth {

namespace {

void put_text(std::vector<std::uint8_t>& out, std::string_view text) {
    out.insert(out.end(), text.begin(), text.end());
}

// WAV is little-endian whatever the machine is.
void put_le(std::vector<std::uint8_t>& out, std::uint32_t value, int bytes) {
    // Lowest byte first: 22050 is 0x5622 and is written as 22 56.
    for (int i = 0; i < bytes; ++i) {
        out.push_back(static_cast<std::uint8_t>((value >> (8 * i)) & 0xFFu));
    }
}

}  // namespace

std::int16_t to_pcm16(float sample) {
    // Clamping comes before the cast, which could not hold larger values. Halves round away from
    // zero: 0.5 scales to 16383.5 and becomes 16384.
    const double scaled = std::clamp(static_cast<double>(sample), -1.0, 1.0) * 32767.0;
    return static_cast<std::int16_t>(std::lround(scaled));
}

std::vector<std::uint8_t> encode_wav(const Audio& audio) {
    const auto channels = static_cast<std::uint32_t>(audio.channels);
    const auto rate = static_cast<std::uint32_t>(audio.sample_rate);
    const auto data_bytes = static_cast<std::uint32_t>(audio.samples.size() * 2);
    std::vector<std::uint8_t> out;
    out.reserve(44 + data_bytes);
    put_text(out, "RIFF");
    // Counts everything after this field, so the 44 header bytes less the first 8.
    put_le(out, 36 + data_bytes, 4);
    put_text(out, "WAVE");
    put_text(out, "fmt ");
    put_le(out, 16, 4);  // size of the format chunk
    put_le(out, 1, 2);   // integer PCM
    put_le(out, channels, 2);
    put_le(out, rate, 4);
    put_le(out, rate * channels * 2, 4);  // bytes per second
    put_le(out, channels * 2, 2);         // bytes per frame
    put_le(out, 16, 2);                   // bits per sample
    put_text(out, "data");
    put_le(out, data_bytes, 4);
    for (const float s : audio.samples) {
        // The unsigned cast keeps the two's-complement bits: −8192 becomes 0xE000, written as 00
        // E0.
        put_le(out, static_cast<std::uint16_t>(to_pcm16(s)), 2);
    }
    return out;
}

void write_wav(const std::filesystem::path& path, const Audio& audio) {
    const std::vector<std::uint8_t> bytes = encode_wav(audio);
    // Replaces an existing file. Opening and writing are checked apart so the error says which one
    // failed.
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    if (!file) {
        throw std::runtime_error("cannot open " + path.string() + " for writing");
    }
    file.write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
    if (!file) {
        throw std::runtime_error("cannot write " + path.string());
    }
}

}  // namespace synth
