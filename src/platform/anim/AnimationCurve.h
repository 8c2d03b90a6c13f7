#pragma once

#include <vector>

namespace platform {

// One animated number over time: keys at frames, evaluated between them either smoothly (a cubic
// through the keys that never overshoots a key at a turning point) or stepped (each key's value
// holds until the next key). Before the first key the first value holds, after the last the last.
class AnimationCurve {
public:
    enum class Mode { Smooth, Stepped };
    struct Key {
        float frame = 0;
        float value = 0;
    };

    AnimationCurve() = default;
    AnimationCurve(std::vector<Key> keys, Mode mode);

    // Keys are kept sorted by frame; a later key at the same frame replaces the earlier one.
    void AddKey(float frame, float value);
    void SetMode(Mode mode) { mode_ = mode; }
    Mode GetMode() const { return mode_; }
    const std::vector<Key>& Keys() const { return keys_; }
    // The frame of the last key (0 without keys).
    float Length() const { return keys_.empty() ? 0 : keys_.back().frame; }

    float Evaluate(float frame) const;

private:
    void UpdateTangents();

    std::vector<Key> keys_;
    std::vector<float> tangents_;  // slope at each key, per frame
    Mode mode_ = Mode::Smooth;
};

}  // namespace platform
