/*
 * Keeps a fixed pool of portraits and carries out story commands on them. Show picks or reuses a
 * slot and stores it in lastIndex; the commands that follow, such as Face, Pos or Hide, act on
 * that slot through Current and do nothing when it is -1. Start enters a portrait in the pool and
 * OnDestroy takes it out. Commands only start fades and moves; Update steps them once per frame,
 * together with the eyes and the mouth. A currentPersonID below 0 marks a slot as given up, even
 * while its picture still fades out.
 */
#include "presentation/Person2.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <span>

#include "content/Util.h"
#include "motion/SpriteRendererAlphaTarget.h"
#include "motion/Vibe.h"
#include "platform/assets/Binder.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/render/SortingGroup.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteMask.h"
#include "platform/render/SpriteRenderer.h"
#include "presentation/StoryAssets.h"

namespace {

// The largest float: the sample minimum starts here and the maximum at its negative, so the first
// sample read replaces both.
constexpr float kNoSample = 3.4028235e38f;
constexpr float kPortraitZ = 37.0f;
constexpr float kBodyY = -272.0f;
constexpr int kMinFrames = 3;  // eye and mouth renderers a portrait needs

void SetAlpha(platform::SpriteRenderer* r, float a) {
    if (r) r->SetColor(r->GetColor().WithAlpha(a));
}

void SetSprite(platform::SpriteRenderer* r, std::shared_ptr<platform::Sprite> s) {
    if (r) r->SetSprite(std::move(s));
}

}  // namespace

// --- the pool ---

int Person2::SlotOfName(std::string_view name) {
    if (name.empty()) return -1;
    // Only the last character counts: a name ending in 3 gives slot 2, and one ending in 12 gives
    // slot 1.
    const char last = name.back();
    return last >= '1' && last <= '6' ? last - '1' : -1;
}

Person2* Person2::Instance(int index) {
    return index >= 0 && index < Count ? instances[static_cast<size_t>(index)] : nullptr;
}

Person2* Person2::Current() {
    return Instance(lastIndex);
}

void Person2::Show(int32_t bodyID) {
    const int32_t person = StoryAssets::GetPersonIDFromBodyID(bodyID);
    if (person < 0) {
        // Nothing is shown, so nothing after it in the command may act on another character.
        lastIndex = -1;
        return;
    }
    const int32_t pose = StoryAssets::GetPoseIDFromBodyID(bodyID);
    const int32_t size = StoryAssets::GetSizeIDFromBodyID(bodyID);
    const int32_t arm = StoryAssets::GetArmIDFromBodyID(bodyID);
    auto store = [&](Person2* p) {
        p->currentPoseID = pose;
        p->currentSizeID = size;
        p->currentArmID = arm;
    };

    for (int i = 0; i < Count; ++i) {
        Person2* p = Instance(i);
        if (!p || p->currentPersonID != person) continue;
        // A body that differs only in the arm is swapped in the same slot at full alpha, and the
        // same body again just keeps its slot. A new pose or size goes on to a free slot, so that
        // old and new can be seen together while they fade.
        if (p->currentBodyID == bodyID ||
            (p->currentPoseID == pose && p->currentSizeID == size && p->currentArmID != arm)) {
            lastIndex = i;
            p->ShowInternal(person, bodyID);
            store(p);
            return;
        }
    }

    int free = -1;
    for (int i = 0; i < Count; ++i) {
        Person2* p = Instance(i);
        // A portrait still fading out is not free yet.
        if (p && p->currentPersonID < 0 && !p->bodyAlpha.IsPlaying()) {
            free = i;
            break;
        }
    }
    if (free < 0) {
        Util::LogErr("showstand: buffer overflow");
        lastIndex = -1;
        return;
    }
    lastIndex = free;
    Person2* shown = Instance(free);
    shown->ShowInternal(person, bodyID);
    store(shown);

    for (int i = 0; i < Count; ++i) {
        Person2* old = Instance(i);
        if (i == free || !old || old->currentPersonID != person) continue;
        const platform::Vector3 at = old->Owner()->LocalPosition();
        const platform::Vector3 mine = shown->Owner()->LocalPosition();
        // Takes over the old portrait's place in whole units: an x of 12.7 becomes 12 and -12.7
        // becomes -12. z stays its own.
        shown->Owner()->SetLocalPosition({std::trunc(at.x), std::trunc(at.y), mine.z});
        // With pose and size equal, the new picture gets a fade of 0 frames and the old one goes
        // with a delay of 1, so that the person is not missing in between; otherwise the two
        // cross-fade over FADE_FRAME.
        if (old->currentPoseID == pose && old->currentSizeID == size) {
            shown->FadeInternal(0);
            old->HideInternal(1, true);
        } else {
            shown->FadeInternal(FADE_FRAME);
            old->HideInternal(FADE_FRAME, false);
        }
    }
}

