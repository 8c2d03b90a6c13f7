#pragma once

#include <memory>

#include "platform/math/Rect.h"
#include "platform/ui/Graphic.h"

namespace platform {

// A texture (or render target) in an interface rectangle, showing the part uvRect selects.
class RawImage : public Graphic {
public:
    const std::shared_ptr<Texture>& GetTexture() const { return texture_; }
    void SetTexture(std::shared_ptr<Texture> texture);
    const Rect& UvRect() const { return uvRect_; }
    void SetUvRect(const Rect& r);
    void SetNativeSize();

    Texture* MainTexture() const override;
    void Bind(Binder& b);

protected:
    void OnPopulateMesh(VertexHelper& vh) override;

private:
    std::shared_ptr<Texture> texture_;
    Rect uvRect_{0, 0, 1, 1};
};

}  // namespace platform
