/*
 * Fills the flag panel's text columns from the current state's stored values. Each frame, Update
 * stops early while the panel is hidden or no game is in progress; otherwise Columns rebuilds the
 * strings in a reused buffer, and they are then compared with the texts on screen.
 */
#include "devtools/widgets/DebugFlagList.h"

#include "content/PlayingData.h"
#include "content/ValueStorage.h"
#include "platform/assets/Binder.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Text.h"

void DebugFlagList::Bind(platform::Binder& b) {
    b.Ref("debugList", debugList);
    b.Refs("debugListTexts", debugListTexts);
    b.Method("OnShowFlagList", [this] { OnShowFlagList(); });
}

void DebugFlagList::OnShowFlagList() {
    if (platform::SceneObject* panel = debugList.Get()) panel->SetActive(!panel->ActiveSelf());
}

void DebugFlagList::Columns(const ValueStorage& values, size_t columns,
                            std::vector<std::string>& out) {
    out.resize(columns);
    // Clearing is needed because out still holds the previous frame's text.
    for (std::string& line : out)
        line.clear();
    // Without this, out[0] below would not exist.
    if (columns == 0) return;
    out[0] += Header;
    out[0] += '\n';
    size_t index = 0;
    for (const auto& [name, value] : values) {
        // Entries 0 to 28 go to column 0 and entry 29 starts column 1; the header line is not
        // counted.
        const size_t column = index / EntriesPerColumn;
        if (column >= columns) break;
        std::string& line = out[column];
        line += name;
        line += "：";
        line += std::to_string(value);
        line += '\n';
        ++index;
    }
}

void DebugFlagList::Update() {
    platform::SceneObject* panel = debugList.Get();
    if (!panel || !panel->ActiveSelf()) return;
    if (!PlayingData::instance) return;
    // Sizes lines to the number of text references, which keeps lines[i] in range below.
    Columns(PlayingData::CurrentState().valueStorage, debugListTexts.size(), lines);
    for (size_t i = 0; i < debugListTexts.size(); ++i) {
        platform::Text* text = debugListTexts[i].Get();
        // Unchanged columns are left alone, so a steady list costs no layout.
        if (text && text->GetText() != lines[i]) text->SetText(lines[i]);
    }
}
