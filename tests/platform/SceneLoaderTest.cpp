/*
 * Checks how JSON templates and scenes become live objects, and what happens when the data is
 * faulty. Test components declare their bindable members in Bind; a template is loaded or given as
 * text, instantiated, and the fields, objects and log entries that result are compared. Faulty
 * structure must give a null result, a logged reason and an unchanged object count, while a bad
 * plain value costs a warning and the field keeps its default. The fixture points the global data
 * folder at the test assets and empties the template and resource caches around each test, since
 * both outlive a World. Further tests cover atlas sharing, reading ahead on a worker and building
 * a registered scene.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/assets/AssetPaths.h"
#include "platform/assets/Binder.h"
#include "platform/assets/ComponentRegistry.h"
#include "platform/assets/ResourceResolver.h"
#include "platform/assets/Resources.h"
#include "platform/assets/SceneLoader.h"
#include "platform/assets/Template.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteAtlas.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "support/LogCapture.h"
#include "support/MediaFixtures.h"
#include "support/TempFolder.h"

using namespace platform;

namespace {

enum class Mood { Calm, Angry };

// Element of a list of objects in the data; it binds its members through the same Binder calls as
// a component.
struct Entry {
    std::string label;
    int count = 0;
    void Bind(Binder& b) {
        b.Value("label", label);
        b.Value("count", count);
    }
};

}  // namespace

// Lets data state a Mood by name. The wrong-value cases below show that numbers are range-checked
// for it as well.
ADV_ENUM_NAMES(Mood, {"Calm", Mood::Calm}, {"Angry", Mood::Angry})

namespace {

// Has a member for each kind of binding under test: required, optional and listed references,
// plain values, an enum, assets, a nested template and methods that authored events can call. The
// initial values matter, as tests compare against them when data is left out or refused.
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
    // Bound like the others but absent from the template, so it must still be 42 after loading.
    int untouched = 42;

    // Written by the event methods, not by data; a page of -1 means that SetPage has not been
    // called.
    int yes = 0;
    int page = -1;
    bool boundBeforeAwake = false;

    // Ref marks a member that must resolve, or the load fails. OptionalRef members may be absent:
    // the wrong-value test below gives no icon, ok or panel and still gets its dialog.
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
        // The lambdas capture this, so each instance hands out methods that change itself and a
        // click on one dialog leaves the other alone.
        b.Method("OnYes", [this] { ++yes; });
        b.Method<int>("SetPage", [this](int p) { page = p; });
    }

protected:
    // Recorded here because Awake is the first moment at which a component may rely on its
    // bindings. The 30 is the frames value of the TestDialog template.
    void Awake() override { boundBeforeAwake = title != nullptr && frames == 30; }
};

class NeedsText : public Component {
public:
    Text* text = nullptr;
    // The third argument replaces the general text for a missing reference; the log then adds the
    // object and the member, as in "Textless (NeedsText.text)".
    void Bind(Binder& b) { b.Ref("text", text, "アタッチ漏れ：テキストをアタッチしてください"); }
};

// Stands for a component whose Bind fails in a way the loader cannot foresee.
class ThrowsInBind : public Component {
public:
    void Bind(Binder&) { throw std::runtime_error("this component cannot be bound"); }
};

void RegisterTestComponents() {
    // A static local is initialised once per process, so the types are registered a single time
    // although SetUp calls this before each test.
    static const bool registered = [] {
        ComponentRegistry::Register<TestDialog>("TestDialog");
        ComponentRegistry::Register<NeedsText>("NeedsText");
        ComponentRegistry::Register<ThrowsInBind>("ThrowsInBind");
        return true;
    }();
    (void)registered;
}

class SceneData : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterTestComponents();
        // Saved first, because the data folder is global and TearDown has to put it back for tests
        // that run later.
        previous_ = AssetPaths::DataFolder();
        AssetPaths::SetDataFolder(std::string(ADV_TEST_FIXTURES) + "/assets");
        // The caches may hold entries read from another folder; they are emptied after the switch
        // so that names resolve against the fixtures.
        Template::ClearCache();
        Resources::ClearCache();
    }
    // Also undoes a folder that a test has set itself, as the read-ahead test does with its
    // temporary one. The world member is still alive here, since it is destroyed after TearDown.
    void TearDown() override {
        AssetPaths::SetDataFolder(previous_);
        Template::ClearCache();
        Resources::ClearCache();
    }
    World world;
    std::string previous_;
};

// The cache holds atlases weakly: a sprite named "atlas:sprite" keeps its atlas alive, so the next
// sprite of the same atlas is cut from it rather than from a second reading of the atlas (and a
// second texture of its picture).
TEST_F(SceneData, SpritesOfOneAtlasAreCutFromOneReadingOfItWhileAnyIsHeld) {
    // Counts how often an atlas has to be read. Returning null passes the request on, so the real
    // loading still takes place.
    struct CountingResolver : ResourceResolver {
        int atlasReads = 0;
        std::shared_ptr<SpriteAtlas> LoadAtlas(std::string_view) override {
            ++atlasReads;  // not answered here: the data folder's file is read
            return nullptr;
        }
    };
    auto counter = std::make_shared<CountingResolver>();
    Resources::PushResolver(counter);
    // Takes the resolver out again on every way out of the test, including the early return of a
    // failed ASSERT; otherwise it would stay in the global list for later tests.
    struct Pop {
        std::shared_ptr<ResourceResolver> resolver;
        ~Pop() { Resources::RemoveResolver(resolver); }
    } pop{counter};
    std::shared_ptr<Sprite> button = Resources::LoadSprite("ui:button");
    std::shared_ptr<Sprite> mark = Resources::LoadSprite("ui:mark");
    ASSERT_TRUE(button && mark);
    EXPECT_EQ(counter->atlasReads, 1);
    // The same texture pointer shows that both were cut from one atlas object, which equal pixels
    // alone would not prove.
    EXPECT_EQ(button->GetTexture().get(), mark->GetTexture().get());
    // One sprite is enough to keep it; with none held the atlas goes and is read again.
    button.reset();
    std::shared_ptr<Sprite> buttonAgain = Resources::LoadSprite("ui:button");
    ASSERT_TRUE(buttonAgain);
    EXPECT_EQ(counter->atlasReads, 1);
    EXPECT_EQ(buttonAgain->GetTexture().get(), mark->GetTexture().get());
    // With both sprites released nothing holds the atlas any longer, so the next load raises the
    // count from 1 to 2.
    buttonAgain.reset();
    mark.reset();
    EXPECT_TRUE(Resources::LoadSprite("ui:mark"));
    EXPECT_EQ(counter->atlasReads, 2);
}

TEST_F(SceneData, TemplateBindsValuesAndReferencesOfEachInstanceToItself) {
    const Template t = Template::Load("TestDialog");
    ASSERT_TRUE(t.IsValid());
    SceneObject* parent = SceneObject::Create("Root");
    RectTransform::Ensure(parent)->SetSizeDelta({1280, 720});
    auto* a = t.Instantiate<TestDialog>(parent);
    // Two instances of one template are needed to show that references resolve inside each copy
    // and not to the first one.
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
        // The list keeps its length and order: three entries in the data give three elements, and
        // the one without a button stays as null in its place.
        ASSERT_EQ(d->buttons.size(), 3u);
        EXPECT_EQ(d->buttons[1], root->Find("Buttons/Cancel")->GetComponent<Button>());
        EXPECT_EQ(d->buttons[2], nullptr);
    }
    EXPECT_NE(a->title, b->title);
    EXPECT_EQ(a->caption, "データ読み込み中…");
    EXPECT_FLOAT_EQ(a->alpha, 0.25f);
    EXPECT_TRUE(a->flag);
    EXPECT_EQ(a->mood, Mood::Angry);
    // Compared as bytes, because 0x33 / 255 and its like have no exact float value.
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
    // Compares pointers: both dialogs hold the same Sprite object, unlike their titles, which must
    // differ.
    EXPECT_EQ(a->mark, b->mark) << "a named sprite is shared";
    ASSERT_TRUE(a->material);
    EXPECT_EQ(Color32::From(a->material->GetColor("_Color")), (Color32{255, 128, 0, 128}));
    EXPECT_EQ(a->material->GetTextureScale("_MainTex"), (Vector2{2, 2}));
    EXPECT_EQ(a->row.Name(), "TestRow");

    // Authored rectangles and components.
    auto* titleRt = RectTransform::Of(a->title->Owner());
    // The dialog is 600 wide and the offsets take 40 of it, which leaves 560.
    EXPECT_EQ(titleRt->GetRect().width, 560) << "offsets inside a 600 wide dialog";
    EXPECT_EQ(titleRt->GetRect().height, 40);
    EXPECT_EQ(a->title->FontSize(), 28);
    EXPECT_EQ(a->title->Alignment(), TextAnchor::MiddleCenter);
    EXPECT_EQ(RectTransform::Of(a->icon->Owner())->SizeDelta(), (Vector2{16, 16})) << "native size";
    EXPECT_FLOAT_EQ(a->Owner()->GetComponent<CanvasGroup>()->Alpha(), 0.5f);
    EXPECT_FALSE(a->panel->ActiveSelf());
    EXPECT_FALSE(a->panel->GetComponent<Image>()->Enabled());
    // Explicit navigation names its neighbour, so that reference too has to lead to the Cancel
    // button of this same instance.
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

    // Counted before the dialogs are destroyed: 2 × 9 + 1 = 19. After the step that follows the
    // destroys, 1 remains.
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
    // The title is a required Ref, so the whole instance is given up and the objects made up to
    // then are removed again.
    EXPECT_EQ(Template::Load("BrokenDialog").Instantiate(), nullptr);
    EXPECT_EQ(world.ObjectCount(), before) << "nothing of a faulty template stays";
    ASSERT_FALSE(log.Errors().empty());
    EXPECT_TRUE(log.Contains("アタッチ漏れがあります: Broken (TestDialog.title)"))
        << log.Errors().front();

    // Empties the log so that the second message cannot be mistaken for one from the first load.
    log.Clear();
    EXPECT_EQ(Template::Load("TextlessDialog").Instantiate(), nullptr);
    EXPECT_TRUE(
        log.Contains("アタッチ漏れ：テキストをアタッチしてください: Textless (NeedsText.text)"));
}

TEST_F(SceneData, UnknownComponentTypesAndBadJsonAreFaults) {
    testsupport::LogCapture log;
    // The text is valid JSON, so the template itself is made; the unknown type comes to light when
    // it is instantiated.
    EXPECT_EQ(
        Template::FromJson(R"({"name": "X", "components": [ {"component": "NoSuchThing"} ]})", "x")
            .Instantiate(),
        nullptr);
    EXPECT_TRUE(log.Contains("unknown component type \"NoSuchThing\""));
    // Text handed over directly is parsed at once, so the fault shows in IsValid. A file is parsed
    // later, as the next test shows.
    EXPECT_FALSE(Template::FromJson("{ not json", "bad").IsValid());
    EXPECT_FALSE(Template::Load("../scenes/test_scene").IsValid())
        << "names stay inside the templates folder";
}

// Template files are parsed where they are first made, so one that does not parse fails there,
// every time it is used, logged, while a missing one is refused when it is named.
TEST_F(SceneData, ATemplateFileThatDoesNotParseFailsWhereItIsMadeAndAMissingOneAtOnce) {
    testsupport::LogCapture log;
    EXPECT_FALSE(Template::Load("NoSuchTemplate").IsValid());
    EXPECT_TRUE(log.Contains("Template not found"));

    log.Clear();
    const Template broken = Template::Load("UnfinishedJson");
    const size_t before = world.ObjectCount();
    // Two rounds, because a failed parse must not leave something in the cache that makes the
    // second use succeed.
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(broken.Instantiate(), nullptr);
        EXPECT_EQ(world.ObjectCount(), before);
    }
    EXPECT_TRUE(log.Contains("UnfinishedJson is not valid JSON"));
    EXPECT_TRUE(log.Contains("UnfinishedJson cannot be read"));

    log.Clear();
    // The outer text is fine; the fault lies in the template that it places. It spreads outwards,
    // so the holder is not built either, and the log names the inner template.
    const Template placing = Template::FromJson(
        R"({"name": "Holder", "children": [{"template": "UnfinishedJson", "name": "Inner"}]})",
        "holder");
    EXPECT_EQ(placing.Instantiate(), nullptr);
    EXPECT_EQ(world.ObjectCount(), before);
    EXPECT_TRUE(log.Contains("places a template with faults: UnfinishedJson"));
}

// A scene read ahead has the templates it places, and the ones these place, parsed on the
// worker: building it later uses what was read then. Reading ahead reports nothing; a template
// that is missing or does not parse is reported where the scene is built, as without it.
TEST_F(SceneData, AReadAheadSceneFindsItsTemplatesParsedAndFaultsAreReportedWhereItIsBuilt) {
    testsupport::TempFolder data;
    std::filesystem::create_directories(data / "scenes");
    std::filesystem::create_directories(data / "templates");
    AssetPaths::SetDataFolder(data.Path());
    using testsupport::MediaFixtures;
    // Writes and registers a scene with one Root whose child "Placed" is made from the given
    // template: scene("Ahead", "Outer") writes scenes/Ahead.json. The scene gets its name from the
    // file, and the template file may be missing at this point.
    const auto scene = [&](const std::string& name, const std::string& placed) {
        MediaFixtures::WriteText(data / ("scenes/" + name + ".json"),
                                 R"({"objects": [{"name": "Root", "children": [{"template": ")" +
                                     placed + R"(", "name": "Placed"}]}]})");
        ASSERT_TRUE(SceneLoader::RegisterScene(world, data / ("scenes/" + name + ".json")));
    };
    scene("Ahead", "Outer");
    scene("PlacesBroken", "Broken");
    scene("PlacesMissing", "Missing");
    MediaFixtures::WriteText(data / "templates/Outer.json",
                             R"({"name": "Outer", "children": [{"template": "Inner"}]})");
    MediaFixtures::WriteText(data / "templates/Inner.json", R"({"name": "Inner"})");
    MediaFixtures::WriteText(data / "templates/Broken.json", R"({"name": )");

    testsupport::LogCapture log;
    // The last two names are an unregistered scene and a path that leaves the folder; reading
    // ahead must pass over them in silence too.
    for (const char* name : {"Ahead", "PlacesBroken", "PlacesMissing", "NoSuchScene", "../Ahead"})
        SceneLoader::ReadAhead(name);
    // Has to come before the files are overwritten below, or the worker might still read the new
    // contents.
    Template::WaitForReadAhead();
    EXPECT_TRUE(log.Entries().empty()) << log.Entries().front().text;

    // What was read ahead is what is built, whatever the files hold now; the scene's own tree
    // is taken once, so building it again reads the file.
    for (const char* name : {"Outer", "Inner"})
        MediaFixtures::WriteText(data / ("templates/" + std::string(name) + ".json"), "{");
    MediaFixtures::WriteText(data / "scenes/Ahead.json", "{");
    Scene* ahead = world.Scenes().LoadAdditive("Ahead");
    ASSERT_NE(ahead, nullptr);
    ASSERT_EQ(ahead->Roots().size(), 1u);
    // Outer stands under the name given by the scene, "Placed", while Inner is placed without a
    // name and keeps its own.
    EXPECT_NE(ahead->Roots().front()->Find("Placed/Inner"), nullptr);
    EXPECT_TRUE(log.Entries().empty()) << log.Entries().front().text;
    world.Scenes().Unload("Ahead");
    // The tree read ahead was used up by the first load, so this one meets the overwritten file
    // and fails.
    EXPECT_EQ(world.Scenes().LoadAdditive("Ahead"), nullptr);
    EXPECT_EQ(log.Count("Ahead.json is not valid JSON"), 1);

    EXPECT_EQ(world.Scenes().LoadAdditive("PlacesBroken"), nullptr);
    // Exactly one report, although the worker had met the same fault before: its own attempt is
    // not logged.
    EXPECT_EQ(log.Count("Broken is not valid JSON"), 1);
    EXPECT_TRUE(log.Contains("places a template with faults: Broken"));
    EXPECT_EQ(world.Scenes().LoadAdditive("PlacesMissing"), nullptr);
    EXPECT_TRUE(log.Contains("Template not found"));
    EXPECT_TRUE(log.Contains("places a template that cannot be read: Missing"));
}

// A build that comes before its file's read-ahead has finished reads the file itself, and the
// read-ahead then keeps nothing for a later build.
TEST_F(SceneData, AFileTakenBeforeItsReadAheadEndsIsNotKeptAfterwards) {
    testsupport::TempFolder data;
    const std::string path = data / "Scene.json";
    testsupport::MediaFixtures::WriteText(path, R"({"objects": []})");
    // Whether the worker or this thread comes first is a matter of timing, and both outcomes are
    // allowed. Repeating the round gives each order a chance to occur.
    for (int round = 0; round < 20; ++round) {
        Template::ReadPlacedAhead(path);
        nlohmann::json tree;
        const bool first = Template::TakeReadAhead(path, tree);
        Template::WaitForReadAhead();
        // After the wait nothing may be left, whichever came first: the tree was either taken by
        // the first call or dropped because that call came too early.
        EXPECT_FALSE(Template::TakeReadAhead(path, tree)) << "round " << round << ", " << first;
        if (first) {
            EXPECT_TRUE(tree.is_object());
        }
    }
    // A file that was never read ahead has nothing to take.
    nlohmann::json tree;
    EXPECT_FALSE(Template::TakeReadAhead(data / "Unread.json", tree));
}

TEST_F(SceneData, FaultyNodesAndThrowingComponentsLeaveNothingBehind) {
    // Built from the inside out: N0 is the innermost object and N300 the root, 301 levels in all,
    // which goes past the nesting limit.
    std::string deep = R"({"name": "N0"})";
    for (int i = 1; i <= 300; ++i)
        deep = R"({"name": "N)" + std::to_string(i) + R"(", "children": [)" + deep + "]}";
    const struct {
        std::string json;
        const char* reason;
    } cases[] = {
        {R"({"name": 5})", "an object's name must be a string"},
        {R"({"name": "R", "children": [{"name": "A", "children": [{"name": "B"}]},
                                       {"name": "C", "children": [{"name": ["x"]}]}]})",
         "R/C: an object's name must be a string"},
        {R"({"name": "A", "components": [{"component": 5}]})", "unknown component type \"\""},
        {R"({"name": "A", "children": [{"name": "B", "components": [{"component": "ThrowsInBind"}]}]})",
         "this component cannot be bound"},
        {deep, "objects nest deeper than"},
    };
    for (const auto& c : cases) {
        testsupport::LogCapture log;
        // Counted anew for each case, so something left by one case is not blamed on the next.
        const size_t before = world.ObjectCount();
        EXPECT_EQ(Template::FromJson(c.json, "faulty").Instantiate(), nullptr) << c.json;
        EXPECT_EQ(world.ObjectCount(), before) << "nothing stays of " << c.json.substr(0, 80);
        EXPECT_TRUE(log.Contains(c.reason)) << c.json.substr(0, 80);
    }

    testsupport::LogCapture log;
    const size_t before = world.ObjectCount();
    // Placing itself would never end; a limit on the depth of placed templates stops it, and the
    // levels already built are removed.
    EXPECT_EQ(Template::Load("SelfPlacing").Instantiate(), nullptr);
    EXPECT_EQ(world.ObjectCount(), before);
    EXPECT_TRUE(log.Contains("places templates deeper than"));
}

// Each case puts one bad value into an otherwise usable dialog. Unlike a missing required
// reference, such a value does not stop the load.
TEST_F(SceneData, ValuesOfTheWrongTypeOrOutOfRangeAreWarnedAndKeepTheField) {
    const struct {
        const char* member;
        const char* warning;
    } cases[] = {
        {R"("frames": 1e20)", "number out of range"},
        {R"("frames": -3e9)", "number out of range"},
        {R"("frames": "thirty")", "expected a number"},
        {R"("alpha": 1e300)", "number out of range"},
        {R"("mood": 1e20)", "number out of range"},
        {R"("mood": 18446744073709551615)", "number out of range"},
        {R"("mood": 4294967296)", "number out of range"},
        {R"("tint": {"r": "red"})", "colour member r: expected a number"},
        {R"("tint": {"g": 1e300})", "colour member g: number out of range"},
        {R"("tint": [0.5, 1e300, 0])", "[1]: number out of range"},
        {R"("offset": [1, "two"])", "[1]: expected a number"},
        {R"("numbers": [1, 1e20, 3])", "number out of range"},
        {R"("entries": [{"label": "a", "count": 1e20}])", "number out of range"},
    };
    for (const auto& c : cases) {
        testsupport::LogCapture log;
        // The title is required, so the text has to supply it, as child T with a Text. The layer
        // and position are bad in every case and must be warned about beside the value under test.
        const std::string json =
            R"({"name": "D", "layer": 99999999999, "position": ["left", 1],
                "components": [{"component": "TestDialog", "title": "D/T", )" +
            std::string(c.member) + R"(}],
                "children": [{"name": "T", "components": [{"component": "Text"}]}]})";
        auto* d = Template::FromJson(json, "wrong").Instantiate<TestDialog>(nullptr);
        ASSERT_NE(d, nullptr) << c.member;
        EXPECT_TRUE(log.Contains(c.warning)) << c.member;
        EXPECT_TRUE(log.Contains("D: layer out of range"));
        EXPECT_TRUE(log.Contains("D position: expected a list of numbers"));
        EXPECT_EQ(d->Owner()->Layer(), 0);
        EXPECT_EQ(d->Owner()->LocalPosition(), (Vector3{0, 0, 0}));
        EXPECT_EQ(d->frames, 0) << c.member;
        EXPECT_EQ(d->alpha, 0) << c.member;
        EXPECT_EQ(d->mood, Mood::Calm) << c.member;
        EXPECT_EQ(d->tint, Color()) << c.member;
        EXPECT_EQ(d->offset, Vector2()) << c.member;
        if (!d->numbers.empty()) {
            // List elements are judged one by one: the refused 1e20 leaves a 0 in its place, and 1
            // and 3 keep their positions.
            EXPECT_EQ(d->numbers, (std::vector<int>{1, 0, 3}));
        }
        if (!d->entries.empty()) {
            EXPECT_EQ(d->entries[0].count, 0);
        }
        // Removes the dialog at once, so each pass starts without the objects of the one before.
        SceneObject::DestroyImmediate(d->Owner());
    }
}

TEST_F(SceneData, SceneFilesRegisterByNameAndBuildTheirObjects) {
    // Returns how many scenes were registered; the fixture folder holds one.
    EXPECT_EQ(platform::SceneLoader::RegisterScenes(world), 1);
    ASSERT_TRUE(world.Scenes().IsRegistered("test_scene"));
    Scene* scene = world.Scenes().LoadAdditive("test_scene");
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(scene->Roots().size(), 3u);
    SceneObject* canvasObject = scene->FindRoot("Canvas");
    ASSERT_NE(canvasObject, nullptr);
    auto* canvas = canvasObject->GetComponent<Canvas>();
    EXPECT_EQ(canvas->GetRenderMode(), Canvas::RenderMode::ScreenSpaceCamera);
    // References in a scene may cross from one root to another, here from the canvas to the camera
    // object.
    EXPECT_EQ(canvas->WorldCamera(), scene->FindRoot("Main Camera")->GetComponent<Camera>());
    EXPECT_EQ(Camera::Main(), canvas->WorldCamera());
    auto* es = scene->FindRoot("EventSystem")->GetComponent<EventSystem>();
    EXPECT_EQ(es->FirstSelectedGameObject(), canvasObject->Find("Window"));
    // Runs a whole frame, its layout phase included, before the sizes are read.
    world.Step();
    // The canvas fills the 1280x720 screen and the window stretches along its bottom.
    auto* window = RectTransform::Of(canvasObject->Find("Window"));
    EXPECT_EQ(window->GetRect().width, 1280);
    EXPECT_EQ(window->GetRect().height, 200);
    EXPECT_EQ(canvasObject->Find("Window/Message")->GetComponent<Text>()->GetText(), "こんにちは");
    EXPECT_TRUE(world.Scenes().Unload("test_scene"));
}

}  // namespace