void Person2::Face(int32_t faceNo) {
    if (Person2* p = Current()) p->FaceInternal(faceNo);
}

void Person2::Parts(int32_t partsID) {
    if (Person2* p = Current()) p->PartsInternal(partsID);
}

void Person2::Emotion(EmotionMode emotion) {
    if (Person2* p = Current()) p->EmotionOverrideInternal(emotion);
}

void Person2::Fade(int32_t frame) {
    if (Person2* p = Current()) p->FadeInternal(frame);
}

void Person2::Pos(int32_t x, int32_t y) {
    if (Person2* p = Current()) p->PosInternal(x, y);
}

void Person2::MoveX(int32_t value, int32_t frame) {
    if (Person2* p = Current()) p->MoveXInternal(value, frame);
}

void Person2::MoveY(int32_t value, int32_t frame) {
    if (Person2* p = Current()) p->MoveYInternal(value, frame);
}

void Person2::Hide(int32_t fadeFrame) {
    if (Person2* p = Current()) p->HideInternal(fadeFrame, false);
}

void Person2::SetZ(Z z) {
    if (Person2* p = Current()) p->SetZInternal(z);
}

void Person2::VibeX(int32_t level, int32_t frame) {
    if (Person2* p = Current()) p->VibeXInternal(level, frame);
}

void Person2::VibeY(int32_t level, int32_t frame) {
    if (Person2* p = Current()) p->VibeYInternal(level, frame);
}

void Person2::Clear() {
    for (Person2* p : instances) {
        if (p) p->ClearInternal();
    }
}

// Each call settles all portraits: those that match get the source and the others lose theirs, so
// an earlier speaker stops lip syncing. AnyPerson matches every slot in use, and a null source
// leaves no portrait with a voice.
void Person2::SetVoice(int32_t personID, platform::AudioSource* source) {
    for (Person2* p : instances) {
        if (!p) continue;
        const bool takes =
            personID == AnyPerson ? p->currentPersonID >= 0 : p->currentPersonID == personID;
        p->voice = takes ? source : nullptr;
        if (takes && source) p->PreVoice();
    }
}

void Person2::SetFilter(const platform::Color& c) {
    for (Person2* p : instances) {
        if (!p || !p->body) continue;
        const float a = p->body->GetColor().a;
        const platform::Color tinted(c.r, c.g, c.b, a);
        const platform::Color opaque(c.r, c.g, c.b, 1.0f);
        p->body->SetColor(tinted);
        p->face->SetColor(tinted);
        p->parts->SetColor(tinted);
        for (platform::SpriteRenderer* r : p->eye)
            r->SetColor(opaque);
        for (platform::SpriteRenderer* r : p->mouth)
            r->SetColor(opaque);
        // Frame 0 of the eyes and mouth takes part in the fades, so it gets the body's alpha back
        // after the loops made it opaque; the other frames have no fade and stay at 1.
        p->eye[0]->SetColor(tinted);
        p->mouth[0]->SetColor(tinted);
    }
}

// --- life ---

void Person2::Bind(platform::Binder& b) {
    b.Ref("sortingGroup", sortingGroup);
    b.Ref("body", body);
    b.Ref("face", face);
    b.Ref("parts", parts);
    b.Ref("mask", mask);
    b.Refs("eye", eye);
    b.Refs("mouth", mouth);
    const std::string& name = b.Object()->Name();
    auto complete = [](const std::vector<platform::SpriteRenderer*>& set) {
        return set.size() >= kMinFrames &&
               std::none_of(set.begin(), set.end(), [](auto* r) { return r == nullptr; });
    };
    // HideInternal indexes frames 1 and 2 without a check, so fewer than three renderers cannot be
    // accepted.
    if (!complete(eye) || !complete(mouth)) {
        b.Fatal("アタッチ漏れがあります: " + name +
                " (Person2.eye, Person2.mouth need at least three sprite renderers each)");
    }
    if (SlotOfName(name) < 0) {
        b.Fatal("Person2: the portrait \"" + name +
                "\" must have a name that ends in a digit from 1 to 6");
    }
}

