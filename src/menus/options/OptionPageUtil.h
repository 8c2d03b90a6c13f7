#pragma once

#include <cstdint>
#include <functional>

#include "platform/ui/AxisEventData.h"

class IUISelectHandlerCallback;

namespace platform {
class BaseEventData;
class SceneObject;
class Selectable;
}  // namespace platform

// What the option pages do alike with their rows: bind a row's handlers, set its look, and
// read the events their handlers pass on.
class OptionPageUtil {
public:
    using EventCallback = std::function<void(platform::BaseEventData&)>;

    // The row's select handler reports to `owner` with `arg`; its submit and move handlers
    // (when present and callbacks given) call the callbacks.
    static void BindRow(platform::Selectable* row, IUISelectHandlerCallback* owner, int32_t arg,
                        EventCallback submit = {}, EventCallback move = {});
    // The alpha of the canvas group on the row's object.
    static void SetAlpha(platform::SceneObject* row, float alpha);
    static float Alpha(const platform::SceneObject* row);
    // A click or tap, as against a key or pad submit.
    static bool IsPointer(const platform::BaseEventData& eventData);
    // The direction of a move event; None for any other event.
    static platform::MoveDirection Direction(const platform::BaseEventData& eventData);
    // Up steps the gauge on the row up and Down steps it down; other events, and rows without a
    // gauge, change nothing.
    static void StepGaugeUpDown(platform::Selectable* row, platform::BaseEventData& eventData);
};
