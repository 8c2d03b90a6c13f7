#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/assets/AssetPaths.h"
#include "platform/assets/Binder.h"
#include "platform/assets/ComponentRegistry.h"
#include "platform/assets/Resources.h"
#include "platform/assets/SceneLoader.h"
#include "platform/assets/Template.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "support/LogCapture.h"

using namespace platform;

namespace {

enum class Mood { Calm, Angry };

struct Entry {
    std::string label;
    int count = 0;
    void Bind(Binder& b) {
        b.Value("label", label);
        b.Value("count", count);
    }
};

}  // namespace

ADV_ENUM_NAMES(Mood, {"Calm", Mood::Calm}, {"Angry", Mood::Angry})

namespace {

class TestDialog : public Component {
public:
    Text* title = nullptr;
    Ref<Image> icon;
    Button* ok = nullptr;
    SceneObject* panel = nullptr;
    std::vector<Button*> buttons;
    int frames = 0;
    float alpha = 0;
    bool flag = false;
    std::string caption;
    Mood mood = Mood::Calm;
    Color tint;
    Vector2 offset;
    Rect area;
    std::vector<int> numbers;
    std::vector<Entry> entries;
    std::shared_ptr<Sprite> mark;
    std::shared_ptr<Material> material;
    Template row;
    Text* rowLabel = nullptr;
    int untouched = 42;

    int yes = 0;
    int page = -1;
    bool boundBeforeAwake = false;

    void Bind(Binder& b) {
        b.Ref("title", title);
        b.OptionalRef("icon", icon);
        b.OptionalRef("ok", ok);
        b.OptionalRef("panel", panel);
        b.Refs("buttons", buttons);
        b.Value("frames", frames);
        b.Value("alpha", alpha);
        b.Value("flag", flag);
        b.Value("caption", caption);
        b.Value("mood", mood);
        b.Value("tint", tint);
        b.Value("offset", offset);
        b.Value("area", area);
        b.Value("numbers", numbers);
        b.Value("entries", entries);
        b.Value("mark", mark);
        b.Value("material", material);
        b.Value("row", row);
        b.OptionalRef("rowLabel", rowLabel);
        b.Value("untouched", untouched);
        b.Method("OnYes", [this] { ++yes; });
        b.Method<int>("SetPage", [this](int p) { page = p; });
    }

protected:
    void Awake() override { boundBeforeAwake = title != nullptr && frames == 30; }
};

class NeedsText : public Component {
public:
    Text* text = nullptr;
    void Bind(Binder& b) { b.Ref("text", text, "アタッチ漏れ：テキストをアタッチしてください"); }
};

}  // namespace

ADV_REGISTER_COMPONENT(TestDialog)
ADV_REGISTER_COMPONENT(NeedsText)

