/*
 * Runs an interactive portrait viewer: buttons built at run time choose actor, facing, face, size
 * and appendix, and the matching sprites go to separate renderers. Start sizes the frame arrays
 * and must run before Ready, which supplies the enumerator that the choices depend on. Click
 * handlers change a choice, rebuild the narrowed record lists where the choice affects them, and
 * let Refresh redraw from the chosen ids. Update advances one frame counter shared by blinking and
 * lip sync, and goes on to a further voice when one runs out. A camera callback draws the level
 * graph from the last lip sync results.
 */
#include "devtools/portrait/PortraitChecker.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>

#include "content/StoryTrace.h"
#include "devtools/portrait/EnumerateAssets.h"
#include "platform/assets/Binder.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/SceneObject.h"
#include "platform/math/Color.h"
#include "platform/math/Rect.h"
#include "platform/render/Camera.h"
#include "platform/render/ImmediateDraw.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"

namespace {

// Name order decides which record comes first when several match, and which part becomes frame 0,
// 1 or 2. Equal names keep the order they had in the list.
template <class T>
void SortByName(std::vector<T>& records) {
    std::stable_sort(records.begin(), records.end(),
                     [](const T& a, const T& b) { return a.ToString() < b.ToString(); });
}

void Show(platform::SceneObject* object, bool show) {
    if (object) object->SetActive(show);
}

template <class C>
void ShowComponentObject(C* c, bool show) {
    if (c) c->Owner()->SetActive(show);
}

// Pads to at least two digits without cutting longer numbers: 5 gives "05" and 123 gives "123".
std::string D2(int value) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02d", value);
    return buf;
}

// Counts 60 frames to the second, so 90 frames give "1.5".
std::string Seconds(int32_t frames) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.1f", static_cast<double>(frames) / 60.0);
    return buf;
}

void Trace(const std::string& line) {
    if (StoryTrace::Enabled()) StoryTrace::Write("portrait " + line);
}

// A frame count that the tuning buttons step by one, kept within 1..60.
void StepFrameDelta(int32_t& delta, bool increase) {
    if (increase) {
        if (delta < 60) delta += 1;
    } else if (delta >= 2) {
        delta -= 1;
    }
}

}  // namespace

PortraitChecker::PortraitChecker() = default;
PortraitChecker::~PortraitChecker() = default;

// Slot 25 becomes 0 and slot 42 becomes 17, while other slots stay as they are. Body, emotion and
// appendix records are looked up by this result, but voices by the actor's own number.
int PortraitChecker::GetAgencyActor(int slot) {
    // voiceOnlyActorList: the slots with voices but no portraits of their own.
    return slot >= 25 && slot <= 42 ? slot - 25 : slot;
}

// Accepts digits alone, so a sign, a space or a decimal point is refused. The length is not
// limited here, so the callers still have to handle numbers too large for their type.
bool PortraitChecker::CheckInputVoice(const std::string& text) {
    static const std::regex voiceInputPettern("^[0-9]+$");
    return !text.empty() && std::regex_match(text, voiceInputPettern);
}

// The vertical difference is taken the other way round from the horizontal one: a body at (100,
// 50) and an emotion at (130, 90) give (30, -40).
platform::Vector2 PortraitChecker::Calc(const PortraitDatabase::Image& body,
                                        const PortraitDatabase::Image& emotion) {
    return {static_cast<float>(emotion.x - body.x), static_cast<float>(body.y - emotion.y)};
}

