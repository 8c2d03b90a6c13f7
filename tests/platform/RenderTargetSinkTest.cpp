/*
 * Plays a generated movie through a VideoPlayer into a RenderTarget by way of a RenderTargetSink,
 * and reads the pixels back to see which picture arrived. The brightness of each picture encodes
 * its number, so a skipped, repeated or upside-down picture shows in the pixels. A second test
 * hands frames to the sink directly, to see which ones it drops. Both need a GL context, and the
 * first also needs the ffmpeg command.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/render/Graphics.h"
#include "platform/render/RenderTarget.h"
#include "platform/video/RenderTargetSink.h"
#include "platform/video/VideoClip.h"
#include "platform/video/VideoPlayer.h"
#include "support/GlContext.h"
#include "support/TempFolder.h"

using namespace platform;

namespace {

// One second at 30 fps, 64 × 36: picture n is grey 8n under a white band along its top, so the
// read-back tells the picture's number and which way up it landed.
std::string MakeMovie(const testsupport::TempFolder& dir) {
    // Returns the path, or an empty string when ffmpeg fails or is absent. The last picture has
    // grey 29 * 8 = 232, still darker than the white band.
    const std::string path = dir / "count.mp4";
    const std::string cmd =
        "ffmpeg -nostdin -loglevel error -y -f lavfi -i "
        "\"color=c=black:s=64x36:r=30:d=1,format=gray,"
        "geq=lum='if(lt(Y,9),255,N*8)'\" "
        "-c:v libx264 -preset ultrafast -pix_fmt yuv420p -g 15 '" +
        path + "'";
    return std::system(cmd.c_str()) == 0 ? path : std::string();
}

int Grey(const std::vector<uint8_t>& pixels, int width, int x, int y) {
    return pixels[(static_cast<size_t>(y) * width + x) * 4];
}

TEST(RenderTargetSink, MovieFramesReachTheRenderTargetAsTheFrameIndexRises) {
    testsupport::GlContext gl;
    ASSERT_TRUE(gl.Ok());
    testsupport::TempFolder dir;
    const std::string movie = MakeMovie(dir);
    ASSERT_FALSE(movie.empty()) << "ffmpeg could not make the test movie";

    World world;
    auto target = RenderTarget::Create(64, 36);
    target->Clear(Color::Clear());
    RenderTargetSink sink(target);
    EXPECT_EQ(sink.FrameWidth(), 64);
    EXPECT_EQ(sink.FrameHeight(), 36);
    auto* player = SceneObject::Create("Movie")->AddComponent<VideoPlayer>();
    player->SetTargetTexture(&sink);
    player->SetClip(VideoClip::FromFile(movie));
    VideoPlayer::SetLockstep(true);  // every picture on time however busy the machine is
    player->Play();

    // Starting at -1 lets frame 0, whose grey may be 0, pass the rising check below.
    int64_t lastFrame = -1;
    int lastGrey = -1;
    int changes = 0;
    // The cap of 300 steps ends the loop should the movie not finish; one second of it needs about
    // 60.
    for (int step = 0; step < 300 && player->IsPlaying(); ++step) {
        world.Step();
        const int64_t frame = player->Frame();
        // The loop runs twice as fast as the movie, so a picture is seen again on a later step and
        // must be counted once.
        if (frame < 0 || frame == lastFrame) continue;
        const std::vector<uint8_t> pixels = target->ReadPixels();
        const int grey = Grey(pixels, 64, 32, 4);  // rows bottom-up: near the bottom edge
        EXPECT_NEAR(grey, 8 * frame, 8) << "the picture of frame " << frame;
        EXPECT_GT(grey, lastGrey) << "frame " << frame << " after " << lastFrame;
        // Row 33 from the bottom is movie row 35 - 33 = 2, inside the 9-row band; row 4 above is
        // movie row 31, well below it.
        EXPECT_GE(Grey(pixels, 64, 32, 33), 240) << "the movie's top row is the target's last";
        EXPECT_GE(pixels[(4 * 64 + 32) * 4 + 3], 250) << "opaque";
        lastFrame = frame;
        lastGrey = grey;
        ++changes;
    }
    // The setting is static and would carry over into later tests.
    VideoPlayer::SetLockstep(false);
    EXPECT_FALSE(player->IsPlaying());
    EXPECT_EQ(lastFrame, 29);
    EXPECT_EQ(changes, 30) << "every picture of 30 fps on the 60 fps loop";
    EXPECT_EQ(sink.Uploads(), changes);
    EXPECT_NEAR(Grey(target->ReadPixels(), 64, 32, 4), 8 * 29, 8) << "the last picture stays";
}

TEST(RenderTargetSink, FramesOfAnotherSizeAndFramesWithoutATargetAreDropped) {
    testsupport::GlContext gl;
    ASSERT_TRUE(gl.Ok());
    auto target = RenderTarget::Create(4, 2);
    target->Clear(Color::Clear());
    RenderTargetSink sink;
    EXPECT_EQ(sink.FrameWidth(), 0) << "no target: the movie's own size";
    // 64 bytes are enough for the 4 x 4 frame as well as the 4 x 2 one, so one buffer serves each
    // upload.
    const std::vector<uint8_t> white(4 * 4 * 4, 255);
    sink.Upload(4, 2, white.data());
    sink.SetTarget(target);
    // The width matches but the height does not, which is enough for the frame to be dropped
    // without touching the cleared target.
    sink.Upload(4, 4, white.data());
    EXPECT_EQ(sink.Uploads(), 0);
    EXPECT_EQ(target->ReadPixels()[0], 0);
    sink.Upload(4, 2, white.data());
    EXPECT_EQ(sink.Uploads(), 1);
    EXPECT_EQ(target->ReadPixels(), std::vector<uint8_t>(4 * 2 * 4, 255));
}

}  // namespace
