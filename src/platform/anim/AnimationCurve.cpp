#include "platform/anim/AnimationCurve.h"

#include <algorithm>
#include <cmath>

namespace platform {

AnimationCurve::AnimationCurve(std::vector<Key> keys, Mode mode) : mode_(mode) {
    for (const Key& k : keys)
        AddKey(k.frame, k.value);
}

void AnimationCurve::AddKey(float frame, float value) {
    auto it = std::lower_bound(keys_.begin(), keys_.end(), frame,
                               [](const Key& k, float f) { return k.frame < f; });
    if (it != keys_.end() && it->frame == frame) {
        it->value = value;
    } else {
        keys_.insert(it, {frame, value});
    }
    UpdateTangents();
}

void AnimationCurve::UpdateTangents() {
    const size_t n = keys_.size();
    tangents_.assign(n, 0.0f);
    // Inner keys take the mean of the slopes on both sides, except at a turning point, where the
    // curve is flat so that it never passes beyond the key. The ends are flat.
    for (size_t i = 1; i + 1 < n; ++i) {
        const float d0 = (keys_[i].value - keys_[i - 1].value) /
                         std::max(keys_[i].frame - keys_[i - 1].frame, 1e-6f);
        const float d1 = (keys_[i + 1].value - keys_[i].value) /
                         std::max(keys_[i + 1].frame - keys_[i].frame, 1e-6f);
        tangents_[i] = (d0 * d1 <= 0) ? 0.0f : (d0 + d1) * 0.5f;
        // Keeps each segment monotone: no slope steeper than three times a neighbouring secant.
        const float limit = 3.0f * std::min(std::abs(d0), std::abs(d1));
        tangents_[i] = std::clamp(tangents_[i], -limit, limit);
    }
}

float AnimationCurve::Evaluate(float frame) const {
    if (keys_.empty()) return 0;
    if (frame <= keys_.front().frame) return keys_.front().value;
    if (frame >= keys_.back().frame) return keys_.back().value;
    auto it = std::upper_bound(keys_.begin(), keys_.end(), frame,
                               [](float f, const Key& k) { return f < k.frame; });
    const size_t i1 = static_cast<size_t>(it - keys_.begin());
    const size_t i0 = i1 - 1;
    const Key& a = keys_[i0];
    const Key& b = keys_[i1];
    if (mode_ == Mode::Stepped) return a.value;
    const float span = b.frame - a.frame;
    const float t = (frame - a.frame) / span;
    const float t2 = t * t, t3 = t2 * t;
    const float h00 = 2 * t3 - 3 * t2 + 1;
    const float h10 = t3 - 2 * t2 + t;
    const float h01 = -2 * t3 + 3 * t2;
    const float h11 = t3 - t2;
    return h00 * a.value + h10 * span * tangents_[i0] + h01 * b.value + h11 * span * tangents_[i1];
}

}  // namespace platform