void PortraitChecker::Bind(platform::Binder& b) {
    b.Value("buttonTemplate", buttonTemplate);
    b.OptionalRef("actorLayout", actorLayout);
    b.Ref("bodyLayout", bodyLayout);
    b.Ref("emotionLayout", emotionLayout);
    b.OptionalRef("showHideButton", showHideButton);
    b.OptionalRef("showHideButtonText", showHideButtonText);
    b.OptionalRef("buttonsLayout", buttonsLayout);
    b.OptionalRef("emotionScrollView", emotionScrollView);
    b.OptionalRef("configLayout", configLayout);
    b.Ref("actorWindowLayout", actorWindowLayout);
    b.Ref("actorWindowContentLayout", actorWindowContentLayout);
    b.OptionalRef("appendixChangeButton", appendixChangeButton);
    b.OptionalRef("appendixCancelButton", appendixCancelButton);
    b.Ref("appendixWindowLayout", appendixWindowLayout);
    b.Ref("appendixWindowContentLayout", appendixWindowContentLayout);
    b.OptionalRef("infoBodyText", infoBodyText);
    b.OptionalRef("infoFaceText", infoFaceText);
    b.OptionalRef("eyeBlinkIntervalMinText", eyeBlinkIntervalMinText);
    b.OptionalRef("eyeBlinkIntervalMaxText", eyeBlinkIntervalMaxText);
    b.OptionalRef("eyeBlinkDeltaText", eyeBlinkDeltaText);
    b.OptionalRef("mouthDeltaText", mouthDeltaText);
    b.Ref("bgRenderer", bgRenderer);
    b.Ref("bodyRenderer", bodyRenderer);
    b.Ref("eyeRenderer", eyeRenderer);
    b.Ref("mouthRenderer", mouthRenderer);
    b.Ref("appendixRenderer", appendixRenderer);
    b.Ref("speaker", speaker);
    b.Ref("voiceInputField", voiceInputField);
    b.Ref("repeatToggle", repeatToggle);
    b.Ref("nextToggle", nextToggle);
    // These two are requests rather than final values, as Start raises anything below three.
    b.Value("eyeRepeatMax", eyeRepeatMax);
    b.Value("mouthRepeatMax", mouthRepeatMax);

    // The handlers registered from here on capture the bare this pointer, so they can be called
    // only while this component lives.
    b.Method("OnClickShowHide", [this] { OnClickShowHide(); });
    b.Method("OnClickOpenActor", [this] { OnClickOpenActor(); });
    b.Method("OnClickCloseActor", [this] { OnClickCloseActor(); });
    b.Method<int>("OnClickChgActor", [this](int i) { OnClickChgActor(i); });
    b.Method<int>("OnClickBody", [this](int i) { OnClickBody(i); });
    b.Method<int>("OnClickEmotion", [this](int i) { OnClickEmotion(i); });
    b.Method("OnClickLarge", [this] { OnClickLarge(); });
    b.Method("OnClickMedium", [this] { OnClickMedium(); });
    b.Method("OnClickSmall", [this] { OnClickSmall(); });
    b.Method("OnClickOpenAppendix", [this] { OnClickOpenAppendix(); });
    b.Method<int>("OnClickAppendix", [this](int i) { OnClickAppendix(i); });
    b.Method("OnClickCancelAppendix", [this] { OnClickCancelAppendix(); });
    b.Method("OnClickCloseAppendix", [this] { OnClickCloseAppendix(); });
    b.Method("OnClickPlayVoice", [this] { OnClickPlayVoice(); });
    b.Method("OnClickStopVoice", [this] { OnClickStopVoice(); });
    b.Method<int>("OnClickVoiceDelta", [this](int v) { OnClickVoiceDelta(v); });
    b.Method<bool>("OnClickNextEyeBlinkIntervalMin",
                   [this](bool up) { OnClickNextEyeBlinkIntervalMin(up); });
    b.Method<bool>("OnClickNextEyeBlinkIntervalMax",
                   [this](bool up) { OnClickNextEyeBlinkIntervalMax(up); });
    b.Method<bool>("OnClickEyeBlinkDelta", [this](bool up) { OnClickEyeBlinkDelta(up); });
    b.Method<bool>("OnClickMouthDelta", [this](bool up) { OnClickMouthDelta(up); });
}

void PortraitChecker::Start() {
    // Frame indexes run from 0 to 2, so the frame arrays never get shorter than three.
    eyeRepeatMax = std::max(eyeRepeatMax, 3);
    mouthRepeatMax = std::max(mouthRepeatMax, 3);
    // One number serves two purposes: the length of the mouth frame array and the count of repeats
    // the lip sync allows. It is copied after being raised, so that both agree.
    lipSync.mouthRepeatMax = mouthRepeatMax;
    UpdateNextEyeBlinkInterval();
    UpdateEyeBlinkDelta();
    UpdateMouthDelta();
    eye.assign(static_cast<size_t>(eyeRepeatMax), nullptr);
    mouth.assign(static_cast<size_t>(mouthRepeatMax), nullptr);
    lms = DEFAULT_SIZE;
    // No actor has this number, so the first OnClickChgActor from Ready is not turned away as a
    // repeated choice.
    actorId = -1;
    if (platform::Camera* camera = Owner()->GetComponent<platform::Camera>()) {
        graphCamera = camera;
        // The returned handle is kept because OnDestroy needs it to take the callback off again.
        graphCallback = camera->AddPostRender([this](platform::Camera& cam) {
            platform::ImmediateDraw::Begin(cam);
            DrawGraph(cam.PixelWidth());
        });
    }
}

