#pragma once

#include <cstdint>
#include <vector>

#include "input/IChoiceShown.h"
#include "platform/assets/Template.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "presentation/LimitedChoiceData.h"
#include "presentation/NomalChoiceData.h"
#include "presentation/VisualChoiceData.h"

class Cursor;
class IChoiceMenuListener;

namespace platform {
class Binder;
class SceneObject;
}  // namespace platform

// Turns the script's choice commands into an on-screen choice and reports the player's pick to
// the interpreter. Between Begin and End it collects the entries; End makes the choice from its
// template as a child of the manager and holds the interpreter (selectWait) until the choice
// reports: the pick is marked read, the interpreter jumps to the entry's label and runs on, and
// the story gets its input back.
//
// The manager belongs to the story scene and registers itself in the registry (Global); the
// story registers itself as the listener that picks go to.
class ChoiceMenuManager final : public platform::Component, public IChoiceShown {
public:
    // Class-wide: a choice holds the interpreter. Set by End, cleared by the report and by
    // HideImmediately.
    static inline bool selectWait = false;

    void Begin();
    // An ordinary entry.
    void Text(int32_t textID, int32_t labelID);
    // An entry coloured for a character, with the value the script gives it.
    void Text(int32_t loveWho, int32_t loveValue, int32_t textID, int32_t labelID);
    // Shows the collected entries. A template that cannot be made is logged and holds nothing.
    void End();
    // A timed choice of `time` seconds: its entries, and the choice shown with its countdown.
    void Begin(int32_t time);
    // An entry; a delay above 0 marks the entry taken when the time runs out.
    void LimitText(int32_t textID, int32_t labelID, int32_t delay);
    void LimitEnd();
    // A choice with a preview of each entry. Nothing in the story makes one: its decide lets
    // the story go on without a jump.
    void SetVisualChoiceData(const std::vector<VisualChoiceData>& datas);

    // The template made as a child of the manager; its root's component T, or nullptr.
    template <class T>
    T* CreateChoice(const platform::Template& prefab) {
        platform::SceneObject* root = prefab.Instantiate(Owner());
        return root ? root->GetComponent<T>() : nullptr;
    }

    // A choice is on screen.
    bool IsShown() const override;
    // The choice on screen has been decided (its report may still be on its way).
    bool IsDecided() const;
    // Ends the choice at once, without a report (fast-forward, the in-game menu).
    void HideImmediately();

    // The report of a decided entry.
    static void SelectedNomalChoiceData(const NomalChoiceData& data);
    static void SelectedLimitedChoiceData(const LimitedChoiceData& data);
    static void SelectedVisualChoiceData(const VisualChoiceData& data);
    // Entries read before are shown in the read colour: the option is on and no scene replay runs.
    static bool ColoursReadEntries();
    // Where picks go and what the choices ask about the story (the interpreter).
    static void SetListener(platform::Ref<IChoiceMenuListener> value) { listener = value; }
    static IChoiceMenuListener* Listener() { return listener.Get(); }
    // A menu, the backlog or a dialog is over the choice on screen: it takes no input and its
    // time stands still.
    static bool ChoicePaused();
    // A fast-forward is about to start, or a menu is over the choice: decides are ignored.
    static bool DecidesSuspended();
    // IgnoreHide on every interface motion below the target.
    static void SetAllUiMotionIgnoreHideInstruction(platform::SceneObject* target, bool ignore);

    const std::vector<NomalChoiceData>& NomalChoiceDatas() const { return nomalChoiceDatas; }
    const std::vector<LimitedChoiceData>& LimitedChoiceDatas() const { return limitedChoiceDatas; }
    int32_t TimeLimit() const { return timeLimit; }
    void Bind(platform::Binder& b);

    platform::Template nomalChoicePrefab;
    platform::Template limitedChoicePrefab;
    platform::Template visualChoicePrefab;
    // The story screen's wait marker, stood in its choice place by Begin.
    platform::Ref<Cursor> cursor;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    std::vector<NomalChoiceData> nomalChoiceDatas;
    std::vector<LimitedChoiceData> limitedChoiceDatas;
    int32_t timeLimit = 0;  // frames

    static void Report(int32_t textID, int32_t labelID);

    static inline platform::Ref<IChoiceMenuListener> listener;
};
