#pragma once

#include "input/MyInputStandalone.h"
#include "platform/core/Component.h"

// The logical input of the whole game: three contexts (story, menu, backlog) of twelve buttons
// each. Screens never read devices; they ask the context that belongs to them. One instance,
// made on first use and kept across scene loads.
//
// It updates before every other component (the event system included), after the devices were
// committed in the frame's first phase, so that all queries of a frame see that frame's buttons.
class MyInput final : public platform::Component {
public:
    // Flags: the contexts that are on.
    enum class Context : int { AllDisabled = 0, Adv = 1, Menu = 2, Log = 4 };
    static constexpr int UpdateOrder = -30000;

    MyInput();
    ~MyInput() override;

    // The instance; the first use makes a scene object "MyInput" carrying it in the current world
    // and keeps it across scene loads.
    static MyInput& Instance();
    static MyInputContext& Adv() { return Instance().adv; }
    static MyInputContext& Menu() { return Instance().menu; }
    static MyInputContext& Log() { return Instance().log; }
    // Whether the instance exists (without making one).
    static bool Exists() { return singleton != nullptr; }
    // The contexts that are on now.
    static Context CurrentContext();

    // Exactly the named contexts are on, the others off; AllDisabled turns all three off.
    static void ChangeContext(Context context);

    // Whether Override holds buttons down (set when the component is made and by the touch
    // controller).
    static bool AllowOverride() { return allowOverride; }
    static void SetAllowOverride(bool value) { allowOverride = value; }

    int ExecutionOrder() const override { return UpdateOrder; }

protected:
    void Update() override;

private:
    MyInputStandalone adv;
    MyInputStandalone menu;
    MyInputStandalone log;

    static inline MyInput* singleton = nullptr;
    static inline bool allowOverride = false;
};

constexpr MyInput::Context operator|(MyInput::Context a, MyInput::Context b) {
    return static_cast<MyInput::Context>(static_cast<int>(a) | static_cast<int>(b));
}
constexpr bool operator&(MyInput::Context a, MyInput::Context b) {
    return (static_cast<int>(a) & static_cast<int>(b)) != 0;
}
