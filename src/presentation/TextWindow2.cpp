/*
 * Types a message out character by character and moves the story on by button or by the timers of
 * the reading modes. ShowMessage leads to Text, which starts TextAnim; Update polls input every
 * frame and calls Next, which first completes a line still being typed and only then tells the
 * story listener to go on. Two flags tie these together: textWait means a line is waiting for the
 * reader, textEnd means it is to be shown whole. The counter frame is shared by the typing and the
 * timers, so TextAnim sets it back to 0 when it ends.
 */
#include "presentation/TextWindow2.h"

#include <iterator>
#include <stdexcept>

#include "content/AssetLoader.h"
#include "content/EnvironmentData.h"
#include "content/GlobalData.h"
#include "content/StoryTrace.h"
#include "content/Util.h"
#include "input/MenuHost.h"
#include "input/MyInput.h"
#include "motion/ImageAlphaTarget.h"
#include "platform/assets/Binder.h"
#include "platform/core/Utf16.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "presentation/AutoSleep.h"
#include "presentation/Cursor.h"
#include "presentation/ITextWindow2Listener.h"
#include "presentation/Sound2.h"

namespace {

using Sprites = std::vector<std::shared_ptr<platform::Sprite>>;

const platform::Color kWhite{1, 1, 1, 1};

const std::shared_ptr<platform::Sprite>& At(const Sprites& sprites, int32_t i) {
    // A static empty pointer, because the function returns a reference; an index outside the list
    // therefore clears the image instead of reading past the end.
    static const std::shared_ptr<platform::Sprite> none;
    return i >= 0 && static_cast<size_t>(i) < sprites.size() ? sprites[static_cast<size_t>(i)]
                                                             : none;
}

void SetSprite(platform::Image* image, const std::shared_ptr<platform::Sprite>& sprite) {
    if (image) image->SetSprite(sprite);
}

void Enable(platform::Component* c, bool enabled) {
    if (c) c->SetEnabled(enabled);
}

}  // namespace

TextWindow2::TextWindow2() = default;
TextWindow2::~TextWindow2() = default;

void TextWindow2::Bind(platform::Binder& b) {
    b.Ref("main", main);
    b.Ref("cursor", cursor);
    b.OptionalRef("sound", sound);
    b.Value("windowBases", windowBases);
    b.Value("windowFramesWithName", windowFramesWithName);
    b.Value("windowFramesNoName", windowFramesNoName);
    b.Ref("textWindow", textWindow);
    b.Ref("nameWindow", nameWindow);
    b.Ref("windowText", windowText, "アタッチ漏れ：テキストをアタッチしてください");
    b.Ref("nameFirst", nameFirst, "アタッチ漏れ：テキストをアタッチしてください");
    b.Ref("autoSkipNonStop", autoSkipNonStop);
    b.Ref("autoSkipNonStopIndicator", autoSkipNonStopIndicator);
    b.Value("alreadyReadColor", alreadyReadColor);
    // The scene's key is "auto"; the member has a trailing underscore because auto is a C++
    // keyword.
    b.Value("auto", auto_);
    b.Value("skip", skip);
    b.Value("nonStop", nonStop);
    b.Value("autoIndicator", autoIndicator);
    b.Value("skipIndicator", skipIndicator);
    b.Value("nonStopIndicator", nonStopIndicator);
}

void TextWindow2::Awake() {
    indicatorAnim.SetTarget(ImageAlphaTarget::Make(autoSkipNonStopIndicator.Get()), true);
    // Nothing fades before the first change of mode.
    indicatorAnim.End();
    indicatorAnim.Cancel();
}

// --- showing ---

void TextWindow2::ShowMessage(int32_t textID, bool animSkip) {
    // Outside a monologue each message goes back to the upper left, undoing an earlier
    // SetTextAlign. In a monologue the alignment is kept and the frames are hidden.
    if (!actMonologue) {
        if (windowText) windowText->SetAlignment(platform::TextAnchor::UpperLeft);
        SetWindowVisible(true);
    } else {
        SetWindowVisible(false);
    }
    Text(textID, animSkip);
}

