#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace testsupport {

// Small media files for fixtures, written without the program's own code.
class MediaFixtures {
public:
    // An RGBA PNG of one colour (r, g, b, a).
    static void WritePng(const std::string& path, int width, int height, uint32_t rgba);
    // A 16-bit mono WAV of a sine tone at 48 kHz.
    static void WriteWav(const std::string& path, double seconds, double frequency);
    // A short H.264 movie with a sound track, made with the ffmpeg command; false if that fails.
    static bool WriteMovie(const std::string& path, int width, int height, double seconds);
    // One second at 30 fps, 64 × 36, whose picture n is grey 8n (so a picture tells its own
    // number), with a 1 kHz stereo tone; false if the ffmpeg command fails.
    static bool WriteCountingMovie(const std::string& path);
    // Writes text to a file (folders must exist).
    static void WriteText(const std::string& path, const std::string& text);
    static std::vector<uint8_t> ReadBytes(const std::string& path);
    static void WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes);
};

}  // namespace testsupport
