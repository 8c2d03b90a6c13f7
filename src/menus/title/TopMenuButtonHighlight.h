#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

namespace platform {
class Binder;
class SceneObject;
class Selectable;
}  // namespace platform

// Animates the title's buttons as the selection moves: the button that becomes selected fades
// its highlighted colour in, the one left fades its normal colour out, each over `frame` frames
// on a copy of its colour block taken when the fade starts. It watches the event system's
// selection each frame; nothing fades on the first frame, and exceptionButton never fades.
//
// A selection that is no selectable (or none) starts no fade for that side. Fades that overlap
// on one button (the selection leaves it before its fade-in ended) each keep writing their own
// copy, the later one over the earlier, so the alpha the earlier fade does not change stays
// where it was when the later one started.
class TopMenuButtonHighlight final : public platform::Component {
public:
    void Bind(platform::Binder& b);

    int frame = 15;
    platform::Ref<platform::SceneObject> exceptionButton;

protected:
    void Update() override;

private:
    platform::Routine Fade(platform::Ref<platform::Selectable> button, bool in);

    platform::Ref<platform::SceneObject> buttonCur;
    platform::Ref<platform::SceneObject> buttonBuf;
    bool first = true;
};
