/*
 * Opens four archives one after another, turns their asset names into records, and later finds
 * pictures and clips by those records. Start launches one routine that awaits a step per archive;
 * a step reports trouble through Fail, and the shared failed flag, checked after each await, ends
 * the chain. Lists are built in locals and moved into the members when complete. The getters
 * rebuild an asset's name from its record, and log and return null when nothing is found.
 */
#include "devtools/portrait/EnumerateAssets.h"

#include <cstdio>
#include <regex>

#include "platform/assets/Archive.h"
#include "platform/assets/ArchiveRequest.h"
#include "platform/assets/AssetRequest.h"
#include "platform/assets/Binder.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Log.h"
#include "platform/io/StorageFolders.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteAtlas.h"

namespace {

struct Paths {
    std::string bg, body, emo, voice;
};

// The content path is read once, at the first call, so it must be set before then; a later change
// of folder does not reach these paths.
const Paths& AbPaths() {
    static const Paths paths = [] {
        const std::string root = platform::StorageFolders::ContentPath();
        return Paths{root + "/bg", root + "/body", root + "/emo", root + "/voice"};
    }();
    return paths;
}

void NotFound(const std::string& name) {
    platform::Log::Error("NOT FOUND: " + name);
}

}  // namespace

const std::string& EnumerateAssets::AB_PATH_BG() {
    return AbPaths().bg;
}
const std::string& EnumerateAssets::AB_PATH_BODY() {
    return AbPaths().body;
}
const std::string& EnumerateAssets::AB_PATH_EMO() {
    return AbPaths().emo;
}
const std::string& EnumerateAssets::AB_PATH_VOICE() {
    return AbPaths().voice;
}

// Copies the shared paths into members, so one enumerator can be pointed elsewhere before Start
// without changing the others.
EnumerateAssets::EnumerateAssets()
    : bgPath(AB_PATH_BG()),
      bodyPath(AB_PATH_BODY()),
      emoPath(AB_PATH_EMO()),
      voicePath(AB_PATH_VOICE()) {}

EnumerateAssets::~EnumerateAssets() = default;

void EnumerateAssets::Bind(platform::Binder&) {}

void EnumerateAssets::Start() {
    StartRoutine(Load());
}

void EnumerateAssets::OnDestroy() {
    // Everything loaded from the archives goes with them; holders keep their own copies alive.
    for (auto* archive : {&bg, &body, &emo, &voiceArchiveOpened}) {
        // The pointer is null for an archive that was not reached because loading stopped early.
        if (*archive) (*archive)->Unload();
        archive->reset();
    }
    // This is the same archive as voiceArchiveOpened, which the loop has already unloaded, so only
    // the reference is dropped.
    voice.reset();
}

// The background archive needs no test of its own: voice is set at the very end of the chain,
// which gets there only after the other three steps have succeeded.
bool EnumerateAssets::IsReady() const {
    return body && voice && emo00 && emo01 && emo02 && emo03 && emo04 && emo05 && emoSub && append;
}

// A step hands no result to the routine awaiting it, so the flag carries the failure: callers must
// check it after each await, before using what the step should have filled.
void EnumerateAssets::Fail(const std::string& why) {
    failed = true;
    platform::Log::Error("EnumerateAssets: " + why);
}

platform::Routine EnumerateAssets::Load() {
    // Each step is made before it is awaited (see the compiler caveat in Routine.h).
    platform::Routine bgStep = LoadBG();
    co_await std::move(bgStep);
    if (failed) co_return;
    platform::Routine bodyStep = LoadBody();
    co_await std::move(bodyStep);
    if (failed) co_return;
    platform::Routine emoStep = LoadEmotion();
    co_await std::move(emoStep);
    if (failed) co_return;
    platform::Routine voiceStep = LoadVoice();
    co_await std::move(voiceStep);
}

// The path is taken by value so that the coroutine keeps its own copy across the wait. The target
// is written only on success and must outlive the wait; callers pass a member or a local of the
// coroutine that awaits this one.
platform::Routine EnumerateAssets::OpenArchive(std::string path,
                                               std::shared_ptr<platform::Archive>* out) {
    auto request = platform::Archive::OpenAsync(path);
    co_await request->Wait();
    if (!request->Succeeded()) {
        Fail("the archive " + path + " cannot be opened");
        co_return;
    }
    *out = request->GetArchive();
}

platform::Routine EnumerateAssets::LoadBG() {
    platform::Routine open = OpenArchive(bgPath, &bg);
    co_await std::move(open);
    if (failed) co_return;
    std::vector<BGInfo> infos;
    infos.reserve(bg->Assets().size());
    for (const auto& asset : bg->Assets())
        infos.emplace_back(asset.name);
    bgInfos_ = std::move(infos);
}