// The callback captures this, so it must leave the camera before the component goes. Clearing both
// fields makes a second call do nothing.
void PortraitChecker::OnDestroy() {
    if (graphCamera && graphCallback) graphCamera->RemovePostRender(graphCallback);
    graphCamera = nullptr;
    graphCallback = 0;
}

// Expects a non-null enumerator. It is stored first because OnClickChgActor and Refresh return at
// once without it.
void PortraitChecker::Ready(EnumerateAssets* e) {
    enumerator = e;
    OnClickChgActor(DEFAULT_ACTOR_ID);
    // OnClickChgActor returns early when the default actor is already chosen, and this call
    // redraws in that case too.
    Refresh();
    if (bgRenderer) bgRenderer->SetSprite(enumerator->GetBG(BGInfo(Background)));
    Trace("ready " + std::to_string(enumerator->bodyInfos().size()) + " bodies");
}

// ---- panels and windows ----------------------------------------------------------------------

void PortraitChecker::SetShowHide(bool show) {
    // The arrow tells what a click will do next, and showButtons keeps the state that
    // OnClickShowHide reverses.
    if (showHideButtonText) showHideButtonText->SetText(show ? "＜" : "＞");
    Show(buttonsLayout.Get(), show);
    Show(emotionScrollView.Get(), show);
    Show(configLayout.Get(), show);
    showButtons = show;
}

// An open window takes the place of the panels and of the button that would bring them back.
// Closing always shows the panels, even if they were hidden before the window opened.
void PortraitChecker::SetWindowOpenClose(bool open, platform::SceneObject* window) {
    SetShowHide(!open);
    ShowComponentObject(showHideButton.Get(), !open);
    Show(window, open);
}

void PortraitChecker::Clean(platform::SceneObject* container) {
    if (!container) return;
    // The children leave the container at once, so that what is built next stands alone in it;
    // they are destroyed at the end of the frame (a click may still be running on one).
    const std::vector<platform::SceneObject*> children = container->Children();
    // The loop walks a copy of the list, because SetParent(nullptr) takes each child out of the
    // container while the loop is running.
    for (platform::SceneObject* child : children) {
        child->SetActive(false);
        child->SetParent(nullptr);
        platform::SceneObject::Destroy(child);
    }
}

// Puts one copy of the template into the container and ties its click to a handler with a fixed
// argument. Without a container or template no button is made.
void PortraitChecker::Create(platform::SceneObject* container, const std::string& label,
                             Listener listener, int arg) {
    if (!container || !buttonTemplate) return;
    platform::SceneObject* object = buttonTemplate.Instantiate(container);
    if (!object) return;
    object->SetActive(true);
    if (auto* text = object->GetComponentInChildren<platform::Text>(true)) text->SetText(label);
    // The handler and its argument are captured by value, since the click comes long after this
    // call has returned.
    if (auto* button = object->GetComponentInChildren<platform::Button>(true))
        button->OnClick().AddListener([this, listener, arg] { (this->*listener)(arg); });
}

void PortraitChecker::OnClickShowHide() {
    SetShowHide(!showButtons);
}

void PortraitChecker::OnClickOpenActor() {
    platform::SceneObject* content = actorWindowContentLayout.Get();
    // The list is rebuilt at every opening, so the old buttons have to go first or the names would
    // appear twice.
    Clean(content);
    for (int slot = 0; slot < EnumerateAssets::CHARACTER_NUM; ++slot)
        Create(content, std::string(PortraitCharacterName(slot)), &PortraitChecker::OnClickChgActor,
               slot);
    SetWindowOpenClose(true, actorWindowLayout.Get());
}

// Choosing an actor does not close the window, so several can be tried in turn before this is
// clicked.
void PortraitChecker::OnClickCloseActor() {
    SetWindowOpenClose(false, actorWindowLayout.Get());
}

// ---- choosing ----------------------------------------------------------------------------------

