#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "platform/math/Vector2.h"
#include "platform/ui/BaseInputModule.h"
#include "platform/ui/PointerEventData.h"

namespace platform {

class Binder;
struct Touch;

// An input module with the standard handling of mouse and touch, and of selection moves,
// submit and cancel from whatever the derived module reads. Derived modules call the steps in
// their Process in the order they want:
//
//   void MyModule::Process() {
//       const bool used = SendUpdateEventToSelectedObject();
//       if (GetEventSystem()->SendNavigationEvents() && !used) {
//           if (!SendMoveEventToSelectedObject(rawVector, pushed))
//           SendSubmitEventToSelectedObject(ok, cancel);
//       }
//       if (!ProcessTouchEvents() && Input::MousePresent()) ProcessMouseEvent();
//   }
//
// Pointer events bubble: down, click, drop and scroll go to the nearest object up the tree
// that handles them; enter and exit go to every object between the old and the new one.
class PointerInputModule : public BaseInputModule {
public:
    static constexpr int kMouseLeftId = -1;
    static constexpr int kMouseRightId = -2;
    static constexpr int kMouseMiddleId = -3;
    enum class FramePressState { Pressed, Released, PressedAndReleased, NotChanged };
    struct ButtonState {
        PointerEventData* eventData = nullptr;
        FramePressState state = FramePressState::NotChanged;
        bool PressedThisFrame() const {
            return state == FramePressState::Pressed ||
                   state == FramePressState::PressedAndReleased;
        }
        bool ReleasedThisFrame() const {
            return state == FramePressState::Released ||
                   state == FramePressState::PressedAndReleased;
        }
    };
    struct MouseState {
        ButtonState left, right, middle;
    };

    // Repeat rate and first delay of a held direction (seconds of the unscaled clock).
    float InputActionsPerSecond() const { return inputActionsPerSecond_; }
    void SetInputActionsPerSecond(float v) { inputActionsPerSecond_ = v; }
    float RepeatDelay() const { return repeatDelay_; }
    void SetRepeatDelay(float v) { repeatDelay_ = v; }
    bool ForceModuleActive() const { return forceModuleActive_; }
    void SetForceModuleActive(bool v) { forceModuleActive_ = v; }

    bool IsPointerOverGameObject(int pointerId) const override;
    // The tracked pointer of an id, or nullptr.
    PointerEventData* GetLastPointerEventData(int id) const;
    void Bind(Binder& b);

protected:
    // Touches and the standard press step: whether a press clears the selection when it lands
    // on something that cannot be selected.
    virtual bool ClearsSelectionOnPress() const { return true; }

    bool GetPointerData(int id, PointerEventData*& data, bool create);
    void RemovePointerData(const PointerEventData* data);
    PointerEventData* GetTouchPointerEventData(const Touch& touch, bool& pressed, bool& released);
    const MouseState& GetMousePointerEventData();
    void ProcessMove(PointerEventData& pointerEvent);
    void ProcessDrag(PointerEventData& pointerEvent);
    void ProcessTouchPress(PointerEventData& pointerEvent, bool pressed, bool released);
    void ProcessMousePress(const ButtonState& button);
    // All fingers that are not indirect touches; false when there were none.
    bool ProcessTouchEvents();
    // Left, right and middle button, then the wheel.
    void ProcessMouseEvent();
    bool SendUpdateEventToSelectedObject();
    // A move from the raw vector (x right, y up): sent when pushed this frame, or while held
    // after the repeat delay and then at the repeat rate. Returns whether it was used.
    bool SendMoveEventToSelectedObject(Vector2 raw, bool pushed);
    bool SendSubmitEventToSelectedObject(bool submit, bool cancel);
    void ClearSelection();
    void DeselectIfSelectionChanged(SceneObject* currentOverGo, BaseEventData& pointerEvent);
    static bool ShouldStartDrag(Vector2 pressPos, Vector2 currentPos, float threshold,
                                bool useDragThreshold);
    static FramePressState StateForMouseButton(int button);

    float inputActionsPerSecond_ = 10;
    float repeatDelay_ = 0.5f;
    bool forceModuleActive_ = false;
    double prevActionTime_ = 0;
    Vector2 lastMoveVector_;
    int consecutiveMoveCount_ = 0;
    Ref<SceneObject> currentFocusedObject_;
    PointerEventData* inputPointerEvent_ = nullptr;

private:
    // The steps of a press and of a release that fingers and mouse buttons share. With
    // enterOver, the press first enters what it is over (once the selection is settled).
    void PressPointer(PointerEventData& pointerEvent, SceneObject* over, bool enterOver);
    void ReleasePointer(PointerEventData& pointerEvent, SceneObject* over);

    std::vector<std::pair<int, std::unique_ptr<PointerEventData>>> pointers_;
    struct Memory {
        int id;
        Ref<SceneObject> lastPress;
        double clickTime;
        int clickCount;
    };
    std::vector<Memory> memory_;
    MouseState mouse_;
};

}  // namespace platform
