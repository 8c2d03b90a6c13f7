#pragma once

#include <cstdint>
#include <string_view>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace platform {
class Binder;
class Text;
}  // namespace platform

// An on-screen counter with up and down buttons, and a log text shared by every instance: the
// instance that started last owns the log, and the log is emptied once it holds 20 lines.
class DebugText final : public platform::Component {
public:
    static constexpr int MaxLineBreaks = 20;
    static constexpr int32_t StartValue = 2;

    platform::Ref<platform::Text> obj;
    platform::Ref<platform::Text> numtext;

    void OnUp();
    void OnDown();
    // Appends a line to the log text in use; does nothing before a DebugText has started.
    static void SetText(std::string_view line);
    static int32_t Value() { return val; }
    static platform::Text* LogText() { return text.Get(); }

    void Bind(platform::Binder& b);

protected:
    void Start() override;
    void Update() override;

private:
    static inline platform::Ref<platform::Text> text;
    static inline int32_t val = 0;
    int32_t shown = -1;
};