void PortraitChecker::OnClickChgActor(int i) {
    // Choosing the current actor again changes nothing, so the facing, the face and a running
    // voice are kept.
    if (!enumerator || i == actorId || i < 0 || i >= EnumerateAssets::CHARACTER_NUM) return;
    actorId = i;
    bodyId = DEFAULT_BODY_ID;
    Clean(bodyLayout.Get());
    // Actor 30, for example, uses the bodies of slot 5, while actorId stays 30 for the voices and
    // the information text.
    const int borrowed = GetAgencyActor(actorId);
    nowBodyInfos.clear();
    for (const BodyInfo& info : enumerator->bodyInfos())
        if (info.Slot() == borrowed) nowBodyInfos.push_back(info);
    // A facing appears once per matching body record, so facings 0, 0, 2, 1, 2 are reduced to 0,
    // 1, 2 and give three buttons. The sort has to come first, as std::unique drops only
    // neighbouring duplicates.
    std::vector<int> directions;
    for (const BodyInfo& info : nowBodyInfos)
        directions.push_back(static_cast<int>(info.bodyDirection));
    std::sort(directions.begin(), directions.end());
    directions.erase(std::unique(directions.begin(), directions.end()), directions.end());
    for (int d : directions)
        Create(bodyLayout.Get(),
               std::string(PortraitBodyDirectionName(static_cast<PortraitBodyDirection>(d))),
               &PortraitChecker::OnClickBody, d);
    Trace("actor " + std::to_string(actorId) + " borrows " + std::to_string(borrowed));
    // The running voice belongs to the previous actor. Stopping it also keeps ContinueVoice from
    // going on with the old voice number under the new actor.
    StopVoice();
    // Needs actorId and bodyId already set, and must come before Refresh, which reads the emotion
    // list built here.
    RefreshEmotion();
    Refresh();
}

// Faces and appendices are recorded per facing, so a new facing rebuilds both choices and returns
// to the default face with no appendix.
void PortraitChecker::OnClickBody(int i) {
    if (!enumerator || i == bodyId) return;
    bodyId = i;
    RefreshEmotion();
    Refresh();
}

// The facing, the size and the appendix stay as chosen; Refresh loads the eye and mouth frames of
// the new face.
void PortraitChecker::OnClickEmotion(int i) {
    if (!enumerator || i == emotionId) return;
    emotionId = i;
    Trace("emotion " + D2(emotionId));
    Refresh();
}

// A change of size keeps the facing, the face and the appendix number. Refresh looks for them
// among the records of the new size, and whatever has no record there is not shown.
void PortraitChecker::OnClickLarge() {
    if (!enumerator || lms == Size::Large) return;
    lms = Size::Large;
    Refresh();
}

void PortraitChecker::OnClickMedium() {
    if (!enumerator || lms == Size::Medium) return;
    lms = Size::Medium;
    Refresh();
}

void PortraitChecker::OnClickSmall() {
    if (!enumerator || lms == Size::Small) return;
    lms = Size::Small;
    Refresh();
}

// Gives null when no actor is chosen or the slot lies beyond the lists. The caller does not own
// the list behind the pointer.
const std::vector<AppendixInfo>* PortraitChecker::SlotAppendixInfos() const {
    if (!enumerator || actorId < 0) return nullptr;
    const auto& all = enumerator->appendixInfos();
    const size_t slot = static_cast<size_t>(GetAgencyActor(actorId));
    return slot < all.size() ? &all[slot] : nullptr;
}

std::vector<AppendixInfo> PortraitChecker::NowAppendixInfos() const {
    // Filtered as it is read, with the size and the facing chosen now.
    std::vector<AppendixInfo> out;
    if (const auto* list = SlotAppendixInfos()) {
        for (const AppendixInfo& info : *list)
            if (info.size == lms && static_cast<int>(info.bodyDirection) == bodyId)
                out.push_back(info);
    }
    return out;
}

void PortraitChecker::OnClickOpenAppendix() {
    if (!enumerator) return;
    platform::SceneObject* content = appendixWindowContentLayout.Get();
    Clean(content);
    std::vector<AppendixInfo> infos = NowAppendixInfos();
    SortByName(infos);
    // The button carries the appendix number rather than the record, so Refresh can look the
    // number up again after a change of size.
    for (const AppendixInfo& info : infos)
        Create(content, info.name, &PortraitChecker::OnClickAppendix, info.appendixNo);
    SetWindowOpenClose(true, appendixWindowLayout.Get());
}

