// The size prompt and the loading dialog as a player sees them, on an offscreen GL context.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "content/AssetBundleManager.h"
#include "menus/GameMenuController.h"
#include "menus/dialogs/SmpDialogController.h"
#include "menus/dialogs/SmpLoadingDialogController.h"
#include "platform/assets/Template.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/render/Graphics.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "support/GlContext.h"
#include "support/ImageCompare.h"

using platform::SceneObject;

namespace {

// Half of the 1280x720 reference resolution in both directions. Captures are compared at this size
// directly, without a reduction step.
constexpr int W = 640;
constexpr int H = 360;

// Draws dialogs on a plain canvas straight to the context's screen, with no camera or render
// target. A test opens its dialog under canvas, steps a fixed number of frames and compares Screen
// with a stored picture.
class DownloadDialogsRender : public ::testing::Test {
protected:
    // Declared before world so that it is destroyed after it, keeping the GL context alive while
    // the scene goes away.
    testsupport::GlContext gl{W, H};
    platform::World world;
    SceneObject* canvas = nullptr;

    void SetUp() override {
        ASSERT_TRUE(gl.Ok());
        canvas = SceneObject::Create("Canvas");
        canvas->AddComponent<platform::Canvas>();
        auto* scaler = canvas->AddComponent<platform::CanvasScaler>();
        scaler->SetReferenceResolution({1280, 720});
        // 640/1280 and 360/720 both give 0.5, so the layout is scaled evenly and fills the screen
        // whichever side decides.
        scaler->SetScreenMatchMode(platform::CanvasScaler::ScreenMatchMode::Shrink);
    }
    std::vector<uint8_t> Screen() { return platform::Graphics::ReadScreenPixels({0, 0, W, H}); }
};

TEST_F(DownloadDialogsRender, TheSizePrompt) {
    auto* d = platform::Template::Load("SmpDialog").Instantiate<SmpDialogController>(canvas);
    ASSERT_NE(d, nullptr);
    // The amount is formatted by the same function and framed by the same texts the game menu
    // defines, so a change to either shows in the picture. 1521933 / (1024 * 1024) is about 1.45.
    d->SetDialogText(nullptr, "4", "",
                     std::string(GameMenuController::ReadyText) +
                         AssetBundleManager::ConvDownloadSizeFormat(1521933) +
                         GameMenuController::ReadyNote,
                     "はい", "いいえ");
    d->OpenDialog();
    world.StepFrames(60);  // the opening motions are over
    const auto px = Screen();
    // Samples one pixel at (320, 250), so a missing panel is reported in plain words besides the
    // picture mismatch. Both checks are EXPECT, so the second runs even if this one fails.
    const auto panel = testsupport::At(px, W, W / 2, H / 2 + 70);
    EXPECT_GT(panel.r, 200) << "the light panel is in the middle";
    const auto match = testsupport::CompareWithReference("download_prompt", W, H, px);
    EXPECT_TRUE(match.ok) << match.message;
}

TEST_F(DownloadDialogsRender, TheLoadingDialogAtFortyPercent) {
    auto* d = platform::Template::Load("SmpLoadingDialog")
                  .Instantiate<SmpLoadingDialogController>(canvas);
    ASSERT_NE(d, nullptr);
    constexpr int64_t MB = 1024 * 1024;
    // The maximum is given before the progress because the share is worked out from both: 40 MB of
    // 100 MB is 40 percent.
    d->SetMaxDownLoadSize(100 * MB);
    d->ShowDialog("1");
    d->DownloadStatusUpdate(40 * MB);
    // The frame count is part of the expected picture: the icon and the dots move with time, so
    // another count would not match the reference.
    world.StepFrames(30);  // the icon has turned 9 degrees, the text has two dots
    const auto px = Screen();
    const auto match = testsupport::CompareWithReference("download_loading_40", W, H, px);
    EXPECT_TRUE(match.ok) << match.message;
}

}  // namespace
