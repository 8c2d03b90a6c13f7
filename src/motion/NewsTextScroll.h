#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector3.h"

namespace platform {
class Binder;
class RectTransform;
}  // namespace platform

// The news ticker: three copies of one text, each its width plus textSpan after the one before,
// run left; a copy that has run more than one and a half widths off is put behind the last, so
// the line never ends. Hidden until SetText and after Clear.
class NewsTextScroll final : public platform::Component {
public:
    static constexpr float textSpan = 100;

    void SetText(const std::string& newsText);
    void Clear();
    void Bind(platform::Binder& b);

    platform::Ref<platform::RectTransform> textRect;
    float textScrollSpeed = 1;

    bool Running() const { return start_; }
    // The three texts in their cycle order: the authored one, then its two copies.
    platform::RectTransform* Line(int i) const;

protected:
    void Awake() override;
    void Start() override;
    void LateUpdate() override;

private:
    void Show(bool shown);
    void PlaceCopies();

    float textRectSize_ = 0;
    platform::Ref<platform::RectTransform> copyTxetRect_;
    platform::Ref<platform::RectTransform> copyTxetRect2_;
    platform::Vector3 initPos_;
    platform::Vector3 pos1_, pos2_, pos3_;
    bool start_ = false;
};
