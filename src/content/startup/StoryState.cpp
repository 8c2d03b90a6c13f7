/*
 * Brings up the story's records in a fixed order and puts the class-wide state back.
 * RegisterRecords initialises each record before filling it from the data or save folder, as the
 * options ask; SetUp then adds the asset registry and the logical input. Reset works on class-wide
 * values alone and needs no object: it detaches hooks and listeners first, then tears down the
 * asset registry, and clears the folders last.
 */
#include "content/startup/StoryState.h"

#include "content/AssetLoader.h"
#include "content/Prein.h"
#include "content/StoryTrace.h"
#include "content/Util.h"
#include "engine/script/ScriptCommandBuffer.h"
#include "input/MenuHost.h"
#include "input/MyInput.h"
#include "menus/gallery/GalleryMenu.h"
#include "menus/gallery/GalleryPhotoMenu.h"
#include "menus/host/MenuManager.h"
#include "nameentry/InputNameMenu.h"
#include "phone/EnterPasscode.h"
#include "phone/PhoneMailController.h"
#include "platform/assets/Resources.h"
#include "platform/io/File.h"
#include "platform/io/StorageFolders.h"
#include "presentation/ChoiceMenuManager.h"
#include "presentation/IStoryInsertListener.h"
#include "presentation/StoryAssets.h"

StoryState::~StoryState() {
    // An object that never registered its records changed nothing class-wide, so its end must not
    // wipe what another one has set up.
    if (setUp) Reset();
}

void StoryState::RegisterRecords(const Options& options) {
    // Set before the first step, so a bring-up that throws halfway is still put back by the
    // destructor.
    setUp = true;
    const std::string data = platform::StorageFolders::DataPath();
    global.Init();
    contents.Init();
    if (options.loadTables) contents.Load(platform::File::Combine(data, "contents.json"));
    env.Init();
    if (options.readSaves) EnvironmentData::ReadSaveData();
    glb.Init();
    if (options.readSaves) GlobalData::ReadSaveData();
    ply.Init();
    if (options.readSaves) PlayingData::ReadAllSaveData();
    // GlobalData asks the command buffer through this hook. Reset empties the hook before it
    // forgets the ids behind it.
    GlobalData::SetEntryTextIdQuery(&ScriptCommandBuffer::IsEntryTextID);
    phoneMessages.Init();
    if (options.loadTables) {
        phoneMessages.Load(platform::File::Combine(data, PhoneMessageContentsDatabase::FileName));
    }
    filters.Init();
    if (options.loadTables) {
        filters.Load(platform::File::Combine(data, FilterColorDatabase::FileName));
    }
    movies.Init();
    if (options.loadTables) movies.Load(platform::File::Combine(data, MovieDatabase::FileName));
}

void StoryState::SetUp(const Options& options) {
    RegisterRecords(options);
    AssetLoader::SetupNow();
    // The result is not used: the call is made here so that the logical input comes up at a known
    // point of the start.
    MyInput::Instance();
}

void StoryState::Reset() {
    // What the story reports to and what it is told by.
    StoryTrace::SetSink({});
    Util::SetErrorText({});
    GlobalData::SetEntryTextIdQuery({});
    ScriptCommandBuffer::ForgetEntryTextIDs();
    ChoiceMenuManager::SetListener(nullptr);
    ChoiceMenuManager::selectWait = false;
    EnterPasscode::SetListener(nullptr);
    EnterPasscode::selectWait = false;
    PhoneMailController::phoneActive = false;
    PhoneMailController::speedVal = 1;
    MenuManager::SetListener(nullptr);
    MenuManager::parentMenu = ParentMenu::TopMenu;
    MenuManager::dateTime = {1, 1, 1, 0, 0, 0, 0, 1};
    GalleryMenu::isPlayMovie = false;
    GalleryPhotoMenu::outsideSortButtonID = 0;
    MenuHost::Set(nullptr);
    InputNameMenu::SetListener(nullptr);
    IStoryInsertListener::SetCurrent(nullptr);
    // The asset registry: archives closed, tables, loaded assets and preloads dropped.
    AssetLoader::SetReceiver(nullptr);
    AssetLoader::Dispose();
    AssetLoader::Clear();
    // The entries stay in the map; each gets a fresh Prein built from its own name, so the set of
    // names survives while the rest of the old value is replaced.
    for (auto& [name, prein] : AssetLoader::preinResources)
        prein = Prein(prein.name);
    StoryAssets::ResetSource();
    // No content, save or built-in folder.
    platform::StorageFolders::SetContentPath("");
    platform::StorageFolders::SetSaveRoot("");
    platform::Resources::SetBuiltinFolder("");
}
