// The older chat-balloon phone driven directly, as nothing in the story shows it: the panel's
// pop, balloons typed and moved up, the oldest dropping off the top, and OK only once a
// message is complete. A stand-in for the interpreter counts the advances.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "content/AssetLoader.h"
#include "content/EnvironmentData.h"
#include "content/OptionSystemData.h"
#include "engine/AdvMain2.h"
#include "engine/GameComponents.h"
#include "input/MyInput.h"
#include "phone/Phone.h"
#include "phone/PhoneBaloon.h"
#include "platform/core/SceneObject.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderTarget.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "presentation/Cursor.h"
#include "presentation/ITextWindow2Listener.h"
#include "presentation/TextWindow2.h"
#include "support/GlContext.h"
#include "support/ImageCompare.h"
#include "support/StoryWorld.h"

namespace {

using platform::Key;

class FakeStory final : public platform::Component, public ITextWindow2Listener {
public:
    void Next() override { ++nexts; }
    bool IsReplayingStill() const override { return false; }
    bool IsMenuWait() const override { return false; }
    bool IsMsgoffWait() const override { return false; }
    bool IsMovieWait() const override { return false; }
    bool CutMovie(int32_t) override { return false; }
    void HideColorMask(int32_t) override {}
    bool IsColorMaskShown() const override { return false; }
    int nexts = 0;
};

const char* kStory =
    "*scene_00-01\n\"一\"\n\"二つ目\"\n\"三つ目の\"\n\"四つ目の吹き出し\"\n"
    "\"五つ目の吹き出しの文\"\njump end\n========\n*end\n";

// The phone's panel on the canvas: `width` wide and 540 high, standing on the bottom centre.
platform::SceneObject* PhonePanel(platform::SceneObject* canvas, float width) {
    platform::SceneObject* panel = platform::SceneObject::Create("Phone", canvas);
    auto* rect = platform::RectTransform::Ensure(panel);
    rect->SetAnchorMin({0.5f, 0});
    rect->SetAnchorMax({0.5f, 0});
    rect->SetPivot({0.5f, 0});
    rect->SetSizeDelta({width, 540});
    return panel;
}

class OlderPhone : public ::testing::Test {
protected:
    void SetUp() override {
        story = std::make_unique<testsupport::StoryWorld>(kStory);
        GameComponents::Register();
        MyInput::ChangeContext(MyInput::Context::Adv);
        platform::SceneObject* canvas = platform::SceneObject::Create("Canvas");
        platform::RectTransform::Ensure(canvas);
        canvas->AddComponent<platform::Canvas>();
        platform::SceneObject* panel = PhonePanel(canvas, 560);
        phone = panel->AddComponent<Phone>();
        fake = platform::SceneObject::Create("Story")->AddComponent<FakeStory>();
        phone->adv = fake;
        phone->dest = panel;
        phone->me = platform::Template::Load("PhoneBaloonMe");
        phone->other = platform::Template::Load("PhoneBaloonOther");
        story->world.Step();
    }
    platform::Vector2 Pos(const PhoneBaloon* b) const {
        return platform::RectTransform::Of(b->Owner())->AnchoredPosition();
    }
    float PanelY() const {
        return platform::RectTransform::Of(phone->Owner())->AnchoredPosition().y;
    }
    // Shows the text and steps until it waits for OK; the frames it took.
    int Message(int32_t textID) {
        phone->Text(textID);
        int frames = 0;
        while (!phone->TextWait() && frames < 400) {
            story->Step();
            ++frames;
        }
        return frames;
    }

