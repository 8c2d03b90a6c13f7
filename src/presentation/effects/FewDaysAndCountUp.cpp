/*
 * Shows a timed caption by running several coroutines side by side over the same gradation
 * material and text components. SetTelop stores the texts and resets the count-up's interval, then
 * BifurcationType resets the visible state and starts the routines for the chosen pattern. Each
 * routine writes its next value and then yields, so the dissolve, fades and counting advance
 * together. Awake has to create the material first; until then a caption request only stores its
 * values.
 */
#include "presentation/effects/FewDaysAndCountUp.h"

#include <algorithm>

#include "content/StoryTrace.h"
#include "content/Util.h"
#include "motion/effects/EffectMaterial.h"
#include "platform/assets/Binder.h"
#include "platform/render/Material.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Text.h"

namespace {

void Trace(const std::string& line) {
    if (StoryTrace::Enabled()) StoryTrace::Write("caption " + line);
}

// Changes alpha alone and keeps the text's colour. The clamp lets the fades step slightly past 0
// or 1, and the null check lets callers pass the optional number text.
void SetAlpha(platform::Text* text, float alpha) {
    if (!text) return;
    platform::Color c = text->GetColor();
    c.a = std::clamp(alpha, 0.0f, 1.0f);
    text->SetColor(c);
}

}  // namespace

void FewDaysAndCountUp::Bind(platform::Binder& b) {
    b.OptionalRef("gradationImage", gradationImage);
    b.OptionalRef("mainTextCom", mainTextCom);
    b.OptionalRef("subTextCom", subTextCom);
    b.OptionalRef("numberTextCom", numberTextCom);
    b.Value("maxCount", maxCount);
    b.Value("fadeTime", fadeTime);
    b.Value("startFrame", startFrame);
    b.Value("countSpeedRate", countSpeedRate);
    b.Value("mainText", mainText);
    b.Value("subTitle", subTitle);
    b.Value("subTitlefadeSpeed", subTitlefadeSpeed);
    b.Value("waitFadeInTime", waitFadeInTime);
    b.Value("crumbleSpeed", crumbleSpeed);
    b.Value("blur", blur);
}

void FewDaysAndCountUp::Awake() {
    platform::Graphic* image = gradationImage.Get();
    // The number text is left out of this check because it is optional. If another part is
    // missing, material stays null and BifurcationType returns early, which is why the routines it
    // starts use main and sub unchecked.
    if (!image || !image->GetMaterial() || !mainTextCom.Get() || !subTextCom.Get()) {
        Util::LogErr(MissingPart);
        return;
    }
    // This caption's changes touch no material that others share.
    material = EffectMaterial::MakeOwn(image);
}

void FewDaysAndCountUp::SetTelop(TextPattern positonType, const std::string& text1,
                                 const std::string& text2) {
    mainText = text1;
    subTitle = text2;
    // CountUp uses this interval up as it runs, so it has to be refilled for the next count.
    countUpIntervalSeconds = startFrame;
    BifurcationType(positonType);
}

void FewDaysAndCountUp::BifurcationType(TextPattern type) {
    if (!material) return;
    material->SetFloat("_Blur", blur);
    material->SetFloat("_Range", 0);
    for (platform::Text* t : {mainTextCom.Get(), subTextCom.Get(), numberTextCom.Get()}) {
        // Undoes the transparency that an earlier fade may have left on the texts.
        if (t) t->SetColor({1, 1, 1, 1});
    }
    platform::Text* main = mainTextCom.Get();
    platform::Text* sub = subTextCom.Get();
    switch (type) {
        case TextPattern::COUNTUP:
            Trace("countup");
            StartRoutine(DissolveIn());
            // Both texts are emptied before CountUp starts, since that routine writes its own line
            // into main.
            main->SetText({});
            sub->SetText({});
            StartRoutine(CountUp());
            break;
        case TextPattern::CENTER:
            Trace("center " + mainText);
            StartRoutine(DissolveIn());
            sub->SetText({});
            main->SetText(mainText);
            StartRoutine(TextFadeOut(main, 120, 60));
            break;
        case TextPattern::CENTER_AND_BOTTOM:
            Trace("center_and_bottom " + mainText + " / " + subTitle);
            StartRoutine(DissolveIn());
            main->SetText(mainText);
            sub->SetText(subTitle);
            // Fade-in and fade-out both write the subtitle's alpha, so the fade-in should end
            // within the 120-frame hold. With the default values at 60 frames per second it needs
            // about 30 + 61 frames.
            StartRoutine(SubTitleFadeIn());
            StartRoutine(TextFadeOut(main, 120, 60));
            StartRoutine(TextFadeOut(sub, 120, 60));
            break;
        default:
            Trace("reset " + std::to_string(static_cast<int>(type)));
            break;
    }
}

