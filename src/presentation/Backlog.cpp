/*
 * Collects the story's lines in two stages and shows them as copies of template rows. Voice and
 * name pushes wait in temp until PushText or EnterSelect turns them into one entry, and
 * DecideSelect later rewrites the newest entry. Show builds the rows and moves input to the Log
 * context; backlogWait then lets Update handle the keys until OnBack undoes what Show did.
 * position counts back from the newest entry, and Scroll keeps the area, the handle and the
 * buttons in step with it. A rewind goes from the question through OnDialogResult to the listener.
 */
#include "presentation/Backlog.h"

#include <algorithm>
#include <string>

#include "content/AssetLoader.h"
#include "content/Global.h"
#include "content/GlobalData.h"
#include "content/StoryTrace.h"
#include "content/Util.h"
#include "input/MenuHost.h"
#include "input/MyInput.h"
#include "input/TouchController.h"
#include "motion/UiObjectCopy.h"
#include "platform/assets/Binder.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Screen.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderTarget.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/HorizontalOrVerticalLayoutGroup.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "presentation/ChoiceMenuManager.h"
#include "presentation/IBacklogListener.h"
#include "presentation/Sound2.h"

namespace {

// The three row templates are the scroll area's first children; rows come after them.
constexpr int kTemplateRows = 3;

// A missing row, child or text component makes this a no-op, so a template may lack a part.
void SetText(platform::SceneObject* row, std::string_view child, const std::string& text) {
    platform::SceneObject* o = row ? row->Find(child) : nullptr;
    if (auto* t = o ? o->GetComponent<platform::Text>() : nullptr) t->SetText(text);
}

// Entries store only ids, so the text is looked up and the player's name put in each time a row is
// made. An id without text gives an empty string.
std::string MessageText(int32_t textId) {
    return GlobalData::ReplacePlayerName(AssetLoader::GetText(textId).value_or(""));
}

// A row template's preferred height. The templates stay inactive, so the layout does not ask
// them: their layout element says it, or else their rectangle.
float TemplateHeight(const platform::SceneObject* row) {
    if (!row) return 0;
    const auto* element = row->GetComponent<platform::LayoutElement>();
    // A negative preferred height counts as not set and falls through to the rectangle.
    if (element && element->PreferredHeight() >= 0) return element->PreferredHeight();
    const platform::RectTransform* rect = platform::RectTransform::Of(row);
    return rect ? rect->GetRect().height : 0;
}

void SetShown(const platform::Ref<platform::SceneObject>& o, bool shown) {
    if (platform::SceneObject* s = o.Get()) s->SetActive(shown);
}

}  // namespace

void Backlog::Awake() {
    if (Global::instance) Global::instance->backlog = this;
}

void Backlog::OnDestroy() {
    // Only the registered backlog clears the reference; if another has taken its place, destroying
    // this one must leave that one registered.
    if (Global::instance && Global::instance->backlog.Get() == this)
        Global::instance->backlog = nullptr;
}

void Backlog::Start() {
    // This game shows the phone-style button set.
    SetShown(switchObj, ns);
    SetShown(smpObj, !ns);
    // The rest of the code uses only playVoice and backJump, so this choice is the one place that
    // depends on the button set.
    playVoice = ns ? switchPlayVoice : smpPlayVoice;
    backJump = ns ? switchBackJump : smpBackJump;
    if (platform::RectTransform* area = scrollArea.Get()) {
        zeroPosition = area->AnchoredPosition();
        float spacing = 0;
        if (auto* layout = area->Owner()->GetComponent<platform::HorizontalOrVerticalLayoutGroup>())
            spacing = layout->Spacing();
        // One scroll step is a monologue row plus the gap: height 100 and spacing 20 give 120.
        // Every entry moves the area by this same step, so talk and question rows need the same
        // height to stay lined up.
        positionDelta = spacing + TemplateHeight(monologuePrefab.Get());
    }
    // The full height is read once here because Show overwrites the handle's size.
    if (platform::RectTransform* bar = scrollBarBody.Get()) maxBarHeight = bar->SizeDelta().y;
    if (platform::Canvas* c = canvas.Get()) c->SetEnabled(false);
}

// --- the history ---

void Backlog::Append(const Log& log) {
    // The oldest entry goes before the new one is added, so the history never grows beyond
    // LOG_MAX.
    if (logs.size() >= static_cast<size_t>(LOG_MAX)) logs.erase(logs.begin());
    logs.push_back(log);
}

void Backlog::PushVoice(int32_t personNo, int32_t voiceNo) {
    // Whichever of voice and name arrives first creates the pending entry; the other adds to it.
    if (!temp) temp = Log{};
    temp->voicePersonNo = personNo;
    temp->voiceNo = voiceNo;
}

void Backlog::PushName(int32_t nameId) {
    if (!temp) temp = Log{};
    temp->nameId = nameId;
}