void TextWindow2::Text(int32_t textID, bool animSkip) {
    // Set before the animation starts, because ShowsAtOnce looks up the read state of this id.
    currentTextID = textID;
    std::optional<std::string> text = AssetLoader::GetText(textID);
    // Read lines get their own colour only when the option is on and the story is not replaying a
    // still.
    const bool readColour = EnvironmentData::OptionSystemData().clorChange &&
                            GlobalData::IsAlreadyRead(textID) && main && !main->IsReplayingStill();
    if (windowText) windowText->SetColor(readColour ? alreadyReadColor : kWhite);
    // An id without a text keeps the previous message on screen; only the current id and the
    // colour have changed by now.
    if (!text) return;
    message = GlobalData::ReplacePlayerName(std::move(*text));
    // Counted after the player name is put in, since TextAnim types up to this length.
    messageLength = static_cast<int32_t>(platform::Utf16::Length(message));
    if (windowText) windowText->SetText(message);
    // An older animation would go on writing the same flags and character count as the new one.
    if (textAnimCoroutine) StopRoutine(textAnimCoroutine);
    if (animSkip) {
        // The line is shown whole but does not wait for the reader: while textWait is false,
        // Update neither advances it nor lets Cancel hide it.
        textWait = false;
        textEnd = true;
        SetVisibleCharacters(-1);
        if (cursor) cursor->ChangeMode(Cursor::Mode::TextWait);
        return;
    }
    SetVisibleCharacters(0);
    textAnimCoroutine = StartRoutine(TextAnim());
}

bool TextWindow2::ShowsAtOnce() const {
    // Skip hurries only through lines already read; an unread line is typed at the normal pace.
    // NonStop makes no such difference.
    return (mode == Mode::Skip && GlobalData::IsAlreadyRead(currentTextID)) ||
           mode == Mode::NonStop;
}

platform::Routine TextWindow2::TextAnim() {
    // Each character takes wait + 1 frames: a text speed of 10 gives one per frame, a speed of 5
    // gives one every six frames.
    const int32_t wait = 10 - EnvironmentData::OptionSystemData().textSpeed;
    textWait = true;
    textEnd = ShowsAtOnce();
    int32_t count = 0;
    // An empty message skips the loop and is complete at once.
    while (count < messageLength) {
        // textEnd may have been set by Next while this routine slept; the rest of the line then
        // appears in one go, -1 lifting the character limit.
        if (textEnd) {
            SetVisibleCharacters(-1);
            break;
        }
        frame = 0;
        while (true) {
            if (textEnd) break;
            // Asked again on every waiting frame, so switching to a fast mode in the middle of a
            // line completes it without waiting for the next one.
            if (ShowsAtOnce()) {
                textEnd = true;
                break;
            }
            if (++frame <= wait) {
                co_await platform::NextFrame{};
                continue;
            }
            break;
        }
        ++count;
        SetVisibleCharacters(count);
        co_await platform::NextFrame{};
    }
    textEnd = true;
    frame = 0;
    if (cursor) cursor->ChangeMode(Cursor::Mode::TextWait);
}

void TextWindow2::SetVisibleCharacters(int32_t count) {
    if (windowText) windowText->SetMaxVisibleCharacters(count);
}

void TextWindow2::SetName(int32_t nameID) {
    if (nameID <= 0) {
        if (nameFirst) nameFirst->SetText("");
        // The style chosen with ChangeStyle reaches the frames here, so it shows from the next
        // SetName on.
        SetSprite(nameWindow.Get(), At(windowFramesNoName, windowStyle));
    } else {
        const std::string* name = AssetLoader::GetName(nameID);
        // An id without an entry gives an empty name but still uses the frame with a name plate.
        std::string shown = name ? *name : std::string();
        // The default player name in the data stands for the player, so the name the player chose
        // replaces it.
        if (shown == GlobalData::DefaultPlayerName) shown = GlobalData::PlayerName();
        if (nameFirst) nameFirst->SetText(std::move(shown));
        SetSprite(nameWindow.Get(), At(windowFramesWithName, windowStyle));
    }
    SetSprite(textWindow.Get(), At(windowBases, windowStyle));
}

