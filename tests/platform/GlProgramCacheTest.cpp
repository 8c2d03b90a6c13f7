/*
 * Links shader programs through devices that share one folder and checks, by drawn colour and by
 * the counters of each device's program cache, whether a program came from its file or was
 * compiled. The fixture's context must exist first, since the devices run on it. A test makes a
 * device, builds the program, draws a quad and reads a pixel back, then repeats this with a fresh
 * device on the same folder. The file on disk is the state that passes between devices, while the
 * counters start from zero on a new one.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "platform/io/File.h"
#include "platform/render/gl/GlDevice.h"
#include "support/GlContext.h"
#include "support/RenderFixtures.h"
#include "support/TempFolder.h"

using namespace platform;

namespace {

constexpr const char* kVertex = R"(#version 300 es
in vec3 in_Position;
in vec4 in_Color;
out vec4 v_Color;
void main() {
    v_Color = in_Color;
    gl_Position = vec4(in_Position, 1.0);
}
)";

// The vertex colour with its channels turned around, so that a program that draws at all but is
// not this one shows.
constexpr const char* kFragment = R"(#version 300 es
precision mediump float;
uniform float u_Scale;
in vec4 v_Color;
out vec4 fragColor;
void main() {
    fragColor = vec4(v_Color.b, v_Color.r, v_Color.g, 1.0) * u_Scale;
}
)";

// Programs made on devices that keep them in one folder, drawn into a 2 x 2 target.
class GlProgramCacheTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(gl.Ok()) << "no OpenGL ES 3.0 context (SDL_VIDEODRIVER=offscreen)";
    }

    // A new device on each call, over the same folder, so a later device can find what an earlier
    // one kept.
    std::unique_ptr<GlDevice> Device() { return std::make_unique<GlDevice>(folder / "programs"); }

    // The pixel a quad of colour (255, 128, 0) comes out as under the device's program.
    static std::vector<int> DrawWith(GlDevice& device, uint32_t program) {
        // A null pixel pointer asks for storage only; the quad fills it.
        const uint32_t target = device.CreateTexture(2, 2, TextureFormat::RGBA32, FilterMode::Point,
                                                     TextureWrapMode::Clamp, nullptr);
        const uint32_t framebuffer = device.CreateFramebuffer(target);
        device.BindFramebuffer(framebuffer, {0, 0, 2, 2});
        device.UseProgram(program);
        // GL sets uniforms to zero at link, so without this step u_Scale would turn the output
        // black. A program without that uniform is drawn as it is.
        for (const auto& u : device.ActiveUniforms(program)) {
            const float one = 1.0f;
            if (u.name == "u_Scale") device.SetUniformFloats(u.location, u.type, &one);
        }
        testsupport::RenderFixtures::DrawTargetQuad(device, Color32{255, 128, 0, 255});
        // Four RGBA pixels of four bytes; only the first is returned, without its alpha.
        uint8_t px[16] = {};
        device.ReadPixels(framebuffer, {0, 0, 2, 2}, px);
        device.DestroyFramebuffer(framebuffer);
        device.DestroyTexture(target);
        return {px[0], px[1], px[2]};
    }

    static uint32_t Make(GlDevice& device) {
        std::string error;
        const uint32_t p = device.CreateProgram(kVertex, kFragment, &error);
        EXPECT_NE(p, 0u) << error;
        return p;
    }

    testsupport::GlContext gl{16, 16};
    testsupport::TempFolder folder;
    // The shader puts out (b, r, g), so the quad's (255, 128, 0) becomes (0, 255, 128).
    const std::vector<int> expected{0, 255, 128};
};

TEST_F(GlProgramCacheTest, ALaterDeviceLinksTheProgramFromItsFileAndDrawsTheSame) {
    auto first = Device();
    if (!first->ProgramCache().Enabled()) GTEST_SKIP() << "the driver has no binary formats";
    EXPECT_EQ(DrawWith(*first, Make(*first)), expected);
    EXPECT_EQ(first->ProgramCache().Stores(), 1);
    EXPECT_EQ(first->ProgramCache().Loads(), 0);
    const std::string file = first->ProgramCache().PathFor(kVertex, kFragment);
    EXPECT_TRUE(File::Exists(file));
    // Gone before the next device is made, so what follows can only come from the file.
    first.reset();

    auto second = Device();
    EXPECT_EQ(DrawWith(*second, Make(*second)), expected);
    EXPECT_EQ(second->ProgramCache().Loads(), 1);
    EXPECT_EQ(second->ProgramCache().Stores(), 0);

    // Other sources are another program, and another file.
    std::string error;
    // The two strings are 31 characters each (three names of 9, two separators of 2). If
    // kFragment's expression is edited, find() returns npos and replace() throws.
    std::string other = kFragment;
    other.replace(other.find("v_Color.b, v_Color.r, v_Color.g"), 31,
                  "v_Color.r, v_Color.g, v_Color.b");
    const uint32_t p = second->CreateProgram(kVertex, other, &error);
    ASSERT_NE(p, 0u) << error;
    // With the channels in their plain order the quad's own colour comes out, which a wrongly
    // reused first program would not give.
    EXPECT_EQ(DrawWith(*second, p), (std::vector<int>{255, 128, 0}));
    EXPECT_EQ(second->ProgramCache().Stores(), 1);
    EXPECT_NE(second->ProgramCache().PathFor(kVertex, other), file);
}

// Damage must cost no more than a compile: the drawing stays right, nothing counts as loaded, and
// the file is written anew.
TEST_F(GlProgramCacheTest, ADamagedFileIsCompiledAgainAndKeptAnew) {
    {
        // The block ends this device once the file is kept.
        auto first = Device();
        if (!first->ProgramCache().Enabled()) GTEST_SKIP() << "the driver has no binary formats";
        Make(*first);
    }
    const std::string file = Device()->ProgramCache().PathFor(kVertex, kFragment);
    std::vector<uint8_t> good;
    ASSERT_TRUE(File::ReadAllBytes(file, good).ok);
    // Keeps the edits below, such as the one at size - 3, inside the file.
    ASSERT_GT(good.size(), 40u);

    // Cut short, a flipped byte of the driver's part, a wrong header, empty.
    std::vector<std::vector<uint8_t>> damaged;
    damaged.emplace_back(good.begin(), good.begin() + static_cast<long>(good.size() / 2));
    damaged.push_back(good);
    damaged.back()[good.size() - 3] ^= 0x40;
    damaged.push_back(good);
    damaged.back()[0] = 'X';
    damaged.emplace_back();
    for (size_t k = 0; k < damaged.size(); ++k) {
        ASSERT_TRUE(File::WriteAllBytes(file, damaged[k]).ok);
        // A fresh device per case, so its counters speak for this damage alone; the file was
        // restored by the case before and is overwritten again above.
        auto device = Device();
        EXPECT_EQ(DrawWith(*device, Make(*device)), expected) << "case " << k;
        EXPECT_EQ(device->ProgramCache().Loads(), 0) << "case " << k;
        EXPECT_EQ(device->ProgramCache().Stores(), 1) << "case " << k;
        std::vector<uint8_t> now;
        ASSERT_TRUE(File::ReadAllBytes(file, now).ok);
        EXPECT_EQ(now.size(), good.size()) << "case " << k;
    }
}

TEST_F(GlProgramCacheTest, SourcesThatDoNotCompileKeepNothingAndWithoutAFolderNothingIsKept) {
    auto device = Device();
    std::string error;
    EXPECT_EQ(device->CreateProgram(kVertex, "#version 300 es\nvoid main() { oops; }\n", &error),
              0u);
    EXPECT_NE(error.find("fragment"), std::string::npos) << error;
    EXPECT_EQ(device->ProgramCache().Stores(), 0);

    GlDevice bare;
    EXPECT_FALSE(bare.ProgramCache().Enabled());
    EXPECT_EQ(DrawWith(bare, Make(bare)), expected);
    EXPECT_EQ(bare.ProgramCache().Stores(), 0);
    // Neither the failed compile on the device that was given this folder nor the device without
    // one may create it.
    EXPECT_FALSE(std::filesystem::exists(folder / "programs"));
}

}  // namespace
