/*
 * Polls the enumerator once a frame from a routine begun in Start, gives up when it is missing or
 * has failed, and otherwise passes it to the PortraitChecker, logging an error if there is none.
 */
#include "devtools/portrait/EnumerateAssetsTest.h"

#include "devtools/portrait/EnumerateAssets.h"
#include "devtools/portrait/PortraitChecker.h"
#include "platform/assets/Binder.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/render/Camera.h"

void EnumerateAssetsTest::Bind(platform::Binder& b) {
    b.Ref("enumerator", enumerator);
}

void EnumerateAssetsTest::Start() {
    StartRoutine(HandOver());
}

platform::Routine EnumerateAssetsTest::HandOver() {
    for (;;) {
        EnumerateAssets* e = enumerator.Get();
        // Tested again after every wait, and before IsReady, so a failure during loading ends the
        // routine instead of polling for ever.
        if (!e || e->Failed()) co_return;  // the enumerator has logged why
        if (e->IsReady()) break;
        co_await platform::NextFrame{};
    }
    platform::Camera* camera = platform::Camera::Main();
    PortraitChecker* checker = camera ? camera->Owner()->GetComponent<PortraitChecker>() : nullptr;
    if (!checker) {
        platform::Log::Error("EnumerateAssetsTest: the main camera holds no PortraitChecker");
        co_return;
    }
    checker->Ready(enumerator.Get());
}