void PortraitChecker::OnClickAppendix(int i) {
    if (!enumerator) return;
    // A second click on the same appendix takes it off: with 3 chosen, clicking 3 gives none and
    // clicking 5 gives 5.
    appendixId = i == appendixId ? APPENDIX_NONE : i;
    Refresh();
}

// Takes the appendix off and leaves the window as it is, whereas OnClickCloseAppendix closes the
// window and keeps the choice.
void PortraitChecker::OnClickCancelAppendix() {
    if (!enumerator) return;
    appendixId = APPENDIX_NONE;
    Refresh();
}

void PortraitChecker::OnClickCloseAppendix() {
    SetWindowOpenClose(false, appendixWindowLayout.Get());
}

// Rebuilds what depends on actor and facing, but loads no sprites, so the callers follow it with
// Refresh. They also check the enumerator, which is used here without a test.
void PortraitChecker::RefreshEmotion() {
    emotionId = DEFAULT_EMOTION_ID;
    Clean(emotionLayout.Get());
    nowEmotionInfos.clear();
    const auto& all = enumerator->emotionInfos();
    const size_t slot = static_cast<size_t>(GetAgencyActor(actorId));
    // A slot beyond the lists leaves the actor without faces: no buttons are made and Refresh
    // turns the eye and mouth renderers off.
    if (slot < all.size()) {
        for (const EmotionInfo& info : all[slot])
            if (static_cast<int>(info.bodyDirection) == bodyId) nowEmotionInfos.push_back(info);
    }
    // A face has records for several sizes, parts and frames. Taking just the small first eye
    // frame keeps the others from adding more buttons for the same face. The buttons therefore do
    // not depend on the chosen size, and a change of size need not rebuild them.
    std::vector<EmotionInfo> faces;
    for (const EmotionInfo& info : nowEmotionInfos)
        if (info.size == Size::Small && info.partsKind == PortraitPartsKind::Eye &&
            info.number == 1)
            faces.push_back(info);
    SortByName(faces);
    for (const EmotionInfo& info : faces)
        Create(emotionLayout.Get(), " " + D2(info.emotion) + " ", &PortraitChecker::OnClickEmotion,
               info.emotion);
    UpdateInformation();
    RefreshAppendix();
}

// The choice is dropped because the numbers on offer depend on actor and facing. The change and
// cancel buttons show only when there is something to choose.
void PortraitChecker::RefreshAppendix() {
    appendixId = APPENDIX_NONE;
    const bool any = !NowAppendixInfos().empty();
    ShowComponentObject(appendixChangeButton.Get(), any);
    ShowComponentObject(appendixCancelButton.Get(), any);
    UpdateInformation();
}

// Fills the frame array that Update picks from and shows the first frame at once. Relies on the
// array not being empty, which Start ensures by its minimum of three.
void PortraitChecker::ShowFrames(PortraitPartsKind kind, const std::vector<EmotionInfo>& face,
                                 std::vector<std::shared_ptr<platform::Sprite>>& frames,
                                 platform::SpriteRenderer* renderer) {
    std::vector<EmotionInfo> parts;
    for (const EmotionInfo& info : face)
        if (info.partsKind == kind) parts.push_back(info);
    SortByName(parts);
    // A face with fewer frames than the array leaves no frame of an earlier face behind.
    std::fill(frames.begin(), frames.end(), nullptr);
    // Parts beyond the array are left out. Two parts in an array of three fill frames 0 and 1 and
    // leave frame 2 null.
    for (size_t k = 0; k < parts.size() && k < frames.size(); ++k)
        frames[k] = enumerator->GetEmotion(parts[k]);
    if (!renderer) return;
    if (!parts.empty()) {
        renderer->SetSprite(frames[0]);
        renderer->SetEnabled(true);
    } else {
        // Update goes on setting sprites every frame, so a face without this part is hidden by
        // disabling the renderer, not by clearing its sprite.
        renderer->SetEnabled(false);
    }
}