// crumbleSpeed is a length in frames, so a larger value dissolves more slowly. At 120, i runs from
// 0 to 120 and _Range rises by 1/120 a frame, reaching 1 on the last pass.
platform::Routine FewDaysAndCountUp::DissolveIn() {
    const float step = 1.0f / crumbleSpeed;
    for (int i = 0; static_cast<float>(i) <= crumbleSpeed; ++i) {
        material->SetFloat("_Range", step * static_cast<float>(i));
        co_await platform::NextFrame{};
    }
    material->SetFloat("_Blur", 100);
}

platform::Routine FewDaysAndCountUp::DissolveOut() {
    // Unlike DissolveIn, this routine can be called from outside, without BifurcationType's
    // material check before it.
    if (!material) co_return;
    const float step = 1.0f / crumbleSpeed;
    float range = 1;
    for (int i = 0; static_cast<float>(i) <= crumbleSpeed; ++i) {
        material->SetFloat("_Range", range);
        range -= step;
        co_await platform::NextFrame{};
    }
}

platform::Routine FewDaysAndCountUp::CountUp() {
    platform::Text* main = mainTextCom.Get();
    platform::Text* number = numberTextCom.Get();
    main->SetText(CountUpText);
    if (number) number->SetText("0");
    int i = 0;
    // With no numbers between the fade's start and the last one there is nothing to fade.
    const float fadeStep = maxCount > fadeTime ? 1.0f / static_cast<float>(maxCount - fadeTime) : 0;
    float alpha = 1;
    for (;;) {
        // The wait shrinks before it is used: from 1 with a rate of 0.1 the waits are about 0.9,
        // 0.8, 0.7 seconds and so on. Once the interval is used up, the count moves one number per
        // frame.
        if (countUpIntervalSeconds > 0) {
            countUpIntervalSeconds -= countSpeedRate;
            co_await platform::Seconds{countUpIntervalSeconds};
        } else {
            co_await platform::NextFrame{};
        }
        // With maxCount 100 and fadeTime 50 the step is 1/50, so alpha starts to drop at 51 and
        // reaches about 0 at 100.
        if (i > fadeTime) {
            alpha -= fadeStep;
            SetAlpha(main, alpha);
            SetAlpha(number, alpha);
        }
        if (number) number->SetText(std::to_string(i));
        ++i;
        if (i > maxCount) {
            main->SetText({});
            if (number) number->SetText({});
            Trace("countup end");
            co_return;
        }
    }
}

// Holds the text for waitFrame frames, then fades it over fadeFrame + 1 passes; with 60, pass 30
// gives alpha 0.5. It needs a non-null text and a fadeFrame above 0, which is a divisor.
platform::Routine FewDaysAndCountUp::TextFadeOut(platform::Text* text, int waitFrame,
                                                 int fadeFrame) {
    co_await platform::Frames{waitFrame};
    for (int i = 0; i <= fadeFrame; ++i) {
        text->SetColor({1, 1, 1, 1 - static_cast<float>(i) / static_cast<float>(fadeFrame)});
        co_await platform::NextFrame{};
    }
    text->SetText({});
}

platform::Routine FewDaysAndCountUp::SubTitleFadeIn() {
    platform::Text* sub = subTextCom.Get();
    float alpha = 0;
    // Hides the subtitle during the wait, as BifurcationType has just made it opaque.
    SetAlpha(sub, alpha);
    co_await platform::Seconds{waitFadeInTime};
    const float step = 1.0f / subTitlefadeSpeed;
    for (int i = 0; static_cast<float>(i) <= subTitlefadeSpeed; ++i) {
        alpha += step;
        SetAlpha(sub, alpha);
        co_await platform::NextFrame{};
    }
}

platform::Routine FewDaysAndCountUp::SubTitleFadeOut() {
    platform::Text* sub = subTextCom.Get();
    if (!sub) co_return;
    // Starting from the present alpha avoids a jump when the subtitle is only partly visible. From
    // 0.5 it is gone halfway through, and the clamp holds it at 0 for the remaining passes.
    float alpha = sub->GetColor().a;
    const float step = 1.0f / subTitlefadeSpeed;
    for (int i = 0; static_cast<float>(i) <= subTitlefadeSpeed; ++i) {
        alpha -= step;
        SetAlpha(sub, alpha);
        co_await platform::NextFrame{};
    }
}
