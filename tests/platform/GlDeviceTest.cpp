#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/render/Graphics.h"
#include "platform/render/gl/GlDevice.h"
#include "support/GlContext.h"
#include "support/RenderFixtures.h"

using namespace platform;

namespace {

constexpr const char* kVertex = R"(#version 300 es
in vec3 in_Position;
in vec4 in_Color;
in vec2 in_TexCoord;
out vec2 v_TexCoord;
void main() {
    v_TexCoord = in_TexCoord;
    gl_Position = vec4(in_Position, 1.0);
}
)";

// The colour uniform times the texture on the unit the sampler names.
constexpr const char* kFragment = R"(#version 300 es
precision mediump float;
uniform vec4 u_Color;
uniform sampler2D u_Tex;
in vec2 v_TexCoord;
out vec4 fragColor;
void main() {
    fragColor = u_Color * texture(u_Tex, v_TexCoord);
}
)";

// Draws with a device of its own on the test's context, straight through the device's calls,
// into a 4 x 4 target whose middle pixel it reads.
class GlDeviceState : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(gl.Ok()) << "no OpenGL ES 3.0 context (SDL_VIDEODRIVER=offscreen)";
        device = std::make_unique<GlDevice>();
        Start();
    }

    // Everything the draws need, made on the current device.
    void Start() {
        target = device->CreateTexture(4, 4, TextureFormat::RGBA32, FilterMode::Point,
                                       TextureWrapMode::Clamp, nullptr);
        framebuffer = device->CreateFramebuffer(target);
        program = MakeProgram();
    }

    uint32_t MakeProgram() {
        std::string error;
        const uint32_t p = device->CreateProgram(kVertex, kFragment, &error);
        EXPECT_NE(p, 0u) << error;
        for (const auto& u : device->ActiveUniforms(p)) {
            if (u.name == "u_Color") colorAt = u.location;
            if (u.name == "u_Tex") samplerAt = u.location;
        }
        return p;
    }

    uint32_t Solid(uint8_t r, uint8_t g, uint8_t b) {
        const std::vector<uint8_t> px = {r, g, b, 255};
        return device->CreateTexture(1, 1, TextureFormat::RGBA32, FilterMode::Point,
                                     TextureWrapMode::Clamp, px.data());
    }

    void SetColor(float r, float g, float b) {
        const float c[4] = {r, g, b, 1};
        device->SetUniformFloats(colorAt, RenderDevice::UniformType::Vec4, c);
    }

    // The whole target, one quad, sampled from `unit`.
    std::vector<int> Draw(int unit) {
        device->BindFramebuffer(framebuffer, {0, 0, 4, 4});
        device->UseProgram(program);
        device->SetUniformInt(samplerAt, unit);
        testsupport::RenderFixtures::DrawTargetQuad(*device, Color32::White());
        std::vector<uint8_t> px(4 * 4 * 4);
        device->ReadPixels(framebuffer, {0, 0, 4, 4}, px.data());
        const uint8_t* mid = px.data() + (2 * 4 + 2) * 4;
        return {mid[0], mid[1], mid[2]};
    }

    testsupport::GlContext gl{64, 64};
    std::unique_ptr<GlDevice> device;
    uint32_t target = 0, framebuffer = 0, program = 0;
    int colorAt = -1, samplerAt = -1;
};

const std::vector<int> kRed = {255, 0, 0}, kGreen = {0, 255, 0}, kBlue = {0, 0, 255};

TEST_F(GlDeviceState, AValueIsLeftOutOnlyWhenTheProgramInUseAlreadyHoldsIt) {
    const uint32_t white = Solid(255, 255, 255);
    device->BindTexture(0, white);
    const uint32_t first = program;
    const uint32_t second = MakeProgram();
    device->UseProgram(first);
    SetColor(1, 0, 0);
    device->UseProgram(second);
    SetColor(0, 1, 0);
    // Green again, for the first program: it still holds red, so this must reach it.
    device->UseProgram(first);
    SetColor(0, 1, 0);
    program = first;
    EXPECT_EQ(Draw(0), kGreen);
    SetColor(0, 1, 0);  // repeated: nothing changes
    EXPECT_EQ(Draw(0), kGreen);
}

TEST_F(GlDeviceState, AnUploadThatBindsOnTheActiveUnitIsNoted) {
    const uint32_t red = Solid(255, 0, 0), blue = Solid(0, 0, 255);
    device->UseProgram(program);
    SetColor(1, 1, 1);
    device->BindTexture(1, red);  // unit 1 is now the active one
    EXPECT_EQ(Draw(1), kRed);
    // Changing another picture binds it on unit 1 in passing...
    const uint8_t green[4] = {0, 255, 0, 255};
    device->UpdateTexture(blue, TextureFormat::RGBA32, 0, 0, 1, 1, green);
    device->SetSampling(blue, FilterMode::Point, TextureWrapMode::Clamp);
    // ...so asking for red on unit 1 again must bind it again.
    device->BindTexture(1, red);
    EXPECT_EQ(Draw(1), kRed);
    device->BindTexture(1, blue);
    EXPECT_EQ(Draw(1), kGreen);
}

TEST_F(GlDeviceState, ADeviceMadeAfterAnotherOnTheSameContextDrawsOnceTheOldOneIsGone) {
    device->UseProgram(program);
    device->BindTexture(3, Solid(0, 255, 0));
    SetColor(1, 1, 1);
    EXPECT_EQ(Draw(3), kGreen);
    // As Graphics does when a device replaces another: the new one is made first.
    auto next = std::make_unique<GlDevice>();
    device.swap(next);
    next.reset();
    Start();
    device->UseProgram(program);
    device->BindTexture(3, Solid(0, 0, 255));
    SetColor(1, 1, 1);
    EXPECT_EQ(Draw(3), kBlue);
}

}  // namespace