// Redraws the whole portrait from the chosen ids and can be called at any time after Ready; it
// changes no choice.
void PortraitChecker::Refresh() {
    if (!enumerator) return;
    // Body: a choice without a matching body shows no body and the rest goes on.
    std::vector<BodyInfo> bodies;
    for (const BodyInfo& info : nowBodyInfos)
        if (info.size == lms && info.costume == 1 &&
            static_cast<int>(info.bodyDirection) == bodyId && info.handPose == 1)
            bodies.push_back(info);
    // If several bodies match, the first by name is drawn.
    SortByName(bodies);
    if (bodyRenderer)
        bodyRenderer->SetSprite(bodies.empty() ? nullptr : enumerator->GetBody(bodies.front()));

    // The facing is not tested here because RefreshEmotion has already narrowed the list to it.
    std::vector<EmotionInfo> face;
    for (const EmotionInfo& info : nowEmotionInfos)
        if (info.size == lms && info.costume == 1 && info.emotion == emotionId)
            face.push_back(info);
    ShowFrames(PortraitPartsKind::Eye, face, eye, eyeRenderer.Get());
    ShowFrames(PortraitPartsKind::Mouth, face, mouth, mouthRenderer.Get());

    // Cleared first, so that neither a cancelled choice nor one without a matching part leaves the
    // earlier sprite showing.
    appendix = nullptr;
    if (appendixId != APPENDIX_NONE) {
        std::vector<AppendixInfo> parts;
        for (const AppendixInfo& info : NowAppendixInfos())
            if (info.appendixNo == appendixId) parts.push_back(info);
        SortByName(parts);
        // A chosen number without a part for this size and facing shows no part.
        if (!parts.empty()) appendix = enumerator->GetAppendix(parts.front());
    }
    if (appendixRenderer) appendixRenderer->SetSprite(appendix);
    UpdateInformation();
}

void PortraitChecker::UpdateInformation() {
    if (infoBodyText) {
        // Large, actor 3 and facing 0 give "C03_01A1"; Small gives the same text without the
        // leading letter. The number is the actor's own, even when the portrait is borrowed from
        // another slot.
        const char* size = lms == Size::Large ? "C" : lms == Size::Medium ? "B" : "";
        const char* direction = bodyId == 0 ? "A" : bodyId == 1 ? "B" : "C";
        infoBodyText->SetText(std::string(size) + D2(actorId) + "_01" + direction + "1");
    }
    if (infoFaceText) infoFaceText->SetText(D2(emotionId));
}

// ---- voices ------------------------------------------------------------------------------------

bool PortraitChecker::PlayVoice(uint16_t n) {
    // The clip is fetched before anything is stopped, so a number without a clip returns false and
    // leaves the current voice playing.
    if (!enumerator || actorId < 0) return false;
    std::shared_ptr<const platform::AudioClip> clip =
        enumerator->GetVoice(static_cast<PortraitCharacter>(actorId), n);
    if (!clip) return false;
    StopVoice();
    // Clears the previous voice's level and extremes before the first samples of the new one
    // arrive.
    lipSync.VoiceStart();
    if (speaker) {
        speaker->SetLoop(false);
        speaker->SetClip(std::move(clip));
        speaker->Play();
    }
    // Taken from the speaker itself: if playback did not start, the flag stays false and Update
    // will not treat the voice as finished and move on.
    voicePlaying = speaker && speaker->IsPlaying();
    voiceNum = n;
    // The mouth is evaluated at multiples of mouthDelta counted from this frame, so with a delta
    // of 4 the first evaluation comes four frames later.
    voiceStarts = commonFrame;
    Trace("voice " + EnumerateAssets::VoiceName(actorId, n));
    return true;
}

// Once the speaker has stopped, voicePlaying becomes false as well. That is how Update tells a
// stop on request from a voice that ran to its end, which would call ContinueVoice.
void PortraitChecker::StopVoice() {
    if (speaker) speaker->Stop();
    voicePlaying = speaker && speaker->IsPlaying();
}

void PortraitChecker::OnClickPlayVoice() {
    if (!voiceInputField) return;
    const std::string& text = voiceInputField->GetText();
    if (!CheckInputVoice(text)) return;
    uint16_t n = 0;
    // Digits alone can still overflow the 16-bit number: "65535" is played, while "65536" is
    // ignored. Leading zeros do no harm, as "007" gives 7.
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), n);
    if (ec != std::errc() || end != text.data() + text.size()) return;  // beyond 65535
    PlayVoice(n);
}

void PortraitChecker::OnClickStopVoice() {
    StopVoice();
}