platform::Routine EnumerateAssets::LoadBody() {
    platform::Routine open = OpenArchive(bodyPath, &body);
    co_await std::move(open);
    if (failed) co_return;
    // Filled aside, so a name that does not parse leaves bodyInfos_ empty instead of half filled.
    std::vector<BodyInfo> infos;
    infos.reserve(body->Assets().size());
    for (const auto& asset : body->Assets()) {
        auto info = BodyInfo::TryParse(asset.name);
        if (!info) {
            Fail("the body name " + asset.name + " in " + bodyPath + " does not parse");
            co_return;
        }
        infos.push_back(*info);
    }
    bodyInfos_ = std::move(infos);
}

platform::Routine EnumerateAssets::LoadEmotion() {
    platform::Routine open = OpenArchive(emoPath, &emo);
    co_await std::move(open);
    if (failed) co_return;
    // Sized before any sprite is read, one list per slot, because LoadSpriteAtlas indexes them by
    // slot.
    EmotionLists emotions(CHARACTER_NUM);
    AppendixLists appendices(CHARACTER_NUM);
    // Pairs each atlas name with the member that receives it. The atlases load one at a time in
    // this order, all adding to the same two sets of lists.
    const std::pair<const char*, std::shared_ptr<platform::SpriteAtlas>*> steps[] = {
        {ATLAS_NAME_00, &emo00},   {ATLAS_NAME_01, &emo01},     {ATLAS_NAME_02, &emo02},
        {ATLAS_NAME_03, &emo03},   {ATLAS_NAME_04, &emo04},     {ATLAS_NAME_05, &emo05},
        {ATLAS_NAME_SUB, &emoSub}, {ATLAS_NAME_APPEND, &append}};
    for (const auto& [name, store] : steps) {
        // The pointers to the local lists stay valid during the step, since this coroutine's frame
        // lives on while it waits.
        platform::Routine step = LoadSpriteAtlas(name, store, &emotions, &appendices);
        co_await std::move(step);
        if (failed) co_return;
    }
    emotionInfos_ = std::move(emotions);
    appendixInfos_ = std::move(appendices);
}

platform::Routine EnumerateAssets::LoadSpriteAtlas(std::string atlasName,
                                                   std::shared_ptr<platform::SpriteAtlas>* store,
                                                   EmotionLists* emotions,
                                                   AppendixLists* appendices) {
    auto request = emo->LoadAssetAsync<platform::SpriteAtlas>(atlasName);
    // Two failures are told apart: a null request means the archive has no such atlas, while a
    // null asset after the wait means it could not be loaded.
    if (!request) {
        Fail("the archive " + emoPath + " holds no atlas " + atlasName);
        co_return;
    }
    co_await request->Wait();
    std::shared_ptr<platform::SpriteAtlas> atlas = request->Asset();
    if (!atlas) {
        Fail("the atlas " + atlasName + " of " + emoPath + " cannot be loaded");
        co_return;
    }
    for (const auto& sprite : atlas->GetSprites()) {
        const std::string& name = sprite->Name();
        // This word picks the parser: "02_01A-parts01_x" goes to AppendixInfo, "C05_01B_03_M02" to
        // EmotionInfo.
        if (name.find("parts") != std::string::npos) {
            auto info = AppendixInfo::TryParse(name);
            // The pattern accepts any two digits as the slot, so this check keeps the index below
            // inside the lists. A bad sprite costs only itself; the atlas is still stored.
            if (!info || info->Slot() >= CHARACTER_NUM) {
                platform::Log::Error(std::string(BadAppendixMessage) + name);
                continue;
            }
            (*appendices)[static_cast<size_t>(info->Slot())].push_back(std::move(*info));
        } else {
            auto info = EmotionInfo::TryParse(name);
            if (!info || info->Slot() >= CHARACTER_NUM) {
                platform::Log::Error(std::string(BadEmotionMessage) + name);
                continue;
            }
            (*emotions)[static_cast<size_t>(info->Slot())].push_back(*info);
        }
    }
    *store = std::move(atlas);
}