void Backlog::PushText(int32_t textId, bool rewindable) {
    // A message with no voice or name pushed before it starts from an empty entry.
    Log log = temp.value_or(Log{});
    log.textId = textId;
    log.rewindable = rewindable;
    const IBacklogListener* story = listener.Get();
    log.jsBan = story && story->BacklogJsBan();
    Append(log);
    // Without this reset the voice and name would also be attached to the next line.
    temp.reset();
}

void Backlog::EnterSelect() {
    Log log = temp.value_or(Log{});
    // Zero marks the choice as open until DecideSelect fills it in.
    log.textId = 0;
    const IBacklogListener* story = listener.Get();
    log.jsBan = story && story->BacklogJsBan();
    Append(log);
    temp.reset();
}

void Backlog::DecideSelect(int32_t textId) {
    if (logs.empty()) return;
    // The sign alone tells a choice from a message: option 42 is stored as -42. This rewrites the
    // newest entry, so it must come before anything else is appended after EnterSelect.
    logs.back().textId = -textId;
}

void Backlog::ResetAll() {
    logs.clear();
    temp.reset();
}

// --- the view ---

bool Backlog::IsShown() const {
    const platform::Canvas* c = canvas.Get();
    return c && c->Enabled();
}

void Backlog::SetRenderTexture(std::shared_ptr<platform::RenderTarget> texture) {
    if (!texture) return;
    // The image displays what the camera draws, so both need the same texture. The image is served
    // first because the camera's call moves the pointer away.
    if (platform::RawImage* image = second.Get()) image->SetTexture(texture);
    if (platform::Camera* camera = logCamera.Get()) camera->SetTargetTexture(std::move(texture));
}

std::string Backlog::RowText(const Log& log) {
    if (log.textId > 0) return MessageText(log.textId);
    if (log.textId < 0) return "＞" + MessageText(-log.textId);
    // Reached only with textId 0, where the name id tells a rewind marker (-1) from an open choice
    // (0).
    if (log.nameId != 0) return "●巻き戻し";
    return "＞（選択中）";
}

void Backlog::MakeRow(const Log& log) {
    // The order of the tests matters: a speaker's name wins over the kind of text. A marker (name
    // -1, text 0) gets the monologue row, an open choice (0, 0) the question row.
    platform::SceneObject* pattern = log.nameId > 0    ? talkPrefab.Get()
                                     : log.textId > 0  ? monologuePrefab.Get()
                                     : log.textId < 0  ? questionPrefab.Get()
                                     : log.nameId != 0 ? monologuePrefab.Get()
                                                       : questionPrefab.Get();
    if (!pattern || !scrollArea) return;
    platform::SceneObject* row = UiObjectCopy::Copy(pattern, scrollArea->Owner());
    row->SetActive(true);
    if (log.nameId > 0) {
        const std::string* name = AssetLoader::GetName(log.nameId);
        // An unknown name is written as an empty string, so the template's own text does not show
        // through.
        SetText(row, "Name", name ? GlobalData::ReplacePlayerName(*name) : std::string());
    }
    SetText(row, "Text", RowText(log));
}

void Backlog::Show() {
    frame = 0;
    backlogWait = true;
    if (platform::RawImage* image = second.Get()) {
        // The texture is parked in secondRT and the image made transparent; OnBack restores both,
        // so each Show needs its OnBack before the next.
        secondRT = image->GetTexture();
        image->SetTexture(nullptr);
        image->SetColor({0, 0, 0, 0});
    }
    if (IBacklogListener* story = listener.Get()) story->BacklogBlur(true);
    MyInput::ChangeContext(MyInput::Context::Log);
    if (platform::Canvas* c = canvas.Get()) c->SetEnabled(true);
    for (const Log& log : logs)
        MakeRow(log);
    if (platform::RectTransform* area = scrollArea.Get()) area->SetAnchoredPosition(zeroPosition);
    if (platform::RectTransform* bar = scrollBarBody.Get()) {
        // An empty history keeps the whole handle.
        const float height =
            logs.empty() ? maxBarHeight
                         : std::max(maxBarHeight / static_cast<float>(logs.size()), MinBarHeight);
        // With a full height of 400, 4 entries give a handle of 100; 10 entries would give 40,
        // which is raised to 60.
        bar->SetSizeDelta({bar->SizeDelta().x, height});
        // This is the place Scroll computes for position 0.
        bar->SetAnchoredPosition({0, -barOffset});
    }
    position = 0;
    ShowButtonsFor(Selected());
    if (StoryTrace::Enabled()) StoryTrace::Write("log open " + std::to_string(logs.size()));
}

