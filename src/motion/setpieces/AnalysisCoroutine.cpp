/*
 * Types a stored text into a visible one through a coroutine. Awake checks the two texts and takes
 * the contents once, OnEnable starts the typing, and Type appends to whatever programText already
 * shows. An object lacking either text reports it on waking and types nothing.
 */
#include "motion/setpieces/AnalysisCoroutine.h"

#include "motion/setpieces/MissingReference.h"
#include "platform/assets/Binder.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Screen.h"
#include "platform/core/Utf16.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

void AnalysisCoroutine::Bind(platform::Binder& b) {
    b.OptionalRef("programText", programText);
    b.OptionalRef("contentsText", contentsText);
    b.OptionalRef("programTextRect", programTextRect);
    b.Value("dispWordCounts", dispWordCounts);
    b.Value("stopCoroutine", stopCoroutine);
}

void AnalysisCoroutine::Awake() {
    ready = programText && contentsText;
    if (!ready) {
        MissingReference::Report(MissingReference::AttachText);
        return;
    }
    if (!programTextRect) programTextRect = platform::RectTransform::Of(programText->Owner());
    text = contentsText->GetText();
    // Taken once here, so a later change of the screen's height is not seen.
    dispHeight = static_cast<float>(platform::Screen::Height());
}

void AnalysisCoroutine::OnEnable() {
    if (ready) coroutine = StartRoutine(Type());
}

platform::Routine AnalysisCoroutine::Type() {
    std::string chunk;
    size_t pos = 0;
    while (pos < text.size()) {
        const size_t start = pos;
        platform::Utf16::Next(text, pos);
        const std::string_view ch(text.data() + start, pos - start);
        if (dispWordCounts == 0) {
            programText->SetText(programText->GetText() + std::string(ch));
        } else {
            // Characters gather without a wait until the chunk is full. With a count of 3 and a
            // text of length 7 made of characters of length 1, the chunks have 3, 3 and 1; `last`
            // lets the short remainder through.
            chunk += ch;
            const bool last = pos >= text.size();
            if (platform::Utf16::Length(chunk) % static_cast<size_t>(dispWordCounts) != 0 && !last)
                continue;
            programText->SetText(programText->GetText() + chunk);
            chunk.clear();
        }
        // The screen height is compared as it is, in pixels.
        if (pivotChange && programTextRect && programTextRect->GetRect().height > dispHeight) {
            programTextRect->SetPivot({0, 0});
            programTextRect->SetAnchorMin({0, 0});
            programTextRect->SetAnchorMax({0, 0});
            pivotChange = false;
        }
        co_await platform::NextFrame{};
        // Typing goes on while stopCoroutine is true; setting it to false ends the routine after
        // the current chunk.
        if (!stopCoroutine || (loop && !pivotChange)) co_return;
    }
    loop = true;
}

void AnalysisCoroutine::Clear() {
    // Stopped before the text is emptied, so no further chunk lands in it.
    if (coroutine.IsRunning()) StopRoutine(coroutine);
    coroutine = {};
    if (programText) programText->SetText({});
}
