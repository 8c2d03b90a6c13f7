/*
 * Gathers a choice's entries between an opening and a closing script call, then gives them to a
 * component made from a template. The calls must come as Begin, Text, End, or as Begin with a
 * time, LimitText, LimitEnd. The closing call raises selectWait only once the component exists. A
 * pick comes back through the static Selected functions, of which the ordinary and timed ones
 * share Report; it works on static state alone and needs no instance. IsShown and IsDecided keep
 * no flag of their own but look at the manager's child objects.
 */
#include "presentation/ChoiceMenuManager.h"

#include <string>

#include "content/AssetLoader.h"
#include "content/EnvironmentData.h"
#include "content/Global.h"
#include "content/GlobalData.h"
#include "content/StoryTrace.h"
#include "content/Util.h"
#include "input/MenuHost.h"
#include "input/MyInput.h"
#include "input/TouchController.h"
#include "motion/IUiMotion.h"
#include "platform/assets/Binder.h"
#include "platform/core/SceneObject.h"
#include "presentation/Backlog.h"
#include "presentation/Cursor.h"
#include "presentation/IChoiceMenuListener.h"
#include "presentation/LimitedChoice.h"
#include "presentation/NomalChoice.h"
#include "presentation/VisualChoice.h"

namespace {

// A text that cannot be found gives an entry with an empty string, not a missing entry, so count
// and order still match the script. Without GlobalData the entry counts as unread.
NomalChoiceData MakeEntry(ChoiceCharacterType who, int32_t value, int32_t textID, int32_t labelID) {
    NomalChoiceData data;
    data.choiceText = AssetLoader::GetText(textID).value_or("");
    data.characterTypes = {who};
    data.readed = GlobalData::instance && GlobalData::IsAlreadyRead(textID);
    data.favorableVal = value;
    data.labelID = labelID;
    data.textID = textID;
    return data;
}

// Serves the trace lines only; a label without a name is written as its number.
std::string LabelText(int32_t labelID) {
    const std::string* name = AssetLoader::GetLabelName(labelID);
    return name ? *name : std::to_string(labelID);
}

}  // namespace

void ChoiceMenuManager::Awake() {
    if (Global::instance) Global::instance->choiceMenu = this;
    TouchController::SetChoices(this);
}

void ChoiceMenuManager::OnDestroy() {
    // Without its manager no choice can report: nothing may wait for one.
    selectWait = false;
}

// The list is emptied here and not in End, so NomalChoiceDatas still returns the last entries
// while their choice is on screen and after it.
void ChoiceMenuManager::Begin() {
    if (Cursor* c = cursor.Get()) c->ChangeMode(Cursor::Mode::SelectWait);
    nomalChoiceDatas.clear();
}

void ChoiceMenuManager::Text(int32_t textID, int32_t labelID) {
    nomalChoiceDatas.push_back(MakeEntry(ChoiceCharacterType::Default, 0, textID, labelID));
}

// loveWho has to be a valid ChoiceCharacterType number, since the cast takes it as it stands.
void ChoiceMenuManager::Text(int32_t loveWho, int32_t loveValue, int32_t textID, int32_t labelID) {
    nomalChoiceDatas.push_back(
        MakeEntry(static_cast<ChoiceCharacterType>(loveWho), loveValue, textID, labelID));
}

void ChoiceMenuManager::End() {
    NomalChoice* choice =
        nomalChoicePrefab ? CreateChoice<NomalChoice>(nomalChoicePrefab) : nullptr;
    if (!choice) {
        // A choice nobody can see would hold the story for ever.
        Util::LogErr("ChoiceMenuManager.End: the choice template \"" +
                     (nomalChoicePrefab ? nomalChoicePrefab.Name() : std::string()) +
                     "\" could not be made; the choice is skipped");
        return;
    }
    selectWait = true;
    choice->choiceDatas = nomalChoiceDatas;
    if (StoryTrace::Enabled()) {
        std::string line = "choice show " + std::to_string(nomalChoiceDatas.size());
        for (const NomalChoiceData& d : nomalChoiceDatas) {
            line += " | " + StoryTrace::OneLine(d.choiceText) + " -> " + LabelText(d.labelID);
        }
        StoryTrace::Write(line);
    }
}