const Backlog::Log* Backlog::Selected() const {
    if (logs.empty() || position < 0 || position >= static_cast<int>(logs.size())) return nullptr;
    // Position 0 is the newest line: with 5 entries, position 0 reads index 4 and position 4 reads
    // index 0.
    return &logs[logs.size() - 1 - static_cast<size_t>(position)];
}

void Backlog::ShowButtonsFor(const Log* log) {
    SetShown(playVoice, log && log->voiceNo > 0);
    // Choices and markers have a textId of 0 or less, so only messages can offer a rewind. A null
    // log hides both buttons.
    SetShown(backJump, log && log->textId > 0 && log->rewindable);
}

bool Backlog::VoiceButtonShown() const {
    const platform::SceneObject* o = playVoice.Get();
    return o && o->ActiveSelf();
}

bool Backlog::RewindButtonShown() const {
    const platform::SceneObject* o = backJump.Get();
    return o && o->ActiveSelf();
}

std::vector<platform::SceneObject*> Backlog::Rows() const {
    std::vector<platform::SceneObject*> rows;
    const platform::RectTransform* area = scrollArea.Get();
    if (!area) return rows;
    const auto& children = area->Owner()->Children();
    for (size_t i = kTemplateRows; i < children.size(); ++i) {
        // A destroyed row can still be in the child list, so rows on their way out are left out.
        if (!children[i]->IsDestroying()) rows.push_back(children[i]);
    }
    return rows;
}

void Backlog::Scroll() {
    const auto count = static_cast<float>(logs.size());
    if (platform::RectTransform* area = scrollArea.Get()) {
        // Going back lowers the area's y by one step per line: with a step of 120, position 3 puts
        // it 360 below zeroPosition.
        area->SetAnchoredPosition(
            zeroPosition + platform::Vector2{0, -positionDelta * static_cast<float>(position)});
    }
    // A single entry has nowhere to scroll, and count - 1 would make the division below divide by
    // zero.
    if (platform::RectTransform* bar = scrollBarBody.Get(); bar && count > 1) {
        const float height = bar->SizeDelta().y;
        // The handle travels the height it leaves free. With a full height of 400, a handle of
        // 100, 4 entries and an offset of 10, position 0 gives -10, position 1 gives 90 and
        // position 3 gives 290.
        bar->SetAnchoredPosition(
            {0, (maxBarHeight - height) * static_cast<float>(position) / (count - 1) - barOffset});
    }
    ShowButtonsFor(Selected());
}

void Backlog::OnUp() {
    // The cast to int comes before the subtraction, so an empty history gives -1 and refuses the
    // move instead of wrapping to a huge value.
    if (position < static_cast<int>(logs.size()) - 1) {
        ++position;
        Scroll();
        MenuHost::PlayMenuSe(MenuSe::Cursor);
    } else {
        MenuHost::PlayMenuSe(MenuSe::NG);
    }
}

void Backlog::OnDown() {
    if (position > 0 && !logs.empty()) {
        --position;
        Scroll();
        MenuHost::PlayMenuSe(MenuSe::Cursor);
    } else {
        MenuHost::PlayMenuSe(MenuSe::NG);
    }
}

float Backlog::CanvasScaleFor(int width, int height) {
    const auto w = static_cast<float>(width);
    const auto h = static_cast<float>(height);
    if (w <= 0 || h <= 0) return 1;
    // Fits a 960 by 540 layout inside the screen. Narrower than 16:9, the width decides: 1024x768
    // gives about 1.07. Otherwise the height does: 2560x1080 gives 2.
    return w / h < 1.7777778f ? w / 960.0f : h / 540.0f;
}

void Backlog::Update() {
    if (platform::Canvas* c = canvas.Get()) {
        // Runs while the view is closed too, so the scale already fits the screen when it opens.
        c->SetScaleFactor(CanvasScaleFor(platform::Screen::Width(), platform::Screen::Height()));
    }
    if (!backlogWait || showDialog) return;
    MyInputContext& in = MyInput::Log();
    if (in.Ok().Push()) OnPlayVoice();
    // frame is still 0 in the first update after Show, so the press is first accepted when it
    // reaches 6. It does not advance while the question is open.
    if (in.Log().Push() && frame > OpenGuardFrames && RewindButtonShown()) OpenConfirmation();
    if (in.Cancel().Push()) OnBack();
    // Tested again because the calls above may just have opened the question or closed the view.
    if (backlogWait && !showDialog) {
        if (in.Up().Repeat()) OnUp();
        if (in.Down().Repeat()) OnDown();
    }
    ++frame;
}

