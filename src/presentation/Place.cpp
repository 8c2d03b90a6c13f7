/*
 * Runs a two-line caption on two independent fades. Awake records where the lines stand and ties a
 * fade to each text, ShowPlace fills in the texts and starts both fades, and Update advances them
 * and turns the finished fade in into a fade out. Without both texts bound, all three do nothing.
 */
#include "presentation/Place.h"

#include <optional>
#include <string>

#include "content/AssetLoader.h"
#include "motion/TextAlphaTarget.h"
#include "platform/assets/Binder.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

void Place::Bind(platform::Binder& b) {
    b.Ref("text1", text1);
    b.Ref("text2", text2);
}

void Place::Awake() {
    if (!text1 || !text2) return;
    // The caption wakes before its lines: have their rectangles placed first.
    for (platform::Text* t : {text1, text2}) {
        if (platform::RectTransform* rt = platform::RectTransform::Of(t->Owner())) rt->Refresh();
    }
    // The shift is taken once from the authored place and kept, so repeated captions do not drift
    // further left.
    startPos1 = text1->Owner()->LocalPosition();
    startPos1.x -= StartOffsetX;
    startPos2 = text2->Owner()->LocalPosition();
    startPos2.x -= StartOffsetX;
    alpha1.SetTarget(TextAlphaTarget::Make(text1), true);
    alpha2.SetTarget(TextAlphaTarget::Make(text2), true);
}

void Place::ShowPlace(int32_t textID_1, int32_t textID_2) {
    if (!text1 || !text2) return;
    text1->SetText(AssetLoader::GetText(textID_1).value_or(std::string()));
    text2->SetText(AssetLoader::GetText(textID_2).value_or(std::string()));
    text1->Owner()->SetLocalPosition(startPos1);
    text2->Owner()->SetLocalPosition(startPos2);
    text1->SetColor({1, 1, 1, 0});
    text2->SetColor({1, 1, 1, 0});
    alpha1.StartAlpha(1000, FadeFrames);
    alpha2.StartAlphaDelayed(1000, SecondLineDelay, FadeFrames);
}

void Place::Update() {
    if (!text1 || !text2) return;
    alpha1.Update();
    alpha2.Update();
    // After the fade in the text is visible, so the fade out starts; after the fade out its alpha
    // is 0, so nothing restarts.
    if (alpha2.IsEnded() && text2->GetColor().a > 0) {
        alpha1.StartAlphaDelayed(0, StayFrames, FadeFrames);
        alpha2.StartAlphaDelayed(0, StayFrames, FadeFrames);
    }
}
