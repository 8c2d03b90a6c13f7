#include "motion/Glow.h"

#include "platform/assets/Binder.h"
#include "platform/render/Graphics.h"
#include "platform/render/Material.h"
#include "platform/render/RenderTarget.h"

void Glow::Bind(platform::Binder& b) {
    b.Value("mat1", mat1);
    b.Value("mat2", mat2);
}

void Glow::OnRenderImage(platform::RenderTarget& source, platform::RenderTarget* destination) {
    // A camera's source is held by the camera for this call only; the copy does not keep it.
    const std::shared_ptr<platform::Texture> from(std::shared_ptr<platform::Texture>{}, &source);
    if (!texture) {
        platform::Graphics::Blit(from, destination, mat2.get());
        return;
    }
    platform::Graphics::Blit(from, texture.get(), mat1.get());
    platform::Graphics::Blit(texture, destination, mat2.get());
}
