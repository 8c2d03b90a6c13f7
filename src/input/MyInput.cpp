/*
 * Keeps one shared input object with three contexts, which a bit mask switches on or off together.
 */
#include "input/MyInput.h"

#include <stdexcept>

#include "platform/core/SceneObject.h"
#include "platform/core/World.h"

MyInput::MyInput() {
    if (!singleton) singleton = this;
    allowOverride = true;
}

MyInput::~MyInput() {
    // A later instance never took the pointer, so its end must not clear it.
    if (singleton == this) singleton = nullptr;
}

MyInput& MyInput::Instance() {
    if (!singleton) {
        if (!platform::World::Exists()) throw std::logic_error("MyInput: no world to live in");
        platform::SceneObject* o = platform::SceneObject::Create("MyInput");
        // The constructor sets singleton, which the return below relies on.
        o->AddComponent<MyInput>();
        o->GetWorld().Scenes().DontDestroyOnLoad(o);
    }
    return *singleton;
}

void MyInput::ChangeContext(Context context) {
    MyInput& in = Instance();
    in.adv.SetEnabled(context & Context::Adv);
    in.menu.SetEnabled(context & Context::Menu);
    in.log.SetEnabled(context & Context::Log);
}

MyInput::Context MyInput::CurrentContext() {
    const MyInput& in = Instance();
    // Adv and Log enabled without Menu give 1 | 4 = 5.
    return static_cast<Context>((in.adv.Enabled() ? 1 : 0) | (in.menu.Enabled() ? 2 : 0) |
                                (in.log.Enabled() ? 4 : 0));
}

void MyInput::Update() {
    adv.Update();
    menu.Update();
    log.Update();
}
