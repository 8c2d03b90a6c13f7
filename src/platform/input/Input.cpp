/*
 * Folds arrow keys, D-pad and left stick into one axis value, and moves what the shared static
 * devices were fed into the state of the frame. Axis reads see committed state, so a change fed
 * now shows only after the next Commit.
 */
#include "platform/input/Input.h"

#include <cmath>

#include "platform/core/Time.h"
#include "platform/core/World.h"

namespace platform {
namespace {
// On equal magnitudes a stays, so the order of the calls sets priority: Right key (1) against
// D-pad left (-1) gives 1.
float Strongest(float a, float b) { return std::fabs(b) > std::fabs(a) ? b : a; }
}  // namespace

float Input::GetAxisRaw(std::string_view name) {
    if (name == "Horizontal") {
        float keys = (keyboard_.Held(Key::Right) ? 1.0f : 0.0f) - (keyboard_.Held(Key::Left) ? 1.0f : 0.0f);
        float pad = (gamepad_.PadHeld(Gamepad::Pad::Right) ? 1.0f : 0.0f) -
                    (gamepad_.PadHeld(Gamepad::Pad::Left) ? 1.0f : 0.0f);
        return Strongest(Strongest(keys, pad), gamepad_.StickX());
    }
    if (name == "Vertical") {
        float keys = (keyboard_.Held(Key::Up) ? 1.0f : 0.0f) - (keyboard_.Held(Key::Down) ? 1.0f : 0.0f);
        float pad = (gamepad_.PadHeld(Gamepad::Pad::Up) ? 1.0f : 0.0f) -
                    (gamepad_.PadHeld(Gamepad::Pad::Down) ? 1.0f : 0.0f);
        return Strongest(Strongest(keys, pad), gamepad_.StickY());
    }
    return 0.0f;
}

void Input::Commit() {
    keyboard_.Commit();
    gamepad_.Commit();
    mouse_.Commit();
    touches_.Commit(Time::UnscaledSeconds());
}

// The script hook uses -2000, so replayed events are already pending when this commit runs.
void Input::Attach(World& world) { world.AddHook(World::Phase::PreUpdate, &Input::Commit, -1000); }

// Pending input goes too, while hooks already added to a world stay.
void Input::Reset() {
    keyboard_ = Keyboard();
    gamepad_ = Gamepad();
    mouse_ = Mouse();
    touches_ = Touchscreen();
}

}  // namespace platform