namespace {

class SceneData : public ::testing::Test {
protected:
    void SetUp() override {
        previous_ = AssetPaths::DataFolder();
        AssetPaths::SetDataFolder(std::string(ADV_TEST_FIXTURES) + "/assets");
        Template::ClearCache();
        Resources::ClearCache();
    }
    void TearDown() override {
        AssetPaths::SetDataFolder(previous_);
        Template::ClearCache();
        Resources::ClearCache();
    }
    World world;
    std::string previous_;
};

TEST_F(SceneData, TemplateBindsValuesAndReferencesOfEachInstanceToItself) {
    const Template t = Template::Load("TestDialog");
    ASSERT_TRUE(t.IsValid());
    SceneObject* parent = SceneObject::Create("Root");
    RectTransform::Ensure(parent)->SetSizeDelta({1280, 720});
    auto* a = t.Instantiate<TestDialog>(parent);
    auto* b = t.Instantiate<TestDialog>(parent);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_TRUE(a->boundBeforeAwake) << "values and references are set before Awake";
    EXPECT_EQ(a->Owner()->Parent(), parent);
    EXPECT_EQ(a->Owner()->Layer(), 5);
    for (TestDialog* d : {a, b}) {
        SceneObject* root = d->Owner();
        EXPECT_EQ(d->title, root->Find("Title")->GetComponent<Text>());
        EXPECT_EQ(d->icon.Get(), root->Find("Icon")->GetComponent<Image>());
        EXPECT_EQ(d->ok, root->Find("Buttons/Ok")->GetComponent<Button>());
        EXPECT_EQ(d->panel, root->Find("Panel"));
        ASSERT_EQ(d->buttons.size(), 3u);
        EXPECT_EQ(d->buttons[1], root->Find("Buttons/Cancel")->GetComponent<Button>());
        EXPECT_EQ(d->buttons[2], nullptr);
    }
    EXPECT_NE(a->title, b->title);
    EXPECT_EQ(a->caption, "データ読み込み中…");
    EXPECT_FLOAT_EQ(a->alpha, 0.25f);
    EXPECT_TRUE(a->flag);
    EXPECT_EQ(a->mood, Mood::Angry);
    EXPECT_EQ(Color32::From(a->tint), (Color32{0x33, 0x66, 0x99, 0xCC}));
    EXPECT_EQ(a->offset, (Vector2{-350, 135}));
    EXPECT_EQ(a->area, (Rect{1, 2, 3, 4}));
    EXPECT_EQ(a->numbers, (std::vector<int>{3, 1, 4}));
    ASSERT_EQ(a->entries.size(), 2u);
    EXPECT_EQ(a->entries[1].label, "b");
    EXPECT_EQ(a->entries[1].count, 2);
    EXPECT_EQ(a->untouched, 42) << "what the data leaves out stays";
    ASSERT_TRUE(a->mark);
    EXPECT_EQ(a->mark->GetRect(), (Rect{16, 0, 16, 16}));
    EXPECT_EQ(a->mark, b->mark) << "a named sprite is shared";
    ASSERT_TRUE(a->material);
    EXPECT_EQ(Color32::From(a->material->GetColor("_Color")), (Color32{255, 128, 0, 128}));
    EXPECT_EQ(a->material->GetTextureScale("_MainTex"), (Vector2{2, 2}));
    EXPECT_EQ(a->row.Name(), "TestRow");

    // Authored rectangles and components.
    auto* titleRt = RectTransform::Of(a->title->Owner());
    EXPECT_EQ(titleRt->GetRect().width, 560) << "offsets inside a 600 wide dialog";
    EXPECT_EQ(titleRt->GetRect().height, 40);
    EXPECT_EQ(a->title->FontSize(), 28);
    EXPECT_EQ(a->title->Alignment(), TextAnchor::MiddleCenter);
    EXPECT_EQ(RectTransform::Of(a->icon->Owner())->SizeDelta(), (Vector2{16, 16})) << "native size";
    EXPECT_FLOAT_EQ(a->Owner()->GetComponent<CanvasGroup>()->Alpha(), 0.5f);
    EXPECT_FALSE(a->panel->ActiveSelf());
    EXPECT_FALSE(a->panel->GetComponent<Image>()->Enabled());
    EXPECT_EQ(a->ok->GetNavigation().mode, Navigation::Mode::Explicit);
    EXPECT_EQ(a->ok->GetNavigation().selectOnRight.Get(), a->buttons[1]);
    EXPECT_EQ(a->ok->Colors().pressedColor, Color::FromBytes(128, 128, 128));
    EXPECT_EQ(a->ok->GetImage()->GetType(), Image::Type::Sliced);
    SceneObject* row = a->Owner()->Find("FirstRow");
    ASSERT_NE(row, nullptr) << "a nested template under its own name";
    EXPECT_EQ(row->Find("Label")->GetComponent<Text>()->GetText(), "row");
    EXPECT_EQ(RectTransform::Of(row)->AnchoredPosition(), (Vector2{0, -100}));
    EXPECT_EQ(a->rowLabel, row->Find("Label")->GetComponent<Text>())
        << "objects of a placed template can be named";

    // Authored events call the declared methods of this instance only.
    a->ok->OnClick().Invoke();
    EXPECT_EQ(a->yes, 1);
    EXPECT_EQ(b->yes, 0);
    EXPECT_EQ(a->page, 7);
    EXPECT_TRUE(a->panel->ActiveSelf());

    const size_t before = world.ObjectCount();
    SceneObject::Destroy(a->Owner());
    SceneObject::Destroy(b->Owner());
    world.Step();
    EXPECT_EQ(world.ObjectCount(), 1u) << "only the parent is left";
    EXPECT_EQ(before, 19u) << "nine objects per dialog and the parent";
}

TEST_F(SceneData, MissingReferenceStopsTheLoadWithTheFixedMessage) {
    testsupport::LogCapture log;
    const size_t before = world.ObjectCount();
    EXPECT_EQ(Template::Load("BrokenDialog").Instantiate(), nullptr);
    EXPECT_EQ(world.ObjectCount(), before) << "nothing of a faulty template stays";
    ASSERT_FALSE(log.Errors().empty());
    EXPECT_TRUE(log.Contains("アタッチ漏れがあります: Broken (TestDialog.title)"))
        << log.Errors().front();

    log.Clear();
    EXPECT_EQ(Template::Load("TextlessDialog").Instantiate(), nullptr);
    EXPECT_TRUE(
        log.Contains("アタッチ漏れ：テキストをアタッチしてください: Textless (NeedsText.text)"));
}

TEST_F(SceneData, UnknownComponentTypesAndBadJsonAreFaults) {
    testsupport::LogCapture log;
    EXPECT_EQ(
        Template::FromJson(R"({"name": "X", "components": [ {"component": "NoSuchThing"} ]})", "x")
            .Instantiate(),
        nullptr);
    EXPECT_TRUE(log.Contains("unknown component type \"NoSuchThing\""));
    EXPECT_FALSE(Template::FromJson("{ not json", "bad").IsValid());
    EXPECT_FALSE(Template::Load("../scenes/test_scene").IsValid())
        << "names stay inside the templates folder";
}

TEST_F(SceneData, SceneFilesRegisterByNameAndBuildTheirObjects) {
    EXPECT_EQ(platform::SceneLoader::RegisterScenes(world), 1);
    ASSERT_TRUE(world.Scenes().IsRegistered("test_scene"));
    Scene* scene = world.Scenes().LoadAdditive("test_scene");
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(scene->Roots().size(), 3u);
    SceneObject* canvasObject = scene->FindRoot("Canvas");
    ASSERT_NE(canvasObject, nullptr);
    auto* canvas = canvasObject->GetComponent<Canvas>();
    EXPECT_EQ(canvas->GetRenderMode(), Canvas::RenderMode::ScreenSpaceCamera);
    EXPECT_EQ(canvas->WorldCamera(), scene->FindRoot("Main Camera")->GetComponent<Camera>());
    EXPECT_EQ(Camera::Main(), canvas->WorldCamera());
    auto* es = scene->FindRoot("EventSystem")->GetComponent<EventSystem>();
    EXPECT_EQ(es->FirstSelectedGameObject(), canvasObject->Find("Window"));
    world.Step();
    // The canvas fills the 1280x720 screen and the window stretches along its bottom.
    auto* window = RectTransform::Of(canvasObject->Find("Window"));
    EXPECT_EQ(window->GetRect().width, 1280);
    EXPECT_EQ(window->GetRect().height, 200);
    EXPECT_EQ(canvasObject->Find("Window/Message")->GetComponent<Text>()->GetText(), "こんにちは");
    EXPECT_TRUE(world.Scenes().Unload("test_scene"));
}

}  // namespace
