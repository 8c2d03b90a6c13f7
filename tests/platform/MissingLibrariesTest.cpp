// The libraries loaded at their first use (libzip, libwebp, TurboJPEG, kissfft), missing when
// the program runs: each use fails as a damaged file does, with the reason logged, and nothing
// crashes. The checks run in a child copy of this test program whose dlopen refuses their
// names (tests/support/HideLibraries.c, preloaded).

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "platform/assets/Archive.h"
#include "platform/assets/ArchivePacker.h"
#include "platform/assets/ArchiveRequest.h"
#include "platform/audio/SpectrumAnalyzer.h"
#include "platform/io/Jpeg.h"
#include "platform/io/RgbImage.h"
#include "platform/render/Texture.h"
#include "support/ChildTest.h"
#include "support/LogCapture.h"
#include "support/MediaFixtures.h"
#include "support/TempFolder.h"

using namespace platform;
using testsupport::LogCapture;
using testsupport::MediaFixtures;
using testsupport::TempFolder;

namespace {

constexpr const char* kArchiveVariable = "ADV_TEST_GOOD_ARCHIVE";
const std::string kFormats = std::string(ADV_TEST_FIXTURES) + "/assets/images/formats/";

TEST(MissingLibraries, EachUseFailsAsADamagedFileDoesAndIsLogged) {
    const char* archive = std::getenv(kArchiveVariable);
    if (!archive) GTEST_SKIP() << "run in a child by MissingLibraries.AreSeenInAChildWithout";

    // A good archive: its request completes as failed, with the reason on the log.
    {
        LogCapture log;
        auto request = Archive::OpenAsync(archive);
        for (int i = 0; i < 5000 && !request->IsDone(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        ASSERT_TRUE(request->IsDone());
        EXPECT_FALSE(request->Succeeded());
        EXPECT_EQ(request->GetArchive(), nullptr);
        EXPECT_NE(request->Error().find("libzip could not be loaded"), std::string::npos)
            << request->Error();
        EXPECT_TRUE(log.Contains("could not be opened: libzip could not be loaded"));
        EXPECT_EQ(log.Count("libzip could not be loaded"), 2)
            << "the reason once, the request once";
        std::string error;
        EXPECT_EQ(Archive::Open(archive, &error), nullptr) << "asked again, the same answer";
        EXPECT_NE(error.find("libzip could not be loaded"), std::string::npos);
    }
    // Packing fails with the reason.
    {
        TempFolder dir;
        MediaFixtures::WritePng(dir / "a.png", 2, 2, 0xff0000ff);
        std::string error;
        EXPECT_FALSE(ArchivePacker::PackFolder(dir.Path(), dir / "out.zip", &error));
        EXPECT_NE(error.find("libzip could not be loaded"), std::string::npos) << error;
    }
    // Pictures of the formats whose decoder is missing are refused and logged; PNG still decodes.
    struct Picture {
        const char* file;
        const char* reason;
    };
    for (const Picture& p : {Picture{"rgba_lossless.webp", "libwebp could not be loaded"},
                             Picture{"rgb.jpg", "TurboJPEG could not be loaded"}}) {
        LogCapture log;
        EXPECT_EQ(Texture::Decode(MediaFixtures::ReadBytes(kFormats + p.file), p.file, true),
                  nullptr)
            << p.file;
        EXPECT_TRUE(log.Contains("Image could not be decoded: " + std::string(p.file))) << p.file;
        EXPECT_TRUE(log.Contains(p.reason)) << p.file;
    }
    EXPECT_NE(Texture::Decode(MediaFixtures::ReadBytes(kFormats + "rgba8.png"), "png", true),
              nullptr);
    // Save thumbnails cannot be written or read.
    RgbImage image(4, 4);
    std::string jpeg;
    EXPECT_FALSE(Jpeg::Encode(image, Jpeg::DefaultQuality, jpeg));
    RgbImage decoded;
    EXPECT_FALSE(Jpeg::Decode(MediaFixtures::ReadBytes(kFormats + "rgb.jpg"), decoded));
    EXPECT_TRUE(decoded.Empty());
    // A spectrum reads as silence.
    LogCapture log;
    std::vector<float> samples(64, 0.5f), bins(32, -1.0f);
    SpectrumAnalyzer::Compute(samples, bins, FftWindow::Hanning);
    EXPECT_EQ(bins, std::vector<float>(32, 0.0f));
    EXPECT_EQ(log.Count("kissfft could not be loaded"), 1);
}

TEST(MissingLibraries, AreSeenInAChildWithout) {
    if (std::getenv(kArchiveVariable)) GTEST_SKIP() << "the child's own copy";
    // The archive is good: this process, which has libzip, opens it.
    TempFolder dir;
    std::filesystem::create_directories(dir / "src");
    MediaFixtures::WritePng(dir / "src/bg.png", 4, 4, 0x00ff00ff);
    const std::string archive = dir / "good.zip";
    std::string error;
    ASSERT_TRUE(ArchivePacker::PackFolder(dir / "src", archive, &error)) << error;
    ASSERT_NE(Archive::Open(archive, &error), nullptr) << error;

    testsupport::ChildTest::ExpectPasses(
        std::string("ADV_HIDE_LIBRARIES=libzip.so:libwebp.so:libturbojpeg.so:libkissfft ") +
            "LD_PRELOAD='" + ADV_HIDE_LIBRARIES_MODULE + "' " + kArchiveVariable + "='" + archive +
            "' ASAN_OPTIONS=\"${ASAN_OPTIONS:+$ASAN_OPTIONS:}verify_asan_link_order=0\"",
        "MissingLibraries.EachUseFailsAsADamagedFileDoesAndIsLogged");
}

}  // namespace