void Person2::Awake() {
    move.SetTarget(Owner());
    bodyAlpha.SetTarget(SpriteRendererAlphaTarget::Make(body), true);
    faceAlpha.SetTarget(SpriteRendererAlphaTarget::Make(face), true);
    eyeAlpha.SetTarget(SpriteRendererAlphaTarget::Make(eye.empty() ? nullptr : eye[0]), false);
    mouthAlpha.SetTarget(SpriteRendererAlphaTarget::Make(mouth.empty() ? nullptr : mouth[0]),
                         false);
    partsAlpha.SetTarget(SpriteRendererAlphaTarget::Make(parts), true);
    for (AlphaAnim2* a : {&bodyAlpha, &faceAlpha, &eyeAlpha, &mouthAlpha, &partsAlpha})
        a->SetCurve(true);
    priorityLevel = 0;
    prevPriorityLevel = 0;
    if (sortingGroup) sortingGroup->SetSortingOrder(sortingGroup->SortingOrder() + PRIORITY_OFFSET);
}

void Person2::Start() {
    const int index = SlotOfName(Owner()->Name());
    if (index < 0 || !body || !face || !parts || eye.size() < kMinFrames ||
        mouth.size() < kMinFrames || !sortingGroup) {
        // Made outside a checked scene file: such a portrait would index outside the pool.
        Util::LogErr("Person2: " + Owner()->Name() +
                     " is not a complete portrait named with 1 to 6 and takes no part");
        return;
    }
    // slot is set only for a portrait that passed the checks; Update returns early while it is
    // below 0.
    slot = index;
    instances[static_cast<size_t>(index)] = this;
}

void Person2::OnDestroy() {
    // Two portraits whose names end in the same digit share an index and the later Start wins, so
    // the entry is cleared only if it still holds this one.
    if (slot >= 0 && instances[static_cast<size_t>(slot)] == this) {
        instances[static_cast<size_t>(slot)] = nullptr;
        if (lastIndex == slot) lastIndex = -1;
    }
}

// --- showing ---

void Person2::ShowInternal(int32_t personID, int32_t bodyID) {
    move.End();
    bool fadeIn = false;
    // HideInternal leaves -1 here, so the same person coming back into the slot also starts clean:
    // ClearBody sets currentBodyID to 0, and without that SetupBody would take the body as already
    // loaded.
    if (personID != currentPersonID) {
        // The face atlas decodes beside the body's picture, which is read now.
        StoryAssets::PrepareFaceParts(personID);
        ClearBody();
        ClearFace();
        ClearParts();
        Owner()->SetLocalPosition({0, 0, kPortraitZ});
        fadeIn = true;
    }
    currentPersonID = personID;
    SetupBody(bodyID, fadeIn);
    // The face pictures are loaded by person and body, so both ids must be set before this. Face 1
    // is the starting face; showing the same body again keeps the face it has.
    if (currentFaceID <= 0) FaceInternal(1);
    SetZInternal(DEFAULT_Z);
}

void Person2::SetupBody(int32_t bodyID, bool fadeIn) {
    // A new body also drops the face and parts, since the eye and mouth pictures are chosen by
    // body; parts have to be given again. The same body leaves picture, face and alpha untouched.
    if (bodyID != currentBodyID) {
        ClearFace();
        ClearParts();
        body->SetSprite(StoryAssets::LoadBody(bodyID));
        body->SetEnabled(true);
        body->Owner()->SetLocalPosition({0, kBodyY, 0});
        if (fadeIn) {
            StartAlphas(1000, 0, FADE_FRAME);
        } else {
            SetAlphas(1.0f);
        }
    }
    currentBodyID = bodyID;
}

// The five fades start together so that the layers appear and vanish as one. Callers pass 1000 to
// show and 0 to hide, unlike the 0 to 1 of SetAlphas.
void Person2::StartAlphas(int value, int delay, int frame) {
    for (AlphaAnim2* a : {&bodyAlpha, &faceAlpha, &eyeAlpha, &mouthAlpha, &partsAlpha})
        a->StartAlphaDelayed(value, delay, frame);
}

void Person2::SetAlphas(float alpha) {
    SetAlpha(body, alpha);
    SetAlpha(face, alpha);
    SetAlpha(parts, alpha);
    for (platform::SpriteRenderer* r : eye)
        SetAlpha(r, alpha);
    for (platform::SpriteRenderer* r : mouth)
        SetAlpha(r, alpha);
}

