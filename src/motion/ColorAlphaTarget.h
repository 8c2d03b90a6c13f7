#pragma once

#include <memory>

#include "motion/AlphaTarget.h"
#include "platform/core/Ref.h"

// A fade's view of a visual component of type T: its colour's alpha and its enabled flag, and,
// where T holds a sprite, the sprite that a fade-out drops.
template <class T, AlphaTarget::Kind K>
class ColorAlphaTarget final : public AlphaTarget {
public:
    explicit ColorAlphaTarget(T* visual) : visual(visual) {}
    static std::unique_ptr<AlphaTarget> Make(T* visual) {
        return std::make_unique<ColorAlphaTarget>(visual);
    }

    Kind GetKind() const override { return K; }
    bool Alive() const override { return visual.Get() != nullptr; }
    float GetAlpha() const override {
        T* v = visual.Get();
        return v ? v->GetColor().a : 0.0f;
    }
    void SetAlpha(float alpha) override {
        if (T* v = visual.Get()) v->SetColor(v->GetColor().WithAlpha(alpha));
    }
    bool GetEnabled() const override {
        T* v = visual.Get();
        return v && v->Enabled();
    }
    void SetEnabled(bool enabled) override {
        if (T* v = visual.Get()) v->SetEnabled(enabled);
    }
    void ClearSprite() override {
        if constexpr (requires(T & t) { t.SetSprite(nullptr); }) {
            if (T* v = visual.Get()) v->SetSprite(nullptr);
        }
    }

private:
    platform::Ref<T> visual;
};
