#pragma once

#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class ValueStorage;

namespace platform {
class Binder;
class SceneObject;
class Text;
}  // namespace platform

// A development panel that lists the stored values of the game in progress ("name：value") in
// text columns of 29 entries, refreshed every frame while it is shown. Values beyond the last
// column are left out.
class DebugFlagList final : public platform::Component {
public:
    static constexpr int EntriesPerColumn = 29;
    static constexpr const char* Header = " ----フラグリスト--- ";

    platform::Ref<platform::SceneObject> debugList;
    std::vector<platform::Ref<platform::Text>> debugListTexts;

    // Shows the panel if it is hidden, hides it if it is shown.
    void OnShowFlagList();
    // The column texts for these values and this many columns.
    static void Columns(const ValueStorage& values, size_t columns, std::vector<std::string>& out);

    void Bind(platform::Binder& b);

protected:
    void Update() override;

private:
    std::vector<std::string> lines;  // reused frame to frame
};