void Person2::FaceInternal(int32_t faceID) {
    if (faceID <= 0) return;
    if (faceID != currentFaceID) {
        for (size_t i = 0; i < eye.size(); ++i) {
            eye[i]->SetSprite(StoryAssets::LoadEye(currentPersonID, currentBodyID, faceID,
                                                   static_cast<int32_t>(i)));
        }
        ShowEye(0);
        for (size_t i = 0; i < mouth.size(); ++i) {
            mouth[i]->SetSprite(StoryAssets::LoadMouth(currentPersonID, currentBodyID, faceID,
                                                       static_cast<int32_t>(i)));
        }
        ShowMouth(0);
    }
    currentFaceID = faceID;
}

void Person2::PartsInternal(int32_t partsID) {
    if (partsID <= 0) return;
    if (partsID != currentPartsID) {
        parts->SetSprite(StoryAssets::LoadParts(partsID));
        parts->SetEnabled(true);
    }
    currentPartsID = partsID;
}

// The fade is ended first; left running, it would go on changing the alpha set here.
void Person2::ClearBody() {
    bodyAlpha.End();
    SetAlpha(body, 0);
    SetSprite(body, nullptr);
    currentBodyID = 0;
}

void Person2::ClearFace() {
    faceAlpha.End();
    eyeAlpha.End();
    mouthAlpha.End();
    SetAlpha(face, 0);
    SetSprite(face, nullptr);
    if (mask) mask->SetSprite(nullptr);
    SetAlpha(eye[0], 0);
    for (platform::SpriteRenderer* r : eye)
        r->SetSprite(nullptr);
    SetAlpha(mouth[0], 0);
    for (platform::SpriteRenderer* r : mouth)
        r->SetSprite(nullptr);
    currentFaceID = 0;
}

void Person2::ClearParts() {
    partsAlpha.End();
    SetAlpha(parts, 0);
    SetSprite(parts, nullptr);
    currentPartsID = 0;
}

void Person2::ClearInternal() {
    currentPersonID = -1;
    autoEyeBlink = true;
    autoLipSyncing = true;
    emoMouthType = EmotionMode::Normal;
    StopOriginalTalk();
    ClearBody();
    ClearFace();
    ClearParts();
}

void Person2::FadeInternal(int32_t frame) {
    StartAlphas(1000, 0, frame);
}

void Person2::HideInternal(int32_t fadeFrame, bool delayed) {
    // The slot gives up its person at once, but Show does not take it as free until bodyAlpha has
    // stopped playing.
    currentPersonID = -1;
    StartAlphas(0, delayed ? fadeFrame : 0, fadeFrame);
    voice = nullptr;
    StopOriginalTalk();
    // Frame 0 is the one that fades, so the eyes and mouth go back to it and the other two frames
    // lose their pictures.
    ShowEye(0);
    ShowMouth(0);
    for (size_t i = 1; i < 3; ++i) {
        eye[i]->SetSprite(nullptr);
        mouth[i]->SetSprite(nullptr);
    }
}

void Person2::PosInternal(int32_t x, int32_t y) {
    // y is given downwards and stored upwards: (100, 50) puts the object at x 100, y -50.
    Owner()->SetLocalPosition({static_cast<float>(x), -static_cast<float>(y), kPortraitZ});
}

void Person2::MoveXInternal(int32_t value, int32_t frame) {
    move.StartX(value, frame, MoveAnim2::Easing::Cubic);
}

void Person2::MoveYInternal(int32_t value, int32_t frame) {
    move.StartY(value, frame, MoveAnim2::Easing::Cubic);
}

void Person2::VibeXInternal(int32_t level, int32_t frame) {
    Vibe::StartVibeX(this, Owner(), level, frame);
}

void Person2::VibeYInternal(int32_t level, int32_t frame) {
    Vibe::StartVibeY(this, Owner(), level, frame);
}

void Person2::StopMoves() {
    move.End();
}

// --- emotions ---