platform::Routine EnumerateAssets::LoadVoice() {
    std::shared_ptr<platform::Archive> archive;
    platform::Routine open = OpenArchive(voicePath, &archive);
    co_await std::move(open);
    if (failed) co_return;
    // The archive is held from here on so that it is unloaded with the enumerator, but it only
    // counts for readiness once its lists are built.
    voiceArchiveOpened = archive;
    // Searched anywhere in the name, with the first match used: "03_0120" gives slot 3 and number
    // 120.
    const std::regex pattern(R"((\d\d)_(\d\d\d\d))", std::regex::optimize);
    std::vector<std::vector<uint16_t>> numbers(CHARACTER_NUM);
    for (const auto& asset : archive->Assets()) {
        std::cmatch m;
        const std::string& name = asset.name;
        if (!std::regex_search(name.data(), name.data() + name.size(), m, pattern)) {
            Fail("the voice name " + name + " in " + voicePath + " has no slot and number");
            co_return;
        }
        const int slot = (m[1].first[0] - '0') * 10 + (m[1].first[1] - '0');
        // Unlike a bad sprite name, a slot out of range ends the loading; the check also guards
        // the index into numbers.
        if (slot >= CHARACTER_NUM) {
            Fail("the voice name " + name + " in " + voicePath + " has slot " +
                 std::to_string(slot));
            co_return;
        }
        // Four digits give at most 9999, so the later cast to uint16_t loses nothing.
        int num = 0;
        for (const char* c = m[2].first; c != m[2].second; ++c)
            num = num * 10 + (*c - '0');
        numbers[static_cast<size_t>(slot)].push_back(static_cast<uint16_t>(num));
    }
    std::vector<VoiceListInfo> lists;
    lists.reserve(CHARACTER_NUM);
    // A slot without clips still gets its list, which keeps the position in voiceLists_ equal to
    // the slot.
    for (auto& n : numbers)
        lists.emplace_back(std::move(n));
    voiceLists_ = std::move(lists);
    voice = std::move(archive);
}

// Returns a reference to the member itself, null until that atlas has loaded and valid no longer
// than this component.
const std::shared_ptr<platform::SpriteAtlas>& EnumerateAssets::EmotionAtlasOf(int slot) const {
    switch (slot) {
        case 0:
            return emo00;
        case 1:
            return emo01;
        case 2:
            return emo02;
        case 3:
            return emo03;
        case 4:
            return emo04;
        case 5:
            return emo05;
        default:
            return emoSub;
    }
}

// An archive not yet opened and a name it does not hold end the same way for the caller: a logged
// name and a null sprite.
std::shared_ptr<platform::Sprite> EnumerateAssets::GetBG(const BGInfo& info) const {
    std::shared_ptr<platform::Sprite> sprite =
        bg ? bg->LoadAsset<platform::Sprite>(info.spriteName) : nullptr;
    if (!sprite) NotFound(info.spriteName);
    return sprite;
}

// The name is rebuilt from the fields, so a folder or extension around the parsed part is not in
// the lookup.
std::shared_ptr<platform::Sprite> EnumerateAssets::GetBody(const BodyInfo& info) const {
    const std::string name = info.ToString();
    std::shared_ptr<platform::Sprite> sprite =
        body ? body->LoadAsset<platform::Sprite>(name) : nullptr;
    if (!sprite) NotFound(name);
    return sprite;
}

// The slot chooses the atlas: a record of slot 5 is looked for in "05", one of slot 6 in "sub".
std::shared_ptr<platform::Sprite> EnumerateAssets::GetEmotion(const EmotionInfo& info) const {
    const std::string name = info.ToString();
    const auto& atlas = EmotionAtlasOf(info.Slot());
    std::shared_ptr<platform::Sprite> sprite = atlas ? atlas->Find(name) : nullptr;
    if (!sprite) NotFound(name);
    return sprite;
}

// Appendix parts of all slots share one atlas, so the slot matters only as part of the name.
std::shared_ptr<platform::Sprite> EnumerateAssets::GetAppendix(const AppendixInfo& info) const {
    const std::string name = info.ToString();
    std::shared_ptr<platform::Sprite> sprite = append ? append->Find(name) : nullptr;
    if (!sprite) NotFound(name);
    return sprite;
}

// Writes the form LoadVoice parses: slot 3 and number 120 give "03_0120". The widths are minimums,
// so a number above 9999 comes out with five digits.
std::string EnumerateAssets::VoiceName(int slot, uint16_t num) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02d_%04u", slot, static_cast<unsigned>(num));
    return buf;
}

std::shared_ptr<const platform::AudioClip> EnumerateAssets::GetVoice(Character character,
                                                                     uint16_t num) const {
    // The character's enum value serves directly as the slot in the clip's name.
    const std::string name = VoiceName(static_cast<int>(character), num);
    std::shared_ptr<const platform::AudioClip> clip =
        voice ? voice->LoadAsset<platform::AudioClip>(name) : nullptr;
    if (!clip) NotFound(name);
    return clip;
}
