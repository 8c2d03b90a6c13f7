/*
 * Keeps one render target and one command list that fills it, and has the list attached to the
 * camera while a filter image is active. LateUpdate decides this anew each frame: it detaches when
 * nothing is shown, and otherwise creates or resizes the copy, hands it to the images and attaches
 * the list. Disabling or destroying the component detaches as well.
 */
#include "motion/effects/PictureCopy.h"

#include "platform/assets/Binder.h"
#include "platform/core/Screen.h"
#include "platform/render/Camera.h"
#include "platform/render/CommandList.h"
#include "platform/render/RenderTarget.h"
#include "platform/ui/RawImage.h"

void PictureCopy::Bind(platform::Binder& b) {
    b.OptionalRef("camera", camera);
    b.Refs("images", images);
}

bool PictureCopy::AnyShown() const {
    for (const auto& ref : images) {
        if (const platform::RawImage* image = ref.Get(); image && image->IsActiveAndEnabled()) {
            return true;
        }
    }
    return false;
}

void PictureCopy::LateUpdate() {
    platform::Camera* cam = camera.Get();
    if (!cam || !AnyShown()) {
        Detach();
        return;
    }
    // The copy has the size of what the camera draws into: its target, or the screen.
    const auto& target = cam->TargetTexture();
    const int width = target ? target->Width() : platform::Screen::Width();
    const int height = target ? target->Height() : platform::Screen::Height();
    if (width <= 0 || height <= 0) return;
    // The list records its blit once, into this target, so a change of size resizes the same
    // object; a new target would leave the list filling the old one.
    if (!copy) {
        copy = platform::RenderTarget::Create(width, height);
        list = std::make_shared<platform::CommandList>("picture copy");
        list->Blit(platform::RenderTargetId::CameraTarget(), copy);
    } else if (copy->Width() != width || copy->Height() != height) {
        copy->Resize(width, height);
    }
    // Hidden images get the copy too, so one switched on later already has it.
    for (const auto& ref : images) {
        if (platform::RawImage* image = ref.Get(); image && image->GetTexture() != copy) {
            image->SetTexture(copy);
        }
    }
    Attach(cam);
}

void PictureCopy::Attach(platform::Camera* to) {
    if (attached == to) return;
    Detach();
    to->AddCommandList(platform::CameraEvent::AfterEverything, list);
    attached = to;
}

// `attached` is compared but not dereferenced; the call goes through the pointer the reference
// yields now.
void PictureCopy::Detach() {
    if (!attached) return;
    // The camera may have gone before this component.
    if (platform::Camera* cam = camera.Get(); cam == attached) {
        cam->RemoveCommandList(platform::CameraEvent::AfterEverything, list);
    }
    attached = nullptr;
}

void PictureCopy::OnDisable() {
    Detach();
}

void PictureCopy::OnDestroy() {
    Detach();
}
