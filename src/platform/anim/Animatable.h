#pragma once

#include <string_view>

#include "platform/anim/AnimatedProperty.h"

namespace platform {

// Collects the field a clip's curve names from a component's declaration (see Animatable).
class AnimatedFields {
public:
    explicit AnimatedFields(std::string_view wanted) : wanted_(wanted) {}

    void Float(std::string_view name, float& f) { Offer(name, AnimatedProperty::Kind::Float, &f); }
    void Int(std::string_view name, int& f) { Offer(name, AnimatedProperty::Kind::Int, &f); }
    void Bool(std::string_view name, bool& f) { Offer(name, AnimatedProperty::Kind::Bool, &f); }
    void Color(std::string_view name, platform::Color& f) {
        Offer(name, AnimatedProperty::Kind::Color, &f);
    }
    void Vector2(std::string_view name, platform::Vector2& f) {
        Offer(name, AnimatedProperty::Kind::Vector2, &f);
    }
    void Vector3(std::string_view name, platform::Vector3& f) {
        Offer(name, AnimatedProperty::Kind::Vector3, &f);
    }

    bool Found() const { return kind_ != AnimatedProperty::Kind::None; }
    AnimatedProperty::Kind FoundKind() const { return kind_; }
    void* FoundField() const { return field_; }

private:
    void Offer(std::string_view name, AnimatedProperty::Kind kind, void* field) {
        if (Found() || name != wanted_) return;
        kind_ = kind;
        field_ = field;
    }

    std::string_view wanted_;
    AnimatedProperty::Kind kind_ = AnimatedProperty::Kind::None;
    void* field_ = nullptr;
};

// A component whose fields keyframe clips may animate declares them in one place:
//
//   void MaskController::BindAnimated(platform::AnimatedFields& f) {
//       f.Float("blur", blur);
//       f.Color("color", color);
//   }
//
// The clip player writes the fields after the routines of the frame and before LateUpdate, where
// such components usually copy them on (into materials, rectangles, sprites).
class Animatable {
public:
    virtual ~Animatable() = default;
    virtual void BindAnimated(AnimatedFields& fields) = 0;
};

}  // namespace platform
