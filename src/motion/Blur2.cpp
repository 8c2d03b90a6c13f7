/*
 * Records two blur command lists up front, then only attaches them to cameras or detaches them.
 * Setup has to run before the enable calls, which do nothing while their list or camera is
 * missing. Both lists read and overwrite the same target and differ only in the final material.
 */
#include "motion/Blur2.h"

#include "platform/assets/Binder.h"
#include "platform/render/Camera.h"
#include "platform/render/CommandList.h"
#include "platform/render/Material.h"
#include "platform/render/RenderTarget.h"
#include "platform/render/Shader.h"

// The render targets are not bound here: `first` has to be assigned before Setup records it into
// the lists.
void Blur2::Bind(platform::Binder& b) {
    b.Value("blurH", blurH);
    b.Value("blurV", blurV);
    b.Value("simple", simple);
    b.Value("simple2", simple2);
    b.OptionalRef("mainCam", mainCam);
    b.OptionalRef("advUiCam", advUiCam);
}

std::shared_ptr<platform::CommandList> Blur2::MakeBlurList(
    const std::shared_ptr<platform::RenderTarget>& target,
    const std::shared_ptr<platform::Material>& blurH,
    const std::shared_ptr<platform::Material>& blurV,
    const std::shared_ptr<platform::Material>& final) {
    auto list = std::make_shared<platform::CommandList>("blur");
    const int t1 = platform::Shader::PropertyToID("_TempTex1");
    const int t2 = platform::Shader::PropertyToID("_TempTex2");
    // Half the camera's size in both directions.
    list->GetTemporaryRT(t1, -2, -2, platform::FilterMode::Bilinear);
    list->GetTemporaryRT(t2, -2, -2, platform::FilterMode::Bilinear);
    list->Blit(target, t1);
    // The two temporaries swap roles: each pass goes t1 to t2 and back to t1, so the result is in
    // t1 after any number of passes.
    for (int pass = 0; pass < 2; ++pass) {
        list->Blit(t1, t2, blurH);
        list->Blit(t2, t1, blurV);
    }
    // The target is overwritten only here, after its content was copied and blurred; t1 must not
    // be released before this copy.
    list->Blit(t1, target, final);
    list->ReleaseTemporaryRT(t1);
    list->ReleaseTemporaryRT(t2);
    return list;
}

// Replaces both lists. Detach the old ones first, because the disable calls pass only the list
// held now.
void Blur2::Setup() {
    mainCom = MakeBlurList(first, blurH, blurV, simple);
    advUiCom = MakeBlurList(first, blurH, blurV, simple2);
}

void Blur2::EnableAtMain() {
    if (platform::Camera* camera = mainCam.Get(); camera && mainCom)
        camera->AddCommandList(platform::CameraEvent::AfterEverything, mainCom);
}

void Blur2::DisableAtMain() {
    if (platform::Camera* camera = mainCam.Get(); camera && mainCom)
        camera->RemoveCommandList(platform::CameraEvent::AfterEverything, mainCom);
}

void Blur2::EnableAtAdvUi() {
    if (platform::Camera* camera = advUiCam.Get(); camera && advUiCom)
        camera->AddCommandList(platform::CameraEvent::AfterEverything, advUiCom);
}

void Blur2::DisableAtAdvUi() {
    if (platform::Camera* camera = advUiCam.Get(); camera && advUiCom)
        camera->RemoveCommandList(platform::CameraEvent::AfterEverything, advUiCom);
}
