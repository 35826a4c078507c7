// 16-bit PCM WAV files: the one format every SDL2_mixer build plays.
#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

#include "synth/Audio.h"

namespace synth {

// Full scale ±1 maps to ±32767; anything beyond is clamped.
std::int16_t to_pcm16(float sample);

std::vector<std::uint8_t> encode_wav(const Audio& audio);

// Throws std::runtime_error naming the file when it cannot be written.
void write_wav(const std::filesystem::path& path, const Audio& audio);

}  // namespace synth