void TextWindow2::ChangeStyle(int32_t index) {
    // Checked against the frames with a name only: with three of them, -1 and 3 both fall back to
    // style 0. The other two lists go through At, which copes with being shorter.
    windowStyle =
        index < 0 || static_cast<size_t>(index) >= windowFramesWithName.size() ? 0 : index;
}

void TextWindow2::SetTextAlign(Tellmark::Base::Sk2::MsgAlign align) {
    if (!windowText) return;
    using A = Tellmark::Base::Sk2::MsgAlign;
    switch (align) {
        case A::Left:
            windowText->SetAlignment(platform::TextAnchor::UpperLeft);
            break;
        case A::Center:
            windowText->SetAlignment(platform::TextAnchor::UpperCenter);
            break;
        case A::Right:
            windowText->SetAlignment(platform::TextAnchor::UpperRight);
            break;
    }
}

void TextWindow2::ShowMonologue() {
    // Stays on until ResetStyle, so every message in between is shown without its frames.
    actMonologue = true;
}

void TextWindow2::SetTextRect(int32_t rows, int32_t offsetY) {
    actMonologue = true;
    if (!windowText) return;
    platform::RectTransform* rect = windowText->GetRectTransform();
    if (!rect) return;
    platform::Vector2 p = rect->AnchoredPosition();
    // The base position depends on the alignment, so SetTextAlign has to come before this call.
    // Right-aligned text starts from where it stands now.
    if (windowText->Alignment() == platform::TextAnchor::UpperCenter) {
        p = middleAnchoredPosition;
    } else if (windowText->Alignment() == platform::TextAnchor::UpperLeft) {
        p = bottomAnchoredPosition;
    }
    p.y += static_cast<float>(offsetY);
    // One line's height. With a font size of 30 and a spacing of 10, two rows take 80 off y and
    // one row takes 160; other row counts get the offset alone.
    const float h = windowText->FontSize() + windowText->LineSpacing();
    if (rows == 2) p.y -= 2 * h;
    if (rows == 1) p.y -= 4 * h;
    rect->SetAnchoredPosition(p);
}

void TextWindow2::ResetStyle() {
    actMonologue = false;
    Enable(textWindow.Get(), false);
    if (windowText) {
        windowText->SetAlignment(platform::TextAnchor::UpperLeft);
        if (platform::RectTransform* rect = windowText->GetRectTransform()) {
            rect->SetAnchoredPosition(defaultAnchoredPosition);
        }
    }
}

void TextWindow2::SetWindowVisible(bool visible) {
    Enable(textWindow.Get(), visible);
    Enable(nameWindow.Get(), visible);
}

void TextWindow2::SetTextsEnabled(bool enabled) {
    Enable(windowText.Get(), enabled);
    Enable(nameFirst.Get(), enabled);
}

void TextWindow2::Hide() {
    // Changes only what is seen: the reading mode, textWait and a running animation are left
    // alone, unlike in ResetStates.
    SetWindowVisible(false);
    if (windowText) windowText->SetText("");
    if (nameFirst) nameFirst->SetText("");
    if (cursor) cursor->ChangeMode(Cursor::Mode::Hidden);
}

void TextWindow2::ResetStates() {
    ResetStyle();
    // If a mode was on, this also starts the fading indicator that shows it being switched off.
    ChangeMode(Mode::Normal);
    // With textWait off, Update will not advance the story until another line is typed.
    textWait = false;
    textEnd = true;
    if (cursor) cursor->ChangeMode(Cursor::Mode::Hidden);
    if (windowText) windowText->SetText("");
    if (nameFirst) nameFirst->SetText("");
    SetWindowVisible(false);
    if (textAnimCoroutine) StopRoutine(textAnimCoroutine);
    // Ends a hiding begun with Cancel; the texts it disabled are enabled again below, or the next
    // message would stay invisible.
    msgHideWait = false;
    SetTextsEnabled(true);
}

// --- modes ---

const Sprites& TextWindow2::IndicatorOf(const TextWindow2& w, Mode m) {
    switch (m) {
        case Mode::Auto:
            return w.autoIndicator;
        case Mode::Skip:
            return w.skipIndicator;
        case Mode::NonStop:
            return w.nonStopIndicator;
        case Mode::Normal:
            break;
    }
    static const Sprites none;
    return none;
}

