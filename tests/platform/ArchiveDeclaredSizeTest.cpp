/*
 * Checks that archives and pictures are measured by what they declare before they are unpacked.
 * Small zip and PNG files are built byte by byte in memory with sizes of the test's choosing,
 * written to a temporary folder and loaded through Archive and Texture. Honest files go through
 * the same paths and must still load, so a check that refuses too much fails as well. The log is
 * captured around each load, because the refusal's text tells which check spoke.
 */
#include <gtest/gtest.h>
#include <zlib.h>

#include <chrono>
#include <cstdint>
#include <string>
#include <thread>
#include <vector>

#include "platform/assets/Archive.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture.h"
#include "support/LogCapture.h"
#include "support/MediaFixtures.h"
#include "support/TempFolder.h"

using namespace platform;
using testsupport::LogCapture;
using testsupport::MediaFixtures;
using testsupport::TempFolder;

namespace {

// Appends the lowest bytes first, as zip wants its numbers: 0x04034b50 in 4 bytes becomes 50 4b 03
// 04. Higher bytes that do not fit the count are dropped.
void Put(std::vector<uint8_t>& out, uint64_t value, int bytes) {
    for (int i = 0; i < bytes; ++i)
        out.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

// Packs the text in one call, which works because deflateBound gives a buffer large enough for the
// whole result. The buffer is cut to the bytes really written afterwards.
std::vector<uint8_t> Deflate(const std::string& text) {
    z_stream z{};
    // Negative window bits give raw deflate data without zlib's header and trailer, which is what
    // a zip entry holds.
    deflateInit2(&z, 9, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY);
    std::vector<uint8_t> out(deflateBound(&z, text.size()));
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(text.data()));
    z.avail_in = static_cast<uInt>(text.size());
    z.next_out = out.data();
    z.avail_out = static_cast<uInt>(out.size());
    deflate(&z, Z_FINISH);
    out.resize(z.total_out);
    deflateEnd(&z);
    return out;
}

// A zip file of one entry written by hand, so that its table of contents can declare sizes the
// data does not have. Sizes past 32 bits go into a zip64 extra field.
struct ZipEntry {
    std::string name;
    std::string text;  // what the entry really holds
    // false stores the text as it is, with method 0 in the headers.
    bool deflate = true;
    uint64_t declaredSize = 0;    // 0: the true size
    uint64_t declaredStored = 0;  // 0: the true stored size
};

// Lays out local header, data, central header and end record, in that order. Only the sizes can be
// false: the data and its checksum always belong to the text.
std::vector<uint8_t> OneEntryZip(const ZipEntry& e) {
    const std::vector<uint8_t> data =
        e.deflate ? Deflate(e.text) : std::vector<uint8_t>(e.text.begin(), e.text.end());
    const uint64_t size = e.declaredSize ? e.declaredSize : e.text.size();
    const uint64_t stored = e.declaredStored ? e.declaredStored : data.size();
    // 0xffffffff itself is the mark for "see the extra field", so it already needs zip64.
    // 4,000,000,000 is below it and stays in the plain 32-bit field.
    const bool zip64 = size >= 0xffffffffu || stored >= 0xffffffffu;
    // Zip takes the checksum of the unpacked text, not of the deflated data.
    const uint32_t crc = static_cast<uint32_t>(
        crc32(0, reinterpret_cast<const Bytef*>(e.text.data()), static_cast<uInt>(e.text.size())));
    std::vector<uint8_t> extra;
    if (zip64) {
        // Field id 1 and a length of 16, then the unpacked size before the stored one, 8 bytes
        // each. The whole field is 20 bytes.
        Put(extra, 1, 2);
        Put(extra, 16, 2);
        Put(extra, size, 8);
        Put(extra, stored, 8);
    }
    // Both headers share their middle part. The central one adds a version in front and more
    // fields behind, and as both are filled from the same values they agree even on a false size.
    auto header = [&](std::vector<uint8_t>& out, bool central) {
        Put(out, central ? 0x02014b50 : 0x04034b50, 4);
        if (central) Put(out, 45, 2);
        Put(out, zip64 ? 45 : 20, 2);
        Put(out, 0, 2);
        Put(out, e.deflate ? 8 : 0, 2);
        Put(out, 0, 4);  // time and date
        Put(out, crc, 4);
        Put(out, zip64 ? 0xffffffffu : stored, 4);
        Put(out, zip64 ? 0xffffffffu : size, 4);
        Put(out, e.name.size(), 2);
        Put(out, extra.size(), 2);
        if (central) {
            Put(out, 0, 2);  // comment
            Put(out, 0, 2);  // disk
            Put(out, 0, 2);  // internal attributes
            Put(out, 0, 4);  // external attributes
            // Zero, because the local header is the first thing in the file.
            Put(out, 0, 4);              // the local header's offset
        }
        out.insert(out.end(), e.name.begin(), e.name.end());
        out.insert(out.end(), extra.begin(), extra.end());
    };
    std::vector<uint8_t> zip;
    header(zip, false);
    zip.insert(zip.end(), data.begin(), data.end());
    // Taken after the local header and the data, since the end record needs the directory's offset
    // and length.
    const size_t directory = zip.size();
    header(zip, true);
    const size_t directorySize = zip.size() - directory;
    // The end record: two disk numbers in one 4-byte zero, the entry count twice, the directory's
    // size and offset, and an empty comment. It comes to 22 bytes.
    Put(zip, 0x06054b50, 4);
    Put(zip, 0, 4);
    Put(zip, 1, 2);
    Put(zip, 1, 2);
    Put(zip, directorySize, 4);
    Put(zip, directory, 4);
    Put(zip, 0, 2);
    return zip;
}

// Starts "0 7919 15838 " and goes on past 3,000,000 characters. The numbers vary, so the text does
// not shrink to almost nothing, and they are the same on each run.
std::string LongText() {
    std::string text;
    for (int64_t i = 0; text.size() < 3'000'000; ++i)
        text += std::to_string(i * 7919 % 100003) + " ";
    return text;
}

TEST(ArchiveDeclaredSizes, EntriesThatDeclareMoreThanTheyHoldAreRefusedBeforeAnyAllocation) {
    TempFolder dir;
    // Three honest entries, then five with a false size. The texts differ by check: a deflated
    // entry is held against its compressed bytes, a stored one must have equal sizes, as "stored
    // words" has 12.
    const struct {
        const char* what;
        ZipEntry entry;
        const char* refusal;  // nullptr: the entry reads back whole
    } cases[] = {
        {"an honest small entry", {"notes.txt", "some words, some words", true, 0, 0}, nullptr},
        {"an honest entry over several read chunks", {"long.txt", LongText(), true, 0, 0}, nullptr},
        {"an honest stored entry", {"plain.txt", "stored words", false, 0, 0}, nullptr},
        {"4 GB from a few compressed bytes",
         {"notes.txt", "some words", true, 4'000'000'000u, 0},
         "declares 4000000000 bytes from"},
        {"4 GB stored in a few bytes",
         {"plain.txt", "stored words", false, 4'000'000'000u, 0},
         "declares 4000000000 bytes but stores 12"},
        {"a zip64 size of 2^62", {"notes.txt", "some words", true, 1ull << 62, 0}, "declares"},
        {"more stored bytes than the file has",
         {"notes.txt", "some words", true, 0, 1ull << 40},
         "stored bytes in an archive of"},
        {"a size past a signed 64-bit count", {"notes.txt", "x", true, ~0ull, 0}, "declares"},
    };
    for (const auto& c : cases) {
        const std::string path = dir / "one.zip";
        MediaFixtures::WriteBytes(path, OneEntryZip(c.entry));
        std::string error;
        auto archive = Archive::Open(path, &error);
        // A false entry does not keep the archive from opening. It is refused when it is loaded.
        ASSERT_NE(archive, nullptr) << c.what << ": " << error;
        // Assets go by the file name without its extension: notes.txt is asked for as notes.
        const std::string asset = c.entry.name.substr(0, c.entry.name.find('.'));
        LogCapture log;
        const MediaBytes bytes = archive->LoadBytes(asset);
        if (!c.refusal) {
            ASSERT_NE(bytes, nullptr) << c.what;
            EXPECT_EQ(std::string(bytes->begin(), bytes->end()), c.entry.text) << c.what;
            EXPECT_TRUE(log.Errors().empty()) << c.what;
            continue;
        }
        EXPECT_EQ(bytes, nullptr) << c.what;
        ASSERT_EQ(log.Errors().size(), 1u) << c.what;
        EXPECT_NE(log.Errors()[0].find(c.refusal), std::string::npos) << log.Errors()[0];
    }

    // A manifest that declares gigabytes: the archive is refused with the reason.
    MediaFixtures::WriteBytes(dir / "m.zip",
                              OneEntryZip({"manifest.json", "{}", true, 4'000'000'000u, 0}));
    std::string error;
    LogCapture log;
    // The manifest is read while opening, so here the false size fails the request and not a later
    // load.
    auto request = Archive::OpenAsync(dir / "m.zip");
    for (int i = 0; i < 5000 && !request->IsDone(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ASSERT_TRUE(request->IsDone());
    EXPECT_FALSE(request->Succeeded());
    EXPECT_NE(request->Error().find("manifest.json declares 4000000000 bytes"), std::string::npos)
        << request->Error();
    EXPECT_TRUE(log.Contains("could not be opened"));
}

// A PNG file of a chunk signature, IHDR, an empty IDAT and IEND, with true checksums.
std::vector<uint8_t> PngHeaderOnly(uint32_t width, uint32_t height) {
    std::vector<uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    // Writes length, type, body and checksum. The length counts the body alone, while the checksum
    // covers type and body.
    auto chunk = [&](const char* type, std::vector<uint8_t> body) {
        std::vector<uint8_t> typed(type, type + 4);
        typed.insert(typed.end(), body.begin(), body.end());
        // PNG numbers go highest byte first, the reverse of Put: a width of 16000 is 00 00 3e 80.
        for (int i = 3; i >= 0; --i)
            png.push_back(static_cast<uint8_t>(body.size() >> (8 * i)));
        png.insert(png.end(), typed.begin(), typed.end());
        const uint32_t crc = static_cast<uint32_t>(crc32(0, typed.data(), typed.size()));
        for (int i = 3; i >= 0; --i)
            png.push_back(static_cast<uint8_t>(crc >> (8 * i)));
    };
    std::vector<uint8_t> ihdr;
    for (uint32_t v : {width, height}) {
        for (int i = 3; i >= 0; --i)
            ihdr.push_back(static_cast<uint8_t>(v >> (8 * i)));
    }
    ihdr.insert(ihdr.end(), {8, 6, 0, 0, 0});  // 8-bit RGBA
    chunk("IHDR", ihdr);
    chunk("IDAT", {0x78, 0x9c, 0x03, 0x00, 0x00, 0x00, 0x00, 0x01});
    chunk("IEND", {});
    return png;
}

TEST(ArchiveDeclaredSizes, PicturesThatDeclareTooManyPixelsAreRefusedUndecoded) {
    TempFolder dir;
    // A file of 65 bytes that declares 256,000,000 pixels, which would be 1,024,000,000 bytes as
    // RGBA.
    const auto huge = PngHeaderOnly(16000, 16000);
    const std::string hugeText(huge.begin(), huge.end());
    // Stored with true sizes, so the zip checks pass and the refusal has to come from the
    // picture's own header.
    MediaFixtures::WriteBytes(dir / "p.zip", OneEntryZip({"big.png", hugeText, false, 0, 0}));
    auto archive = Archive::Open(dir / "p.zip", nullptr);
    ASSERT_NE(archive, nullptr);
    LogCapture log;
    EXPECT_EQ(archive->LoadAsset<Sprite>("big"), nullptr);
    EXPECT_TRUE(log.Contains("declares 16000x16000 pixels"))
        << testing::PrintToString(log.Errors());

    // A picture file is measured the same way before it is decoded.
    log.Clear();
    MediaFixtures::WriteBytes(dir / "big.png", huge);
    EXPECT_EQ(Texture::Load(dir / "big.png", true), nullptr);
    EXPECT_TRUE(log.Contains("declares 16000x16000 pixels"));

    // What is not a PNG, JPEG or WebP picture never reaches a decoder, whatever it claims to be.
    log.Clear();
    // The length is given because the text consists of zero bytes after "BM", the mark of a BMP
    // file.
    const std::string bmp = "BM" + std::string(60, '\0');
    EXPECT_EQ(Texture::DecodeOffThread({reinterpret_cast<const uint8_t*>(bmp.data()), bmp.size()},
                                       "fake"),
              nullptr);
    EXPECT_TRUE(log.Contains("not a PNG, JPEG or WebP picture"));

    // A picture within the limit still decodes.
    MediaFixtures::WritePng(dir / "small.png", 3, 2, 0xff00ffff);
    const auto small = MediaFixtures::ReadBytes(dir / "small.png");
    auto texture = Texture::DecodeOffThread(small, "small");
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->Width(), 3);
    EXPECT_EQ(texture->Height(), 2);
    // Load names the texture after its file, whereas DecodeOffThread is handed a name.
    auto loaded = Texture::Load(dir / "small.png", true);
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->Width(), 3);
    EXPECT_EQ(loaded->Name(), "small");
}

}  // namespace