void ChoiceMenuManager::Begin(int32_t time) {
    if (Cursor* c = cursor.Get()) c->ChangeMode(Cursor::Mode::SelectWait);
    // Seconds become frames at 60 to the second: a time of 10 gives 600.
    timeLimit = time * 60;
    limitedChoiceDatas.clear();
}

void ChoiceMenuManager::LimitText(int32_t textID, int32_t labelID, int32_t delay) {
    LimitedChoiceData data;
    data.choiceText = AssetLoader::GetText(textID).value_or("");
    data.readed = GlobalData::instance && GlobalData::IsAlreadyRead(textID);
    // Only the sign of the delay counts: 1 and 300 mark the entry alike, and the number itself is
    // not kept.
    data.timeOutChoice = delay > 0;
    data.labelID = labelID;
    data.textID = textID;
    limitedChoiceDatas.push_back(std::move(data));
}

void ChoiceMenuManager::LimitEnd() {
    LimitedChoice* choice =
        limitedChoicePrefab ? CreateChoice<LimitedChoice>(limitedChoicePrefab) : nullptr;
    if (!choice) {
        Util::LogErr("ChoiceMenuManager.LimitEnd: the timed choice template \"" +
                     (limitedChoicePrefab ? limitedChoicePrefab.Name() : std::string()) +
                     "\" could not be made; the choice is skipped");
        return;
    }
    selectWait = true;
    choice->choiceDatas = limitedChoiceDatas;
    choice->limitFrame = timeLimit;
    if (StoryTrace::Enabled()) {
        // The limit is traced in frames, so a choice of 10 seconds with 3 entries starts "choice
        // show timed 600 3".
        std::string line = "choice show timed " + std::to_string(timeLimit) + " " +
                           std::to_string(limitedChoiceDatas.size());
        for (const LimitedChoiceData& d : limitedChoiceDatas) {
            line += " | " + StoryTrace::OneLine(d.choiceText) + " -> " + LabelText(d.labelID) +
                    (d.timeOutChoice ? " (time-out)" : "");
        }
        StoryTrace::Write(line);
    }
}

// The list comes whole from the caller, so no Begin goes before this and the cursor keeps its
// mode.
void ChoiceMenuManager::SetVisualChoiceData(const std::vector<VisualChoiceData>& datas) {
    VisualChoice* choice =
        visualChoicePrefab ? CreateChoice<VisualChoice>(visualChoicePrefab) : nullptr;
    if (!choice) {
        Util::LogErr("ChoiceMenuManager.SetVisualChoiceData: the choice template \"" +
                     (visualChoicePrefab ? visualChoicePrefab.Name() : std::string()) +
                     "\" could not be made; the choice is skipped");
        return;
    }
    selectWait = true;
    choice->choiceDatas = datas;
    if (StoryTrace::Enabled()) {
        StoryTrace::Write("choice show visual " + std::to_string(datas.size()));
    }
}

// Any live child counts, whatever its components, so nothing but choices may be parented to the
// manager. A child already being destroyed is passed over, which makes the answer false as soon as
// HideImmediately has run on a single choice.
bool ChoiceMenuManager::IsShown() const {
    for (const platform::SceneObject* child : Owner()->Children()) {
        if (!child->IsDestroying()) return true;
    }
    return false;
}

// The first live child with a known choice component gives the answer; with none it is false.
// FirstDecide holds true until the decision, hence the negation, while Selected turns true with
// it.
bool ChoiceMenuManager::IsDecided() const {
    for (const platform::SceneObject* child : Owner()->Children()) {
        if (child->IsDestroying()) continue;
        if (const auto* choice = child->GetComponentInChildren<NomalChoice>(true)) {
            return !choice->FirstDecide();
        }
        if (const auto* timed = child->GetComponentInChildren<LimitedChoice>(true)) {
            return timed->Selected();
        }
        if (const auto* visual = child->GetComponentInChildren<VisualChoice>(true)) {
            return !visual->FirstDecide();
        }
    }
    return false;
}