// Moves the number in the input field within the actor's voice range and plays nothing; a separate
// click on play does that.
void PortraitChecker::OnClickVoiceDelta(int vect) {
    if (!voiceInputField || !enumerator || actorId < 0) return;
    const std::string& text = voiceInputField->GetText();
    if (!CheckInputVoice(text)) return;
    // Read into a wider type than in OnClickPlayVoice, so a number above 65535 can still be
    // brought back into the range.
    int32_t n = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), n);
    if (ec != std::errc() || end != text.data() + text.size()) return;
    const auto& lists = enumerator->voiceLists();
    if (static_cast<size_t>(actorId) >= lists.size()) return;
    const int64_t min = lists[static_cast<size_t>(actorId)].minNum;
    const int64_t max = lists[static_cast<size_t>(actorId)].maxNum;
    int64_t result;
    // A number outside the range enters it at one end: with a range of 1 to 10, 50 goes to 1 on a
    // step up and to 10 on a step down. Past this test the range holds at least one number, so
    // count cannot be zero.
    if (n < min || n > max) {
        result = vect > 0 ? min : max;
    } else {
        // A true modulo: a step of any size stays within the range.
        const int64_t count = max - min + 1;
        // The remainder in C++ keeps the sign of the dividend, hence the added count. In a range
        // of 1 to 10, stepping 9 by 3 gives 2, and stepping 1 by -1 gives 10.
        result = min + (((n - min + vect) % count) + count) % count;
    }
    voiceInputField->SetText(std::to_string(result));
}

// Called from Update when a voice has run out. The next toggle takes precedence; repeat then means
// starting again at the lowest number, and without next it plays the same voice again.
void PortraitChecker::ContinueVoice() {
    const bool next = nextToggle && nextToggle->IsOn();
    const bool repeat = repeatToggle && repeatToggle->IsOn();
    if (next) {
        const auto& lists = enumerator->voiceLists();
        const VoiceListInfo* range = static_cast<size_t>(actorId) < lists.size()
                                         ? &lists[static_cast<size_t>(actorId)]
                                         : nullptr;
        if (!range || range->maxNum < 0) {
            voicePlaying = false;
            return;
        }
        // One pass over the range at most: numbers without a clip are skipped, and a range
        // none of whose clips can be played ends the playback instead of looping for ever.
        const int64_t count = range->maxNum - range->minNum + 1;
        // With a range of 1 to 3, voice 2 just ended and repeat on, the numbers tried are 3, 1, 2
        // and 3. With repeat off, the search ends after 3.
        int64_t n = voiceNum;
        for (int64_t tries = 0; tries <= count; ++tries) {
            n += 1;
            if (n > range->maxNum) {
                if (!repeat) {
                    voicePlaying = false;
                    Trace("voice end");
                    return;
                }
                n = range->minNum;
            }
            // PlayVoice also updates voiceNum and voicePlaying, so the next call carries on from
            // the number found here.
            if (PlayVoice(static_cast<uint16_t>(n))) {
                if (voiceInputField) voiceInputField->SetText(std::to_string(n));
                return;
            }
        }
        voicePlaying = false;
        return;
    }
    if (repeat) {
        // Without this reset a clip that can no longer be had would be asked for again on every
        // frame.
        if (!PlayVoice(voiceNum)) voicePlaying = false;
        return;
    }
    voicePlaying = false;
    Trace("voice end");
}

// ---- tuning ------------------------------------------------------------------------------------

void PortraitChecker::OnClickNextEyeBlinkIntervalMin(bool increase) {
    // The minimum rises only while it is below the maximum, and the maximum falls only while it is
    // above the minimum. As long as the two lie a whole number of steps apart, they can meet but
    // not cross.
    if (increase) {
        if (blink.eyeBlinkIntervalMin < blink.eyeBlinkIntervalMax)
            blink.eyeBlinkIntervalMin += EYE_BLINK_INTERVAL_STEP;
    } else if (blink.eyeBlinkIntervalMin >= 1) {
        blink.eyeBlinkIntervalMin -= EYE_BLINK_INTERVAL_STEP;
    }
    UpdateNextEyeBlinkInterval();
}

void PortraitChecker::OnClickNextEyeBlinkIntervalMax(bool increase) {
    if (increase) {
        if (blink.eyeBlinkIntervalMax <= 599) blink.eyeBlinkIntervalMax += EYE_BLINK_INTERVAL_STEP;
    } else if (blink.eyeBlinkIntervalMax > blink.eyeBlinkIntervalMin) {
        blink.eyeBlinkIntervalMax -= EYE_BLINK_INTERVAL_STEP;
    }
    UpdateNextEyeBlinkInterval();
}