void Backlog::OnPlayVoice() {
    const Log* log = Selected();
    if (!log || log->voiceNo <= 0) return;
    platform::AudioSource* source = voice.Get();
    if (!source) return;
    // The previous voice ends first so that two lines do not overlap, and it stays ended if the
    // new clip cannot be loaded.
    source->Stop();
    source->SetVolume(Sound2::GetVoiceVolume(log->voicePersonNo));
    std::shared_ptr<platform::AudioClip> clip =
        AssetLoader::LoadVoice(log->voicePersonNo, log->voiceNo);
    if (StoryTrace::Enabled()) {
        StoryTrace::Write("log voice " + std::to_string(log->voicePersonNo) + " " +
                          std::to_string(log->voiceNo));
    }
    if (clip) source->PlayOneShot(std::move(clip));
}

void Backlog::OnBackLogJump() {
    // This path does not check the rewind button; OnDialogResult tests the selected entry before
    // it rewinds.
    if (frame > OpenGuardFrames && !showDialog) OpenConfirmation();
}

void Backlog::OpenConfirmation() {
    IBacklogListener* story = listener.Get();
    platform::SceneObject* parent = canvas ? canvas->Owner() : Owner();
    // Set before asking, so that an answer given during the call, which clears the flag, is not
    // overwritten.
    showDialog = true;
    if (!story || !commonDialogPrefub ||
        !story->AskBacklog(commonDialogPrefub, parent, dialogText, 0)) {
        Util::LogErr("Backlog: the rewind question could not be asked; nothing is rewound");
        // If the flag stayed set with no question open, Update would ignore every key.
        showDialog = false;
    }
}

void Backlog::OnDialogResult(bool yes, int index) {
    (void)index;
    showDialog = false;
    if (!yes) {
        MyInput::ChangeContext(MyInput::Context::Log);
        return;
    }
    const Log* selected = Selected();
    if (!selected || selected->textId <= 0 || !selected->rewindable) return;
    // Copied because Append may erase from or reallocate logs, which would leave the pointer
    // dangling.
    const Log target = *selected;
    IBacklogListener* story = listener.Get();
    Log marker;
    marker.nameId = -1;
    marker.jsBan = story && story->BacklogJsBan();
    Append(marker);
    // The save is written before the listener is told to rewind.
    if (GlobalData::instance) GlobalData::WriteSaveData();
    if (StoryTrace::Enabled()) StoryTrace::Write("log rewind " + std::to_string(target.textId));
    // Passes the ban recorded with the chosen line, not the one in force now.
    if (story) story->BacklogRewind(target.textId, target.jsBan);
    OnBack();
}

void Backlog::OnBack() {
    if (platform::AudioSource* source = voice.Get()) source->Stop();
    // Also stops the Update that called this from handling the cursor keys afterwards.
    backlogWait = false;
    if (platform::RawImage* image = second.Get()) {
        image->SetTexture(std::move(secondRT));
        image->SetColor({1, 1, 1, 1});
    }
    secondRT.reset();
    TouchController::notap = true;
    if (IBacklogListener* story = listener.Get()) story->BacklogBlur(false);
    // A choice may still be waiting under the view, in which case input goes back to it rather
    // than to the story.
    MyInput::ChangeContext(ChoiceMenuManager::selectWait ? MyInput::Context::Menu
                                                         : MyInput::Context::Adv);
    if (platform::Canvas* c = canvas.Get()) c->SetEnabled(false);
    // Rows returns its own list without the templates, so destroying rows does not disturb the
    // loop and the templates remain for the next Show.
    for (platform::SceneObject* row : Rows())
        platform::SceneObject::Destroy(row);
    if (StoryTrace::Enabled()) StoryTrace::Write("log close");
}

// The view's code tests optional references before using them. playVoice and backJump are not
// bound here, because Start picks them from the two button sets.
void Backlog::Bind(platform::Binder& b) {
    b.OptionalRef("logCamera", logCamera);
    b.Ref("canvas", canvas);
    b.OptionalRef("second", second);
    b.Ref("monologuePrefab", monologuePrefab);
    b.Ref("talkPrefab", talkPrefab);
    b.Ref("questionPrefab", questionPrefab);
    b.Ref("scrollArea", scrollArea);
    b.OptionalRef("scrollBarBody", scrollBarBody);
    b.OptionalRef("voice", voice);
    b.Value("commonDialogPrefub", commonDialogPrefub);
    b.OptionalRef("switchObj", switchObj);
    b.OptionalRef("switchPlayVoice", switchPlayVoice);
    b.OptionalRef("switchBackJump", switchBackJump);
    b.OptionalRef("smpObj", smpObj);
    b.OptionalRef("smpPlayVoice", smpPlayVoice);
    b.OptionalRef("smpBackJump", smpBackJump);
    b.Value("barOffset", barOffset);
    b.Method("OnUp", [this] { OnUp(); });
    b.Method("OnDown", [this] { OnDown(); });
    b.Method("OnBack", [this] { OnBack(); });
    b.Method("OnPlayVoice", [this] { OnPlayVoice(); });
    b.Method("OnBackLogJump", [this] { OnBackLogJump(); });
}
