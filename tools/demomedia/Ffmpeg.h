#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace demomedia {

// One run of the ffmpeg command that reads raw samples or frames on its standard input. The
// flags that make its output repeatable (bit-exact muxing and scaling, one encoder thread, no
// metadata) are added by the helpers below.
class Ffmpeg {
public:
    static void SetProgram(std::string path);

    explicit Ffmpeg(const std::vector<std::string>& args);
    ~Ffmpeg();
    Ffmpeg(const Ffmpeg&) = delete;
    Ffmpeg& operator=(const Ffmpeg&) = delete;

    void Write(const void* data, size_t bytes);
    // Closes the input and waits; throws when the command failed.
    void Finish();

    // Encodes interleaved float samples to Ogg Vorbis.
    static void EncodeVorbis(const std::vector<float>& samples, int channels, int rate,
                             const std::string& outPath, double quality);
    // Raw float samples written to a file, for a movie's sound track.
    static void WriteRawAudio(const std::vector<float>& samples, const std::string& path);
    // Arguments for an H.264 movie read as RGB frames from standard input, with an optional
    // raw stereo sound track from a file.
    static std::vector<std::string> MovieArgs(int width, int height, int fps,
                                              const std::string& audioPath, int audioRate,
                                              const std::string& outPath);

private:
    int input_ = -1;
    int pid_ = -1;
    std::string what_;
};

}  // namespace demomedia