void PortraitChecker::OnClickEyeBlinkDelta(bool increase) {
    StepFrameDelta(blink.eyeBlinkDelta, increase);
    UpdateEyeBlinkDelta();
}

void PortraitChecker::OnClickMouthDelta(bool increase) {
    // Takes effect during a running voice too, because Step reads the delta anew on every frame.
    StepFrameDelta(lipSync.mouthDelta, increase);
    UpdateMouthDelta();
}

void PortraitChecker::UpdateNextEyeBlinkInterval() {
    if (eyeBlinkIntervalMinText)
        eyeBlinkIntervalMinText->SetText(Seconds(blink.eyeBlinkIntervalMin));
    if (eyeBlinkIntervalMaxText)
        eyeBlinkIntervalMaxText->SetText(Seconds(blink.eyeBlinkIntervalMax));
}

void PortraitChecker::UpdateEyeBlinkDelta() {
    if (eyeBlinkDeltaText) eyeBlinkDeltaText->SetText(std::to_string(blink.eyeBlinkDelta));
}

void PortraitChecker::UpdateMouthDelta() {
    if (mouthDeltaText) mouthDeltaText->SetText(std::to_string(lipSync.mouthDelta));
}

// ---- the frame ---------------------------------------------------------------------------------

void PortraitChecker::Update() {
    if (!enumerator) return;
    // Advanced before the blink and the lip sync, so both work with the same frame number.
    commonFrame += 1;
    blink.StepBlink(commonFrame);
    // The sprite is set again every frame, which also replaces the first frame that ShowFrames
    // puts up after a new choice. An index outside the array leaves the sprite as it is.
    if (eyeRenderer && static_cast<size_t>(blink.eyeId) < eye.size())
        eyeRenderer->SetSprite(eye[static_cast<size_t>(blink.eyeId)]);
    const int before = mouthId;
    if (speaker && speaker->IsPlaying()) {
        // The samples must be fetched before Step, which folds in whatever the buffer holds.
        speaker->GetOutputData(lipSync.voiceSamples, 0);
        lipSync.Step(commonFrame, voiceStarts, mouthId);
    } else {
        // The mouth closes as soon as the speaker is silent. If voicePlaying is still set, the
        // voice ended by itself, and a voice started here moves the mouth from the next frame on.
        mouthId = 0;
        if (voicePlaying) ContinueVoice();
    }
    if (mouthRenderer && static_cast<size_t>(mouthId) < mouth.size())
        mouthRenderer->SetSprite(mouth[static_cast<size_t>(mouthId)]);
    // The mouth frame is traced only when it changes, and testing Enabled first avoids building
    // the text when tracing is off.
    if (mouthId != before && StoryTrace::Enabled()) Trace("mouth " + std::to_string(mouthId));
}

// Draws with the drawing state opened by the callback set up in Start, and shows the last
// evaluation rather than the columns still being filled.
void PortraitChecker::DrawGraph(int screenWidth) const {
    const float W = static_cast<float>(screenWidth);
    const float alpha = 0.75f;
    platform::ImmediateDraw::FillRect({W - 201, 0, 201, 220}, {0, 0, 0, alpha});
    const platform::Color white{1, 1, 1, alpha};
    for (int i = 0; i < LENGTH; ++i) {
        const float b = std::log10(lipSync.maxDisp[static_cast<size_t>(i)] -
                                   lipSync.minDisp[static_cast<size_t>(i)]);
        if (!std::isfinite(b)) continue;  // a column whose span is 0 has no bar
        const float x = W - 200 + static_cast<float>(i);
        // Levels from -5 to 0 map to heights from 0 to 200, 40 units per decade: a span of 0.01
        // has level -2 and a bar of 120. The full span of 2, for samples from -1 to 1, reaches
        // about 212 and stays within the 220 of the panel.
        platform::ImmediateDraw::Line({x, 0}, {x, (b + 5) * 200 / 5}, 1, white);
    }
    const float h = (lipSync.value + 5) * 200 / 5;
    // Silence has a level of minus infinity, so the line across the graph is left out.
    if (std::isfinite(h)) platform::ImmediateDraw::Line({W - 200, h}, {W, h}, 1, {0, 1, 1, alpha});
}
