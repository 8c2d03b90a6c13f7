/*
 * Builds small PNG and WAV files byte by byte in memory, and leaves movies to the ffmpeg command.
 * The builders append each field in the byte order its format wants: big-endian through Put32 and
 * Chunk for PNG, little-endian through PutLe for WAV. Both end in WriteBytes, as WriteText does,
 * which throws when it sees a write fail; the movie methods return false instead.
 */
#include "support/MediaFixtures.h"

#include <zlib.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <numbers>
#include <stdexcept>

namespace testsupport {
namespace {

// Highest byte first, so a colour 0x11223344 lands as r = 11, g = 22, b = 33, a = 44.
void Put32(std::vector<uint8_t>& out, uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(static_cast<uint8_t>(v >> shift));
}

// Lowest byte first, and only as many as asked for: 48000 (0xBB80) in four bytes is 80 BB 00 00.
void PutLe(std::vector<uint8_t>& out, uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i)
        out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

// The length counts the data alone, but the checksum covers the type as well, which is why the two
// are joined first. Empty data is valid and is what IEND has.
void Chunk(std::vector<uint8_t>& out, const char* type, const std::vector<uint8_t>& data) {
    Put32(out, static_cast<uint32_t>(data.size()));
    std::vector<uint8_t> body(type, type + 4);
    body.insert(body.end(), data.begin(), data.end());
    out.insert(out.end(), body.begin(), body.end());
    Put32(out, static_cast<uint32_t>(crc32(0, body.data(), static_cast<uInt>(body.size()))));
}

}  // namespace

void MediaFixtures::WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    // A file that did not open leaves the stream failed too, so this one check covers both cases.
    if (!out) throw std::runtime_error("cannot write " + path);
}

std::vector<uint8_t> MediaFixtures::ReadBytes(const std::string& path) {
    // A file that cannot be opened gives an empty vector, the same as an empty file.
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void MediaFixtures::WriteText(const std::string& path, const std::string& text) {
    WriteBytes(path, std::vector<uint8_t>(text.begin(), text.end()));
}

void MediaFixtures::WritePng(const std::string& path, int width, int height, uint32_t rgba) {
    std::vector<uint8_t> raw;
    for (int y = 0; y < height; ++y) {
        raw.push_back(0);  // no filter
        for (int x = 0; x < width; ++x)
            Put32(raw, rgba);
    }
    // compressBound gives the worst case for the buffer; compress then sets size to the bytes
    // really used, and the resize cuts off the rest.
    uLongf size = compressBound(static_cast<uLong>(raw.size()));
    std::vector<uint8_t> packed(size);
    compress(packed.data(), &size, raw.data(), static_cast<uLong>(raw.size()));
    packed.resize(size);

    std::vector<uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<uint8_t> header;
    Put32(header, static_cast<uint32_t>(width));
    Put32(header, static_cast<uint32_t>(height));
    header.insert(header.end(), {8, 6, 0, 0, 0});  // 8 bits, RGBA
    Chunk(png, "IHDR", header);
    Chunk(png, "IDAT", packed);
    Chunk(png, "IEND", {});
    WriteBytes(path, png);
}

void MediaFixtures::WriteWav(const std::string& path, double seconds, double frequency) {
    constexpr int kRate = 48000;
    // A part of a frame is dropped; half a second gives 24000 frames.
    const auto frames = static_cast<uint32_t>(seconds * kRate);
    std::vector<uint8_t> wav = {'R', 'I', 'F', 'F'};
    // The RIFF size leaves out its own first 8 bytes: a 44-byte header less 8 is 36, plus two
    // bytes a frame, so 24000 frames give 48036.
    PutLe(wav, 36 + frames * 2, 4);
    wav.insert(wav.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    PutLe(wav, 16, 4);
    PutLe(wav, 1, 2);  // PCM
    PutLe(wav, 1, 2);  // mono
    PutLe(wav, kRate, 4);
    // Bytes per second, followed by bytes per frame and bits per sample; the three must agree with
    // the mono 16-bit samples below.
    PutLe(wav, kRate * 2, 4);
    PutLe(wav, 2, 2);
    PutLe(wav, 16, 2);
    wav.insert(wav.end(), {'d', 'a', 't', 'a'});
    PutLe(wav, frames * 2, 4);
    for (uint32_t i = 0; i < frames; ++i) {
        // Half of full scale, so peaks reach about 16384. The casts keep a negative sample's bit
        // pattern: -2 is written as FE FF.
        const double v = 0.5 * std::sin(2 * std::numbers::pi * frequency * i / kRate);
        PutLe(wav, static_cast<uint16_t>(static_cast<int16_t>(std::lround(v * 32767))), 2);
    }
    WriteBytes(path, wav);
}

bool MediaFixtures::WriteMovie(const std::string& path, int width, int height, double seconds) {
    const std::string cmd =
        "ffmpeg -nostdin -loglevel error -y -f lavfi -i testsrc=size=" + std::to_string(width) +
        "x" + std::to_string(height) + ":rate=30:duration=" + std::to_string(seconds) +
        " -f lavfi -i sine=frequency=440:duration=" + std::to_string(seconds) +
        " -c:v libx264 -pix_fmt yuv420p -c:a aac -shortest '" + path + "'";
    return std::system(cmd.c_str()) == 0;
}

bool MediaFixtures::WriteCountingMovie(const std::string& path) {
    // N counts pictures from 0, so the last of the 30 asks for 29 * 8 = 232, still within eight
    // bits. With -g 15 the movie has more than one key frame.
    const std::string cmd =
        "ffmpeg -nostdin -loglevel error -y -f lavfi -i "
        "\"color=c=black:s=64x36:r=30:d=1,format=gray,geq=lum='N*8'\" "
        "-f lavfi -i sine=frequency=1000:sample_rate=48000:duration=1 "
        "-c:v libx264 -preset ultrafast -pix_fmt yuv420p -g 15 -c:a aac -ac 2 '" +
        path + "'";
    return std::system(cmd.c_str()) == 0;
}

}  // namespace testsupport