void ChoiceMenuManager::HideImmediately() {
    // Cleared before the search, so the interpreter is released even when no choice is on screen.
    selectWait = false;
    for (platform::SceneObject* child : Owner()->Children()) {
        if (child->IsDestroying()) continue;
        platform::SceneObject::Destroy(child);
        // One child per call is enough as long as one choice is shown at a time.
        break;
    }
}

void ChoiceMenuManager::SelectedNomalChoiceData(const NomalChoiceData& data) {
    Report(data.textID, data.labelID);
}

void ChoiceMenuManager::SelectedLimitedChoiceData(const LimitedChoiceData& data) {
    Report(data.textID, data.labelID);
}

// Unlike Report, this marks nothing as read and does not call the listener; the label name is
// merely logged.
void ChoiceMenuManager::SelectedVisualChoiceData(const VisualChoiceData& data) {
    Util::Log("ジャンプ先のラベル名 : " + data.labelName);
    selectWait = false;
    MyInput::ChangeContext(MyInput::Context::Adv);
}

// Each receiver is optional: without a backlog or GlobalData that step is left out and the jump
// still takes place.
void ChoiceMenuManager::Report(int32_t textID, int32_t labelID) {
    if (Backlog* log = Global::instance ? Global::Backlog() : nullptr) log->DecideSelect(textID);
    // Marked before the listener runs the story on, so a choice built during that run with the
    // same text already gets readed set.
    if (GlobalData::instance) GlobalData::SetAlreadyRead(textID);
    if (StoryTrace::Enabled()) {
        StoryTrace::Write("choice read " + std::to_string(textID));
        StoryTrace::Write("choice ComJump(" + LabelText(labelID) + ", 0, None, 0, true, true)");
    }
    // Must come before OnChoiceSelected. The story runs on inside that call and may reach another
    // End; clearing afterwards would wipe out the wait of the new choice.
    selectWait = false;
    if (IChoiceMenuListener* story = listener.Get()) story->OnChoiceSelected(labelID);
    MyInput::ChangeContext(MyInput::Context::Adv);
}

// Without EnvironmentData the answer is false. Without a listener no replay is assumed and the
// option alone decides.
bool ChoiceMenuManager::ColoursReadEntries() {
    const IChoiceMenuListener* story = listener.Get();
    return EnvironmentData::instance && EnvironmentData::OptionSystemData().clorChange &&
           !(story && story->IsReplayingStill());
}

bool ChoiceMenuManager::ChoicePaused() {
    const IChoiceMenuListener* story = listener.Get();
    const Backlog* log = Global::instance ? Global::Backlog() : nullptr;
    return MenuHost::IsOpenAnyMenu() || (log && log->IsShown()) ||
           (story && story->IsWaitForDialog());
}

// The backlog and dialogs are tested in ChoicePaused and not here, while the pending skip is
// tested only here, so neither answer can stand in for the other.
bool ChoiceMenuManager::DecidesSuspended() {
    const IChoiceMenuListener* story = listener.Get();
    return (story && story->IsWaitingJumpSkip()) || MenuHost::IsOpenAnyMenu();
}

void ChoiceMenuManager::SetAllUiMotionIgnoreHideInstruction(platform::SceneObject* target,
                                                            bool ignore) {
    if (!target) return;
    // IUiMotion is a separate interface, so every component is fetched and cast across to it;
    // those that are no motions give null and are passed over.
    for (platform::Component* c : target->GetComponentsInChildren<platform::Component>(true)) {
        if (auto* motion = dynamic_cast<IUiMotion*>(c)) motion->SetIgnoreHide(ignore);
    }
}

void ChoiceMenuManager::Bind(platform::Binder& b) {
    b.Value("nomalChoicePrefab", nomalChoicePrefab);
    b.Value("limitedChoicePrefab", limitedChoicePrefab);
    b.Value("visualChoicePrefab", visualChoicePrefab);
    // Bound as optional, which is why both Begin functions test the cursor before using it.
    b.OptionalRef("cursor", cursor);
}