void Person2::EmotionOverrideInternal(EmotionMode emotion) {
    // Each call replaces the earlier emotion's settings as a whole instead of adding flags to
    // them.
    autoEyeBlink = true;
    autoLipSyncing = true;
    emoMouthType = EmotionMode::Normal;
    const auto flags = static_cast<int32_t>(emotion);
    auto has = [flags](EmotionMode m) { return (flags & static_cast<int32_t>(m)) != 0; };
    if (flags == 0) {
        StopOriginalTalk();
        ShowEye(0);
        return;
    }
    if (has(EmotionMode::KeepEyesClose)) {
        ShowEye(2);
        autoEyeBlink = false;
    }
    // The mouth flags are tried in the order closed, open, talking, and the first one set wins,
    // while closed eyes combine with any of them. KeepTalking leaves a running loop alone, so
    // repeating the emotion does not restart the mouth.
    if (has(EmotionMode::KeepMouthClose)) {
        StopOriginalTalk();
        ShowMouth(0);
        autoLipSyncing = false;
        emoMouthType = EmotionMode::KeepMouthClose;
    } else if (has(EmotionMode::KeepMouthOpen)) {
        StopOriginalTalk();
        ShowMouth(2);
        autoLipSyncing = false;
        emoMouthType = EmotionMode::KeepMouthOpen;
    } else if (has(EmotionMode::KeepTalking)) {
        autoLipSyncing = false;
        emoMouthType = EmotionMode::KeepTalking;
        if (!originalTalking.IsRunning()) originalTalking = StartRoutine(OriginalTalk());
    }
}

platform::Routine Person2::OriginalTalk() {
    ShowMouth(0);
    co_await platform::Seconds{1.0};
    struct Step {
        int frame;
        double seconds;
    };
    // One round takes 0.1 + 0.5 + 0.5 + 0.5 + 0.1 + 1.0 = 2.7 seconds. The loop has no end of its
    // own; StopOriginalTalk has to stop it.
    static constexpr Step kLoop[] = {{1, 0.1}, {2, 0.5}, {1, 0.5}, {2, 0.5}, {1, 0.1}, {0, 1.0}};
    for (;;) {
        for (const Step& s : kLoop) {
            ShowMouth(s.frame);
            co_await platform::Seconds{s.seconds};
        }
    }
}

void Person2::StopOriginalTalk() {
    if (originalTalking.IsRunning()) StopRoutine(originalTalking);
    originalTalking = {};
}

// --- depth ---

void Person2::SetZInternal(Z z) {
    // The old level has to be saved first: UpdatePriority compares the two to tell a change of
    // level from a move to the front of the same one.
    prevPriorityLevel = priorityLevel;
    priorityLevel = GetPriorityLevel(z);
    UpdatePriority();
}

int Person2::SortingOrder() const {
    return sortingGroup ? sortingGroup->SortingOrder() : 0;
}

// Puts this portrait on top of its level and closes the gap it leaves. On the same level, with
// this one at 10 and others at 11 and 12, the others drop to 10 and 11 and this one gets 12. On a
// change, those above it in the old level drop by one, and it goes one above the highest in the
// new level, or to that level's offset if nobody is there.
void Person2::UpdatePriority() {
    const bool changed = priorityLevel != prevPriorityLevel;
    const int mine = SortingOrder();
    int highest = -1;
    std::array<Person2*, Count> above{};
    size_t aboveCount = 0;
    for (Person2* o : instances) {
        if (!o || o == this) continue;
        const int order = o->SortingOrder();
        if (!changed) {
            if (o->priorityLevel != priorityLevel) continue;
            highest = std::max(highest, order);
            if (mine < order) above[aboveCount++] = o;
        } else if (o->priorityLevel == priorityLevel) {
            highest = std::max(highest, order);
        } else if (o->priorityLevel == prevPriorityLevel && mine < order) {
            above[aboveCount++] = o;
        }
    }
    // highest was read before this shift; in the same-level case its value has just been vacated,
    // and this portrait takes it.
    for (size_t i = 0; i < aboveCount; ++i)
        above[i]->sortingGroup->SetSortingOrder(above[i]->SortingOrder() - 1);
    int order = 0;
    if (highest < 0) {
        order = GetPriorityOffset(priorityLevel);
    } else if (changed) {
        order = highest + 1;
    } else {
        order = std::max(highest, mine);
    }
    sortingGroup->SetSortingOrder(order);
}

// --- per frame ---

void Person2::ShowEye(int frame) {
    for (size_t i = 0; i < eye.size(); ++i)
        eye[i]->SetEnabled(static_cast<int>(i) == frame);
}

void Person2::ShowMouth(int frame) {
    for (size_t i = 0; i < mouth.size(); ++i)
        mouth[i]->SetEnabled(static_cast<int>(i) == frame);
}

int Person2::ShownEye() const {
    for (size_t i = 0; i < eye.size(); ++i) {
        if (eye[i]->Enabled()) return static_cast<int>(i);
    }
    return -1;
}

