#include "input/MyInputContext.h"

#include <stdexcept>

namespace {
size_t Index(MyInputContext::Button button) {
    const auto i = static_cast<size_t>(button);
    if (i >= MyInputContext::ButtonCount) throw std::out_of_range("MyInputContext: no such button");
    return i;
}
}  // namespace

MyInputContext::~MyInputContext() {
    // A button kept alive elsewhere must not point at a context that is gone; without a parent it
    // simply answers false.
    for (auto& b : buttons) {
        if (b && b->Parent() == this) b->ReParent(nullptr);
    }
}

const std::shared_ptr<MyInputButton>& MyInputContext::Share(Button button) const {
    return buttons[Index(button)];
}

void MyInputContext::Set(Button button, std::shared_ptr<MyInputButton> replacement) {
    const size_t i = Index(button);
    if (!replacement) throw std::invalid_argument("MyInputContext: empty button");
    buttons[i] = std::move(replacement);
}

void MyInputContext::Update() {
    for (auto& b : buttons) {
        if (b) b->Update();
    }
}
