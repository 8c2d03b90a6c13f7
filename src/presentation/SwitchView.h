#pragma once

#include <memory>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/math/Vector3.h"

class IStoryInsertListener;

namespace platform {
class Binder;
class Material;
class Sprite;
class SpriteRenderer;
}  // namespace platform

// A story insert that starts by itself: it zooms out of the first of six pictures, wipes
// through the next ones ("_Threshold" of the transition material reveals the picture behind)
// and zooms into the last, then switches itself off and hands the story back.
class SwitchView final : public platform::Component {
public:
    static constexpr int PictureCount = 6;
    static constexpr int ScaleFrames = 60;
    static constexpr int SlideFrames = 30;
    static constexpr const char* ThresholdName = "_Threshold";

    void Bind(platform::Binder& b);

    void Hoge();
    void Increment(int index);

    platform::Ref<IStoryInsertListener> main;
    std::vector<std::shared_ptr<platform::Sprite>> sp;
    platform::Ref<platform::SpriteRenderer> fore;
    platform::Ref<platform::SpriteRenderer> back;
    // The transition material; the front picture's own when the scene names none.
    std::shared_ptr<platform::Material> mat;
    platform::Vector3 startPos{-496, -311, 0};
    platform::Vector3 startScale{5, 5, 5};
    platform::Vector3 finishPos{-45, -557, 0};
    platform::Vector3 finishScale{6, 6, 6};

protected:
    void Start() override;

private:
    platform::Routine Sequence();
    void Finish();
};
