/*
 * Runs a counter and a log that all instances share through static members, while each instance
 * remembers which counter value it last displayed.
 */
#include "devtools/widgets/DebugText.h"

#include <algorithm>
#include <string>

#include "platform/assets/Binder.h"
#include "platform/ui/Text.h"

void DebugText::Bind(platform::Binder& b) {
    b.Ref("obj", obj);
    b.Ref("numtext", numtext);
    b.Method("OnUp", [this] { OnUp(); });
    b.Method("OnDown", [this] { OnDown(); });
}

void DebugText::Start() {
    text = obj.Get();
    // Restarts the counter for every instance, not just this one.
    val = StartValue;
}

void DebugText::Update() {
    // The text is set only when the counter changed, so a steady frame builds no string.
    if (numtext && shown != val) {
        numtext->SetText(std::to_string(val));
        shown = val;
    }
}

void DebugText::OnUp() {
    ++val;
}

void DebugText::OnDown() {
    val = std::max(val - 1, 0);
}

void DebugText::SetText(std::string_view line) {
    platform::Text* log = text.Get();
    if (!log) return;
    std::string content = log->GetText();
    // Checked before appending: with 20 lines present, the next one starts an empty log.
    if (std::count(content.begin(), content.end(), '\n') >= MaxLineBreaks) content.clear();
    content += line;
    content += '\n';
    log->SetText(std::move(content));
}
