#pragma once

#include <memory>

#include "motion/AlphaTarget.h"
#include "platform/core/Ref.h"
#include "platform/ui/Text.h"

// A fade's view of an interface text: its colour's alpha and its enabled flag.
class TextAlphaTarget final : public AlphaTarget {
public:
    explicit TextAlphaTarget(platform::Text* text) : text(text) {}
    static std::unique_ptr<AlphaTarget> Make(platform::Text* text) {
        return std::make_unique<TextAlphaTarget>(text);
    }

    Kind GetKind() const override { return Kind::Text; }
    bool Alive() const override { return text.Get() != nullptr; }
    float GetAlpha() const override;
    void SetAlpha(float alpha) override;
    bool GetEnabled() const override;
    void SetEnabled(bool enabled) override;

private:
    platform::Ref<platform::Text> text;
};