    std::unique_ptr<testsupport::StoryWorld> story;
    Phone* phone = nullptr;
    FakeStory* fake = nullptr;
};

TEST_F(OlderPhone, StaysDownUntilShownThenPopsAndDismissesIn45Frames) {
    EXPECT_FLOAT_EQ(PanelY(), -540);
    EXPECT_FALSE(phone->Shown() || phone->Anim() || phone->TextWait());
    story->Step(60);
    EXPECT_FLOAT_EQ(PanelY(), -540);
    phone->Show();
    EXPECT_TRUE(phone->Anim());
    story->Step(44);
    EXPECT_TRUE(phone->Anim());
    // The last step is f = 44: within 0.02 of the top, not on it.
    EXPECT_NEAR(PanelY(), 0, 0.02);
    EXPECT_NE(PanelY(), 0);
    story->Step();
    EXPECT_FALSE(phone->Anim());
    EXPECT_TRUE(phone->Shown());
    Message(1);
    phone->Dismiss();
    story->Step(45);
    EXPECT_NEAR(PanelY(), -540, 0.02);
    EXPECT_FALSE(phone->Shown());
    EXPECT_TRUE(phone->Children().empty());
}

TEST_F(OlderPhone, AFifthBalloonPushesTheOldestOffTheTop) {
    phone->Show();
    story->Step(45);
    phone->SetItsAMe(true);
    Message(1);
    phone->SetItsAMe(false);
    for (int32_t id = 2; id <= 4; ++id)
        Message(id);
    ASSERT_EQ(phone->Children().size(), 4u);
    const PhoneBaloon* oldest = phone->Children()[0].Get();
    EXPECT_NEAR(Pos(oldest).x, 185, 1e-4);
    EXPECT_NEAR(Pos(oldest).y, 70 + 3 * 130, 0.02);
    EXPECT_NEAR(Pos(phone->Children()[1].Get()).x, -185, 1e-4);
    // The grown body: within 0.02 of 440 x 115.
    const platform::Vector2 body = oldest->baloon->SizeDelta();
    EXPECT_NEAR(body.x, 440, 0.02);
    EXPECT_NEAR(body.y, 115, 0.02);
    EXPECT_EQ(phone->Children()[3]->text->GetText(), "四つ目の吹き出し");

    Message(5);
    story->Step();  // the dropped balloon is gone at the end of the frame it left
    ASSERT_EQ(phone->Children().size(), 4u);
    EXPECT_EQ(phone->Children()[0]->text->GetText(), "二つ目");
    EXPECT_NEAR(Pos(phone->Children()[0].Get()).y, 70 + 3 * 130, 0.03);
    EXPECT_EQ(phone->CurrentTextID(), 5);
    EXPECT_EQ(phone->dest->Children().size(), 4u);
}

TEST_F(OlderPhone, OkWhileTypingDoesNothingAndTheNextPressAdvances) {
    phone->Show();
    story->Step(45);
    phone->Text(5);
    // The grow writes its first step at once and takes 30 frames; then one text unit a frame
    // (10 here).
    story->Step(35);
    EXPECT_TRUE(phone->Anim());
    EXPECT_EQ(phone->Children()[0]->text->GetText(), "五つ目の吹き");
    story->Tap(Key::Return);
    EXPECT_EQ(fake->nexts, 0);
    story->Step(10);
    ASSERT_TRUE(phone->TextWait());
    story->Tap(Key::Return);
    EXPECT_EQ(fake->nexts, 1);
    EXPECT_FALSE(phone->TextWait());
    story->Tap(Key::Return);
    EXPECT_EQ(fake->nexts, 1);
}

// The panel up with three balloons (the own side's first), drawn on an offscreen context.
TEST(OlderPhoneRender, ThePanelWithThreeBalloons) {
    testsupport::GlContext gl{1280, 720};
    ASSERT_TRUE(gl.Ok()) << "no OpenGL ES 3.0 context";
    testsupport::StoryWorld story(kStory);
    GameComponents::Register();
    auto screen = platform::RenderTarget::Create(1280, 720);
    platform::SceneObject* camObject = platform::SceneObject::Create("Camera");
    camObject->SetLocalPosition({0, 0, -10});
    auto* camera = camObject->AddComponent<platform::Camera>();
    camera->SetTargetTexture(screen);
    camera->SetOrthographicSize(360);
    camera->SetBackgroundColor({0.2f, 0.22f, 0.25f, 1});
    platform::SceneObject* canvas = platform::SceneObject::Create("Canvas");
    platform::RectTransform::Ensure(canvas);
    auto* c = canvas->AddComponent<platform::Canvas>();
    c->SetRenderMode(platform::Canvas::RenderMode::ScreenSpaceCamera);
    c->SetWorldCamera(camera);
    platform::SceneObject* panel = PhonePanel(canvas, 880);
    panel->AddComponent<platform::Image>()->SetColor(platform::Color::FromBytes(40, 48, 70, 255));
    auto* phone = panel->AddComponent<Phone>();
    phone->dest = panel;
    phone->me = platform::Template::Load("PhoneBaloonMe");
    phone->other = platform::Template::Load("PhoneBaloonOther");
    EnvironmentData::OptionSystemData().clorChange = false;  // every text here counts as read
    story.world.Step();
    phone->Show();
    story.Step(45);
    for (int32_t id : {2, 3, 4}) {
        phone->SetItsAMe(id == 2);
        phone->Text(id);
        for (int f = 0; f < 200 && !phone->TextWait(); ++f)
            story.Step();
    }
    story.Step();
    std::vector<uint8_t> pixels = screen->ReadPixels();
    std::vector<uint8_t> small(320u * 180u * 4u);
    for (int y = 0; y < 180; ++y)
        for (int x = 0; x < 320; ++x)
            for (int ch = 0; ch < 4; ++ch) {
                int sum = 0;
                for (int dy = 0; dy < 4; ++dy)
                    for (int dx = 0; dx < 4; ++dx)
                        sum += pixels[((static_cast<size_t>(y) * 4 + dy) * 1280 + x * 4 + dx) * 4 +
                                      ch];
                small[(static_cast<size_t>(y) * 320 + x) * 4 + ch] = static_cast<uint8_t>(sum / 16);
            }
    const testsupport::ImageMatch m =
        testsupport::CompareWithReference("older_phone_three_balloons", 320, 180, small);
    EXPECT_TRUE(m.ok) << m.message;
}

}  // namespace