int Person2::ShownMouth() const {
    for (size_t i = 0; i < mouth.size(); ++i) {
        if (mouth[i]->Enabled()) return static_cast<int>(i);
    }
    return -1;
}

void Person2::PreVoice() {
    // Counting from the present frame puts the first mouth decision mouthDelta frames later. The
    // infinitely low previousLevel makes the first level above silence count as a rise, which
    // opens the mouth.
    voiceStarts = commonFrame;
    voiceSampleMax = -kNoSample;
    voiceSampleMin = kNoSample;
    previousMouthId = 0;
    mouthIdRepeatCount = 0;
    previousLevel = -std::numeric_limits<float>::infinity();
}

void Person2::Update() {
    if (slot < 0) return;
    move.Update();
    bodyAlpha.Update();
    faceAlpha.Update();
    eyeAlpha.Update();
    mouthAlpha.Update();
    partsAlpha.Update();
    ++commonFrame;
    StepBlink(commonFrame);
    UpdateEyes();
    UpdateMouth();
}

void Person2::UpdateEyes() {
    // While eye frame 0 is fading the blink frames are held back, since they have no fade and
    // would show at full strength. Eyes held closed are shown in either case.
    if (eyeAlpha.IsEnded() && eye[0]->GetColor().a >= 1.0f) {
        ShowEye(autoEyeBlink ? eyeId : 2);
    } else if (!autoEyeBlink) {
        ShowEye(2);
    }
}

void Person2::UpdateMouth() {
    // With KeepTalking neither branch applies, because OriginalTalk sets the mouth frames.
    if (!autoLipSyncing) {
        if (emoMouthType == EmotionMode::KeepMouthClose) {
            ShowMouth(0);
        } else if (emoMouthType == EmotionMode::KeepMouthOpen) {
            ShowMouth(2);
        }
        return;
    }
    platform::AudioSource* source = voice.Get();
    if (!source) {
        ShowMouth(0);
        return;
    }
    if (!source->IsPlaying()) {
        mouthId = 0;
        ShowMouth(0);
        return;
    }
    source->GetOutputData(std::span<float>(voiceSamples), 0);
    // The extremes gather over all frames since the last decision, not just this one.
    for (const float s : voiceSamples) {
        voiceSampleMax = std::max(voiceSampleMax, s);
        voiceSampleMin = std::min(voiceSampleMin, s);
    }
    if ((commonFrame - voiceStarts) % mouthDelta != 0) {
        ShowMouth(mouthId);
        return;
    }
    const float range = voiceSampleMax - voiceSampleMin;
    // Loudness is the logarithm of the peak-to-peak range: 0.1 gives -1 and 0.01 gives -2. A range
    // of 0 has no finite logarithm and is taken as minus infinity, which counts as silent.
    const float level = range > 0 ? std::log10(range) : -std::numeric_limits<float>::infinity();
    const bool silent = !std::isfinite(level) || level < silentLevel;
    const bool audible = std::isfinite(level) && level > silentLevel;
    if (silent) {
        mouthId = std::max(mouthId - 1, 0);
    } else {
        // The mouth follows the change in loudness, not the loudness itself, and moves at most one
        // frame here, between 0 closed and 2 open.
        const float rise = level - previousLevel;
        if (rise > mouthOpenRise) {
            mouthId = std::min(mouthId + 1, 2);
        } else if (rise < mouthCloseFall) {
            mouthId = std::max(mouthId - 1, 0);
        }
    }
    int id = mouthId;
    // A steady level would hold the mouth still, so after more than mouthRepeatMax repeats it is
    // moved: 2 goes to 1, 1 goes to 2 if the sound is getting louder or else to 0, and 0 goes to 1
    // if there is sound.
    if (id == previousMouthId) {
        if (++mouthIdRepeatCount > mouthRepeatMax) {
            mouthIdRepeatCount = 0;
            if (id == 2) {
                id = 1;
            } else if (id == 1) {
                id = audible && level > previousLevel ? 2 : 0;
            } else {
                id = audible ? 1 : 0;
            }
            mouthId = id;
        }
    } else {
        mouthIdRepeatCount = 0;
    }
    // Stored after the repeat check, which still needs the level of the decision before.
    previousLevel = level;
    previousMouthId = id;
    voiceSampleMax = -kNoSample;
    voiceSampleMin = kNoSample;
    ShowMouth(id);
}
