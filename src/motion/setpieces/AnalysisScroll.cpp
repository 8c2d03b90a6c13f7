/*
 * Types a stored text and then keeps it circulating. Awake finds the texts, OnEnable starts
 * Scroll, and Scroll first appends the contents chunk by chunk, then moves rows from the front of
 * the shown text through addWord back to its end. That second phase has no end of its own: it runs
 * until stopCoroutine is false or the routine is stopped.
 */
#include "motion/setpieces/AnalysisScroll.h"

#include "motion/setpieces/MissingReference.h"
#include "platform/assets/Binder.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Screen.h"
#include "platform/core/Utf16.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

void AnalysisScroll::Bind(platform::Binder& b) {
    b.OptionalRef("contentsText", contentsText);
    b.OptionalRef("programTextRect", programTextRect);
    b.Value("dispWordCounts", dispWordCounts);
    b.Value("maxRow", maxRow);
    b.Value("rowWordCount", rowWordCount);
    b.Value("stopCoroutine", stopCoroutine);
}

void AnalysisScroll::Awake() {
    ready = contentsText && programTextRect;
    if (!ready) {
        MissingReference::Report(MissingReference::AttachText);
        return;
    }
    // The contents are read once, on waking; the text to type into must sit on the same object as
    // programTextRect.
    textlog = contentsText->GetText();
    programText = programTextRect->Owner()->GetComponent<platform::Text>();
    ready = programText != nullptr;
    if (!ready) MissingReference::Report(MissingReference::AttachText);
}

void AnalysisScroll::OnEnable() {
    if (ready) coroutine = StartRoutine(Scroll());
}

// Moves this component's own rectangle, though the height that triggers it is that of
// programTextRect. pivotChange goes false even if the object has no rectangle, so the change is
// tried once.
void AnalysisScroll::AnchorChange() {
    if (platform::RectTransform* own = platform::RectTransform::Of(Owner())) {
        own->SetPivot({0, 0});
        own->SetAnchorMin({0, 0});
        own->SetAnchorMax({0, 0});
    }
    pivotChange = false;
}

// Needs programText, which holds because Scroll starts only when Awake has found it.
void AnalysisScroll::Append(std::string_view s) {
    programText->SetText(programText->GetText() + std::string(s));
}

platform::Routine AnalysisScroll::Scroll() {
    const float dispHeight = static_cast<float>(platform::Screen::Height());
    std::string mainWord;
    size_t pos = 0;
    while (pos < textlog.size()) {
        const size_t start = pos;
        platform::Utf16::Next(textlog, pos);
        const std::string_view ch(textlog.data() + start, pos - start);
        if (dispWordCounts == 0) {
            Append(ch);
        } else {
            mainWord += ch;
            const bool last = pos >= textlog.size();
            if (platform::Utf16::Length(mainWord) % static_cast<size_t>(dispWordCounts) != 0 &&
                !last)
                continue;
            Append(mainWord);
            mainWord.clear();
        }
        co_await platform::NextFrame{};
        // Measured on the frame after the chunk was added, unlike the height test of
        // AnalysisCoroutine, which comes before the wait.
        if (pivotChange && programTextRect->GetRect().height > dispHeight) AnchorChange();
        if (!stopCoroutine) co_return;
    }
    // A negative setting counts as 0; cast directly it would become a huge size.
    const size_t perFrame = static_cast<size_t>(std::max(dispWordCounts, 0));
    const size_t row = static_cast<size_t>(std::max(rowWordCount, 0));
    while (stopCoroutine) {
        // With a row of 4 and 2 per frame, "ABCDEFGH" loses "ABCD" and shows "EFGHAB", then
        // "EFGHABCD" a frame later if it stays below maxRow lines. At maxRow or above, another row
        // is cut each frame even while addWord still holds text.
        if (programText->LineCount() >= maxRow || addWord.empty()) {
            // A shown text shorter than a row gives up what it has (never more).
            const std::string& shown = programText->GetText();
            const std::string_view cut = platform::Utf16::Prefix(shown, row);
            // `cut` is a view of the shown text, so it is copied before SetText replaces that
            // text.
            addWord += cut;
            programText->SetText(shown.substr(cut.size()));
        }
        if (platform::Utf16::Length(addWord) < perFrame) {
            Append(addWord);
            addWord.clear();
        } else {
            const std::string_view head = platform::Utf16::Prefix(addWord, perFrame);
            // `head` is a view into addWord and must be appended before the erase; its size is in
            // bytes, as erase expects.
            Append(head);
            addWord.erase(0, head.size());
        }
        co_await platform::NextFrame{};
    }
}

void AnalysisScroll::Clear() {
    // The routine is stopped first, since its next step would otherwise write into the emptied
    // text.
    if (coroutine.IsRunning()) StopRoutine(coroutine);
    coroutine = {};
    if (programText) programText->SetText({});
}
