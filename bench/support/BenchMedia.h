#pragma once

#include <zlib.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "platform/assets/ArchivePacker.h"

// The media files a benchmark packs into its archives, written without the program's own code:
// RGBA pictures and 16-bit mono sounds whose content the benchmark chooses, so that their size
// and their decoding cost are those it means to measure.
class BenchMedia {
public:
    // A square RGBA PNG of `size` pixels. byte(x, y) gives the byte at offset x of row y (four a
    // pixel), called row by row from the top, left to right.
    template <class Byte>
    static void WritePng(const std::string& path, int size, Byte byte) {
        std::vector<uint8_t> raw;
        for (int y = 0; y < size; ++y) {
            raw.push_back(0);  // no filter
            for (int x = 0; x < size * 4; ++x)
                raw.push_back(byte(x, y));
        }
        uLongf packedSize = compressBound(static_cast<uLong>(raw.size()));
        std::vector<uint8_t> packed(packedSize);
        compress(packed.data(), &packedSize, raw.data(), static_cast<uLong>(raw.size()));
        packed.resize(packedSize);
        std::vector<uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
        std::vector<uint8_t> header;
        Put32(header, static_cast<uint32_t>(size));
        Put32(header, static_cast<uint32_t>(size));
        header.insert(header.end(), {8, 6, 0, 0, 0});  // 8 bits, RGBA
        Chunk(png, "IHDR", header);
        Chunk(png, "IDAT", packed);
        Chunk(png, "IEND", {});
        Write(path, png);
    }

    // A 16-bit mono WAV of `frames` samples at 48 kHz; sample(i) gives sample i.
    template <class Sample>
    static void WriteWav(const std::string& path, int frames, Sample sample) {
        std::vector<uint8_t> wav;
        auto le = [&](uint32_t v, int bytes) {
            for (int i = 0; i < bytes; ++i)
                wav.push_back(static_cast<uint8_t>(v >> (8 * i)));
        };
        wav.insert(wav.end(), {'R', 'I', 'F', 'F'});
        le(static_cast<uint32_t>(36 + frames * 2), 4);
        wav.insert(wav.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
        le(16, 4), le(1, 2), le(1, 2), le(48000, 4), le(96000, 4), le(2, 2), le(16, 2);
        wav.insert(wav.end(), {'d', 'a', 't', 'a'});
        le(static_cast<uint32_t>(frames * 2), 4);
        for (int i = 0; i < frames; ++i)
            le(static_cast<uint16_t>(sample(i)), 2);
        Write(path, wav);
    }

    // Packs the folder `src` into the archive `out`. A benchmark cannot run without its archive,
    // so a failure aborts.
    static void Pack(const std::string& src, const std::string& out) {
        std::string error;
        if (!platform::ArchivePacker::PackFolder(src, out, &error)) {
            std::fprintf(stderr, "packing failed: %s\n", error.c_str());
            std::abort();
        }
    }

private:
    static void Put32(std::vector<uint8_t>& out, uint32_t v) {
        for (int shift = 24; shift >= 0; shift -= 8)
            out.push_back(static_cast<uint8_t>(v >> shift));
    }

    static void Chunk(std::vector<uint8_t>& out, const char* type,
                      const std::vector<uint8_t>& data) {
        Put32(out, static_cast<uint32_t>(data.size()));
        std::vector<uint8_t> body(type, type + 4);
        body.insert(body.end(), data.begin(), data.end());
        out.insert(out.end(), body.begin(), body.end());
        Put32(out, static_cast<uint32_t>(crc32(0, body.data(), static_cast<uInt>(body.size()))));
    }

    static void Write(const std::string& path, const std::vector<uint8_t>& bytes) {
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()),
                   static_cast<std::streamsize>(bytes.size()));
    }
};