void TextWindow2::ShowIndicator(const Sprites& sprites, size_t i) {
    platform::Image* indicator = autoSkipNonStopIndicator.Get();
    if (!indicator) return;
    // ChangeMode passes 1 for a mode switched on and 0 for one switched off; a missing picture
    // clears the image.
    indicator->SetSprite(i < sprites.size() ? sprites[i] : nullptr);
    indicator->SetNativeSize();
    // The last fade may have left the image transparent, so full opacity is restored before the
    // new one starts.
    indicator->SetColor(kWhite);
    indicator->SetEnabled(true);
    indicatorAnim.StartAlphaDelayed(0, 60, 60);
}

void TextWindow2::ChangeMode(Mode next) {
    const Mode previous = mode;
    if (next != previous && StoryTrace::Enabled()) {
        static constexpr const char* names[] = {"Normal", "Auto", "Skip", "NonStop"};
        const auto i = static_cast<size_t>(next);
        // The bounds check covers a value outside the enum, which reaches the throw at the end
        // with the mode unchanged.
        if (i < std::size(names)) StoryTrace::Write(std::string("window mode ") + names[i]);
    }
    switch (next) {
        case Mode::Normal:
            mode = next;
            AutoSleep::EndDisabled();
            SetSprite(autoSkipNonStop.Get(), nullptr);
            Enable(autoSkipNonStop.Get(), false);
            // Here the indicator belongs to the mode being left; going from Normal to Normal shows
            // none.
            if (previous != Mode::Normal) ShowIndicator(IndicatorOf(*this, previous), 0);
            return;
        case Mode::Auto:
        case Mode::Skip:
        case Mode::NonStop:
            mode = next;
            // Sleep is held off during the hands-free modes only if the player has not allowed
            // automatic sleep; the return to Normal ends this.
            if (!EnvironmentData::OptionSystemData().automaticSleep) AutoSleep::BeginDisabled();
            SetSprite(autoSkipNonStop.Get(), next == Mode::Auto   ? auto_
                                             : next == Mode::Skip ? skip
                                                                  : nonStop);
            Enable(autoSkipNonStop.Get(), true);
            ShowIndicator(IndicatorOf(*this, next), 1);
            return;
    }
    throw std::invalid_argument("TextWindow2: no reading mode " +
                                std::to_string(static_cast<int>(next)));
}

// --- per frame ---

