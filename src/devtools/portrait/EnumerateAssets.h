#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "devtools/portrait/AppendixInfo.h"
#include "devtools/portrait/BGInfo.h"
#include "devtools/portrait/BodyInfo.h"
#include "devtools/portrait/EmotionInfo.h"
#include "devtools/portrait/PortraitKinds.h"
#include "devtools/portrait/VoiceListInfo.h"
#include "platform/core/Component.h"
#include "platform/core/Routine.h"

namespace platform {
class Archive;
class AudioClip;
class Binder;
class Sprite;
class SpriteAtlas;
}  // namespace platform

// Indexes the four development archives of the package data folder ("bg", "body", "emo" and
// "voice") for the portrait viewer: every asset name becomes an info record, and the viewer asks
// for pictures and clips by record. It works on its own archives only, never through the
// game's asset registry. It owns the archives and unloads them with itself.
//
// Loading stops at the first archive or atlas that is missing, at a body name that does not
// parse and at a voice name without a slot and number; the reason (path or asset name) is
// logged and IsReady stays false. Face and appendix sprites with bad names are logged and
// skipped.
class EnumerateAssets final : public platform::Component {
public:
    using Character = PortraitCharacter;
    using BodyDirection = PortraitBodyDirection;
    using PartsKind = PortraitPartsKind;
    static constexpr int CHARACTER_NUM = PortraitCharacterNum;

    static constexpr const char* ATLAS_NAME_00 = "00";
    static constexpr const char* ATLAS_NAME_01 = "01";
    static constexpr const char* ATLAS_NAME_02 = "02";
    static constexpr const char* ATLAS_NAME_03 = "03";
    static constexpr const char* ATLAS_NAME_04 = "04";
    static constexpr const char* ATLAS_NAME_05 = "05";
    static constexpr const char* ATLAS_NAME_SUB = "sub";
    static constexpr const char* ATLAS_NAME_APPEND = "append";
    static constexpr const char* BadAppendixMessage =
        "パーツ SpriteAtlas に含まれる Sprite の名前が不正: ";
    static constexpr const char* BadEmotionMessage =
        "表情差分 SpriteAtlas に含まれる Sprite の名前が不正: ";

    // The package data folder followed by "/bg", "/body", "/emo" and "/voice", fixed at the
    // class's first use.
    static const std::string& AB_PATH_BG();
    static const std::string& AB_PATH_BODY();
    static const std::string& AB_PATH_EMO();
    static const std::string& AB_PATH_VOICE();

    EnumerateAssets();
    ~EnumerateAssets() override;

    // The archives this enumerator opens (the four paths above unless changed before it
    // starts).
    std::string bgPath, bodyPath, emoPath, voicePath;

    bool IsReady() const;
    // Loading ended without reaching readiness.
    bool Failed() const { return failed; }

    std::shared_ptr<platform::Sprite> GetBG(const BGInfo& info) const;
    std::shared_ptr<platform::Sprite> GetBody(const BodyInfo& info) const;
    std::shared_ptr<platform::Sprite> GetEmotion(const EmotionInfo& info) const;
    std::shared_ptr<platform::Sprite> GetAppendix(const AppendixInfo& info) const;
    std::shared_ptr<const platform::AudioClip> GetVoice(Character character, uint16_t num) const;
    // The atlas GetEmotion looks in for a slot: "00".."05" for slots 0..5, "sub" otherwise.
    const std::shared_ptr<platform::SpriteAtlas>& EmotionAtlasOf(int slot) const;
    // "{0:D2}_{1:D4}".
    static std::string VoiceName(int slot, uint16_t num);

    const std::vector<BGInfo>& bgInfos() const { return bgInfos_; }
    const std::vector<BodyInfo>& bodyInfos() const { return bodyInfos_; }
    const std::vector<std::vector<EmotionInfo>>& emotionInfos() const { return emotionInfos_; }
    const std::vector<std::vector<AppendixInfo>>& appendixInfos() const { return appendixInfos_; }
    const std::vector<VoiceListInfo>& voiceLists() const { return voiceLists_; }

    void Bind(platform::Binder& b);

protected:
    void Start() override;
    void OnDestroy() override;

private:
    using EmotionLists = std::vector<std::vector<EmotionInfo>>;
    using AppendixLists = std::vector<std::vector<AppendixInfo>>;

    platform::Routine Load();
    platform::Routine LoadBG();
    platform::Routine LoadBody();
    platform::Routine LoadEmotion();
    platform::Routine LoadVoice();
    platform::Routine LoadSpriteAtlas(std::string atlasName,
                                      std::shared_ptr<platform::SpriteAtlas>* store,
                                      EmotionLists* emotions, AppendixLists* appendices);
    platform::Routine OpenArchive(std::string path, std::shared_ptr<platform::Archive>* out);
    void Fail(const std::string& why);

    std::shared_ptr<platform::Archive> bg, body, emo, voice;
    // The voice archive from its opening on; `voice` only once its lists are built.
    std::shared_ptr<platform::Archive> voiceArchiveOpened;
    std::shared_ptr<platform::SpriteAtlas> emo00, emo01, emo02, emo03, emo04, emo05, emoSub, append;

    std::vector<BGInfo> bgInfos_;
    std::vector<BodyInfo> bodyInfos_;
    EmotionLists emotionInfos_;
    AppendixLists appendixInfos_;
    std::vector<VoiceListInfo> voiceLists_;
    bool failed = false;
};
