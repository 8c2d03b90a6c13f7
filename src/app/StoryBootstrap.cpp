#include "StoryBootstrap.h"

#include "ArchiveStarter.h"
#include "content/AssetBundleManager.h"
#include "content/AssetLoader.h"
#include "content/Util.h"
#include "content/startup/StoryState.h"
#include "engine/AdvMain2.h"
#include "engine/GameComponents.h"
#include "input/KeyConfigUtil.h"
#include "input/MyInput.h"
#include "input/MyInputModule.h"
#include "menus/MenuManager.h"
#include "nameentry/InputNameMenu.h"
#include "platform/assets/SceneLoader.h"
#include "platform/assets/Template.h"
#include "platform/core/Log.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/io/File.h"
#include "platform/io/StorageFolders.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Text.h"

StoryBootstrap::StoryBootstrap() = default;

StoryBootstrap::~StoryBootstrap() = default;

AdvMain2* StoryBootstrap::Adv() const {
    return state ? state->global.adv.Get() : nullptr;
}

void StoryBootstrap::RegisterScenes(platform::World& world) {
    GameComponents::Register();
    platform::SceneLoader::RegisterScenes(world);
    // The menu host and the name entry have no scene files yet.
    platform::SceneManager& scenes = world.Scenes();
    if (!scenes.IsRegistered(MenuSceneName)) {
        scenes.Register(MenuSceneName, [](platform::Scene&) {
            platform::SceneObject::Create("MenuManager")->AddComponent<MenuManager>();
        });
    }
    if (!scenes.IsRegistered(InputNameMenu::SceneName)) {
        scenes.Register(InputNameMenu::SceneName, [](platform::Scene&) {
            platform::SceneObject::Create("InputNameMenu")->AddComponent<InputNameMenu>();
        });
    }
}

void StoryBootstrap::MakeEventSystem() {
    // The interface's events come from the logical menu input; kept across scene loads.
    platform::SceneObject* o = platform::SceneObject::Create("EventSystem");
    o->AddComponent<platform::EventSystem>();
    o->AddComponent<MyInputModule>();
    o->GetWorld().Scenes().DontDestroyOnLoad(o);
}

void StoryBootstrap::MakeErrorText(platform::World& world) {
    // What Util::LogErr reports (a save that cannot be written, a missing picture) is shown over
    // everything, kept across scene loads; the story state detaches it when it goes.
    platform::SceneObject* root = platform::Template::Load(ErrorTextTemplate).Instantiate();
    platform::SceneObject* textObject = root ? root->Find("Text") : nullptr;
    platform::Text* text = textObject ? textObject->GetComponent<platform::Text>() : nullptr;
    if (!text) {
        platform::Log::Error(std::string("The on-screen error text ") + ErrorTextTemplate +
                             " could not be made; errors go to the log only");
        if (root) platform::SceneObject::Destroy(root);
        return;
    }
    world.Scenes().DontDestroyOnLoad(root);
    Util::SetErrorText([shown = platform::Ref<platform::Text>(text)](const std::string& all) {
        if (platform::Text* t = shown.Get()) t->SetText(all);
    });
}

bool StoryBootstrap::Start(platform::World& world, const std::string& startLabel,
                           std::string& error) {
    state = std::make_unique<StoryState>();
    // Before the save files are read: what goes wrong with them is shown too.
    MakeErrorText(world);
    state->SetUp();
    MakeEventSystem();
    RegisterScenes(world);
    for (const char* name : {AdvMainSceneName, MenuSceneName}) {
        if (!world.Scenes().LoadAdditive(name)) {
            error = std::string("cannot load the scene ") + name;
            return false;
        }
    }
    AdvMain2* adv = Adv();
    if (!adv) {
        error = std::string("the scene ") + AdvMainSceneName + " holds no story interpreter";
        return false;
    }
    KeyConfigUtil::ApplySaveData();
    MyInput::ChangeContext(MyInput::Context::Adv);
    int labelID = StartSceneID;
    if (!startLabel.empty()) {
        labelID = AssetLoader::GetLabelID(startLabel);
        if (labelID < 1) {
            error = "no label \"" + startLabel + "\" in the label list";
            return false;
        }
    }
    // Content with archives has them opened first, as the title menu would; bare content (a
    // script and its tables only) starts at once.
    const std::string list = platform::File::Combine(platform::StorageFolders::ContentPath(),
                                                     AssetBundleManager::ListFileName);
    if (platform::File::Exists(list)) {
        platform::SceneObject* o = platform::SceneObject::Create("AssetBundleManager");
        o->AddComponent<AssetBundleManager>();
        world.Scenes().DontDestroyOnLoad(o);
        auto* starter =
            platform::SceneObject::Create("ArchiveStarter")->AddComponent<ArchiveStarter>();
        starter->adv = adv;
        starter->labelID = labelID;
        starter->playTitle = startLabel.empty();
        return true;
    }
    // Without content the new game's label is missing too; StartScenario logs that and the
    // program runs on without a story.
    adv->StartScenario(labelID);
    if (!adv->isAdv && !startLabel.empty()) {
        error = "the story could not start at label \"" + startLabel + "\"";
        return false;
    }
    return true;
}