namespace {

// The story scene holds the panel: hidden, it leaves the story to the message window; shown
// (as nothing in the story does), it takes the messages, holds the script while it moves and
// waits, and OK on it advances.
TEST(OlderPhoneInTheStory, TheInterpreterAsksItAndSendsItTheMessagesWhileItIsUp) {
    testsupport::StoryWorld story(kStory);
    story.MakeScene();
    Phone* phone = story.adv->phone.Get();
    ASSERT_NE(phone, nullptr);
    story.Start();
    story.Step(5);
    EXPECT_FALSE(phone->Shown() || phone->Anim() || phone->TextWait());
    EXPECT_TRUE(story.window->textWait);
    EXPECT_TRUE(story.Traced("message 1 一"));

    phone->Show();
    story.Step(46);
    ASSERT_TRUE(phone->Shown());
    story.Tap(Key::Return);  // the window's message: the next goes to the phone
    story.Step();
    ASSERT_EQ(phone->Children().size(), 1u);
    EXPECT_FALSE(story.window->textWait);
    EXPECT_TRUE(phone->Anim());
    story.Step(40);
    ASSERT_TRUE(phone->TextWait());
    EXPECT_EQ(phone->Children()[0]->text->GetText(), "二つ目");
    EXPECT_FALSE(story.Traced("三つ目の"));  // held while the phone's message waits
    story.Tap(Key::Return);
    story.Step(2);
    EXPECT_TRUE(story.Traced("message 3 三つ目の"));
    // The balloon before moves up first; then the new one comes.
    EXPECT_EQ(phone->Children().size(), 1u);
    story.Step(30);
    EXPECT_EQ(phone->Children().size(), 2u);
}

}  // namespace