void TextWindow2::Update() {
    indicatorAnim.Update();
    MyInputContext& adv = MyInput::Adv();
    MyInputContext& menu = MyInput::Menu();
    ITextWindow2Listener* story = main.Get();
    const bool movieWait = story && story->IsMovieWait();
    const bool menuOpen = MenuHost::IsOpenAnyMenu();
    auto modeButton = [&](MyInputContext::Button b) {
        // The menu context counts only while no menu is open, so a press meant for a menu does not
        // change the reading mode.
        return (adv.Get(b).Push() || (!menuOpen && menu.Get(b).Push())) && !movieWait &&
               !movieCutWait && !disableSkips;
    };
    if (modeButton(MyInputContext::Button::Prev)) {
        ChangeMode(mode == Mode::Auto ? Mode::Normal : Mode::Auto);
    }
    if (modeButton(MyInputContext::Button::Next)) {
        const Mode fast = EnvironmentData::OptionSystemData().skipMode ? Mode::NonStop : Mode::Skip;
        // Compares with the fast mode the option names now: if the option was changed to NonStop
        // during Skip, the button goes to NonStop first and to Normal on the next press.
        ChangeMode(mode == fast ? Mode::Normal : fast);
    }

    const bool ok = adv.Ok().Push();
    // Nothing advances while the colour mask covers the screen or fades.
    if (textWait && !(story && (story->IsMenuWait() || story->IsColorMaskShown())) &&
        !msgHideWait) {
        const OptionSystemData& options = EnvironmentData::OptionSystemData();
        if (ok) {
            Next();
        } else {
            switch (mode) {
                case Mode::Normal:
                    break;
                case Mode::Auto:
                    // While a voice sounds the counter stands still, so the pause starts after
                    // both text and voice are done. At an auto speed of 10 the limit is 20 * 2 =
                    // 40 and the line advances on the 41st frame.
                    if (textEnd && !(sound && sound->IsSomeoneTalks()) &&
                        ++frame > 20 * (12 - options.autoPlaySpeed)) {
                        frame = 0;
                        Next();
                    }
                    break;
                case Mode::Skip:
                    // An unread line stops the skipping here and waits for OK. At a skip speed of
                    // 10 the limit is 3 * 2 = 6, so a read line goes on the 7th frame.
                    if (GlobalData::IsAlreadyRead(currentTextID) &&
                        ++frame > 3 * (12 - options.skipSpeed)) {
                        frame = 0;
                        Next();
                    }
                    break;
                case Mode::NonStop:
                    if (++frame > 3 * (12 - options.skipSpeed)) {
                        frame = 0;
                        Next();
                    }
                    break;
            }
        }
    }

    // movieWait is true only with a listener, so story needs no check of its own here.
    if (movieWait && ok && story->CutMovie(15)) {
        // Keeps the mode buttons locked until WaitMaskShow has finished, 16 + 15 = 31 frames
        // later.
        movieCutWait = true;
        StartRoutine(WaitMaskShow(16, 15));
    }

    // Cancel toggles the hidden state. While msgHideWait is set the block above is skipped, so
    // neither OK nor a timer can advance a line the reader cannot see.
    if (textWait && !(story && (story->IsMenuWait() || story->IsMsgoffWait())) &&
        adv.Cancel().Push()) {
        if (msgHideWait) {
            msgHideWait = false;
            if (cursor && cursor->image) cursor->image->SetEnabled(true);
            // A monologue had no frames before it was hidden and gets none back.
            SetWindowVisible(!actMonologue);
            SetTextsEnabled(true);
            if (cursor) cursor->ChangeMode(Cursor::Mode::TextWait);
        } else {
            msgHideWait = true;
            SetWindowVisible(false);
            SetTextsEnabled(false);
            if (cursor) cursor->ChangeMode(Cursor::Mode::Hidden);
        }
    }
}

platform::Routine TextWindow2::WaitMaskShow(int32_t showFrames, int32_t hideFrames) {
    co_await platform::Frames{showFrames};
    // The listener is fetched again after the wait rather than kept across it.
    if (ITextWindow2Listener* story = main.Get()) story->HideColorMask(hideFrames);
    co_await platform::Frames{hideFrames};
    movieCutWait = false;
}

void TextWindow2::Next() {
    // With the story's input context disabled, the timers of the reading modes cannot advance
    // either.
    if (!MyInput::Adv().Enabled()) return;
    if (textEnd) {
        // Cleared before the listener is told, because the listener may show the next line
        // straight away, which sets the flag again; clearing it afterwards would leave that line
        // stuck.
        textWait = false;
        GlobalData::SetAlreadyRead(currentTextID);
        if (cursor) cursor->ChangeMode(Cursor::Mode::Hidden);
        if (sound) sound->StopAllVoices();
        if (ITextWindow2Listener* story = main.Get()) story->Next();
    } else {
        // Only the flag is set; TextAnim sees it when it next resumes and reveals the rest, so a
        // second call is needed to go on.
        textEnd = true;
        if (cursor) cursor->ChangeMode(Cursor::Mode::TextWait);
    }
}

void TextWindow2::SetTextWindowAlpha(int32_t value) {
    Util::Log("WindowAlpha：" + std::to_string(value));
    // The value counts in tenths: 5 gives an alpha of 0.5. The images keep their own colour,
    // whereas SetAlpha also turns them white.
    const float a = static_cast<float>(value) / 10.0f;
    for (platform::Image* image : {textWindow.Get(), nameWindow.Get()}) {
        if (image) image->SetColor(image->GetColor().WithAlpha(a));
    }
}

void TextWindow2::SetAlpha(int32_t value) {
    const platform::Color c = kWhite.WithAlpha(static_cast<float>(value) / 10.0f);
    for (platform::Image* image : {textWindow.Get(), nameWindow.Get()}) {
        if (image) image->SetColor(c);
    }
}
