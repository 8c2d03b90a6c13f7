#include "presentation/SelectText2.h"

#include <string>

#include "content/AssetLoader.h"
#include "content/EnvironmentData.h"
#include "content/Global.h"
#include "content/GlobalData.h"
#include "content/StoryTrace.h"
#include "content/Util.h"
#include "input/MyInput.h"
#include "motion/ImageAlphaTarget.h"
#include "platform/assets/Binder.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/SceneObject.h"
#include "platform/render/Material.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "presentation/Backlog.h"
#include "presentation/ChoiceMenuManager.h"
#include "presentation/Cursor.h"
#include "presentation/IChoiceMenuListener.h"
#include "presentation/OlderChoiceWindows.h"
#include "presentation/Sound2.h"

void SelectText2::Bind(platform::Binder& b) {
    b.OptionalRef("main", main);
    b.OptionalRef("cursor", cursor);
    b.Refs("selectWindow", selectWindow);
    b.Refs("selectText", selectText);
    b.Value("notFocused", notFocused);
    b.Value("focused", focused);
    b.Value("selectSe", selectSe);
    b.Value("decideSe", decideSe);
    b.Value("loveSe", loveSe);
    b.OptionalRef("se", se);
    b.Value("alreadyChosenColor", alreadyChosenColor);
}

void SelectText2::Awake() {
    selectWindow.resize(SlotCount);
    selectText.resize(SlotCount);
    for (size_t i = 0; i < SlotCount; ++i) {
        platform::Image* image = selectWindow[i].Get();
        if (!image) continue;
        OlderChoiceWindows::OwnMaterial(image);
        move[i].SetTarget(image->Owner());
        alpha[i].SetTarget(ImageAlphaTarget::Make(image), false);
    }
    ApplyHided();
}

IChoiceMenuListener* SelectText2::Story() const {
    if (IChoiceMenuListener* story = main.Get()) return story;
    return ChoiceMenuManager::Listener();
}

void SelectText2::ApplyHided() {
    for (size_t i = 0; i < SlotCount; ++i) {
        move[i].Cancel();
        alpha[i].Cancel();
        platform::Image* image = selectWindow[i].Get();
        if (!image) continue;
        platform::SceneObject* o = image->Owner();
        o->SetLocalPosition({static_cast<float>(HiddenX), o->LocalPosition().y, 0});
        image->SetSprite(notFocused);
        image->SetColor(clear);
        image->SetEnabled(false);
    }
}

void SelectText2::Begin() {
    choisePtr = 0;
    focusedPtr = -1;
    effectFrame = -1;
    phase = Phase::Hided;
    ApplyHided();
    if (Cursor* c = cursor.Get()) c->ChangeMode(Cursor::Mode::SelectWait);
    for (const auto& image : selectWindow) {
        if (!image) continue;
        OlderChoiceWindows::SetRatio(image.Get(), -1);
        OlderChoiceWindows::SetSubColor(image.Get(), platform::Color::White());
    }
}

void SelectText2::Text(int32_t textID, int32_t labelID) {
    AddEntry(0, 0, textID, labelID);
}

void SelectText2::Text(int32_t loveWho, int32_t loveValue, int32_t textID, int32_t labelID) {
    AddEntry(loveWho, loveValue, textID, labelID);
}

bool SelectText2::AddEntry(int32_t loveWho, int32_t loveValue, int32_t textID, int32_t labelID) {
    if (choisePtr >= SlotCount) {
        // Four slots are all the window has; an entry past them would write beyond them.
        Util::LogErr("SelectText2.Text: no slot left for text " + std::to_string(textID) +
                     "; only " + std::to_string(SlotCount) + " entries are shown");
        return false;
    }
    const auto i = static_cast<size_t>(choisePtr);
    choiceTextId[i] = textID;
    choiceLabel[i] = labelID;
    choiceLoveWho[i] = loveWho;
    choiceLoveValue[i] = loveValue;
    if (platform::Text* text = selectText[i].Get()) {
        text->SetText(AssetLoader::GetText(textID).value_or(""));
        if (OlderChoiceWindows::ColoursRead(textID)) text->SetColor(alreadyChosenColor);
    }
    if (platform::Image* image = selectWindow[i].Get()) image->SetEnabled(true);
    ++choisePtr;
    return true;
}

void SelectText2::End() {
    phase = Phase::Showing;
    selectWait = true;
    StartShowing();
    if (StoryTrace::Enabled()) StoryTrace::Write("selecttext2 show " + std::to_string(choisePtr));
}

void SelectText2::StartShowing() {
    for (int32_t i = 0; i < choisePtr; ++i) {
        const auto k = static_cast<size_t>(i);
        platform::Image* image = selectWindow[k].Get();
        if (!image) continue;
        platform::SceneObject* o = image->Owner();
        o->SetLocalPosition(
            {static_cast<float>(HiddenX), static_cast<float>(SlotY(i, choisePtr)), 0});
        move[k].StartXDelayed(0, SlotStagger * i, SlideFrames, MoveAnim2::Easing::Cubic);
        alpha[k].StartAlphaDelayed(1000, SlotStagger * i, SlideFrames);
    }
}

void SelectText2::StartHiding() {
    for (int32_t i = 0; i < choisePtr; ++i) {
        const auto k = static_cast<size_t>(i);
        if (!selectWindow[k]) continue;
        move[k].StartXDelayed(HiddenX, SlotStagger * i, SlideFrames, MoveAnim2::Easing::Cubic);
        alpha[k].StartAlphaDelayed(0, SlotStagger * i, SlideFrames);
    }
}

bool SelectText2::AllTweensEnded() const {
    for (size_t i = 0; i < SlotCount; ++i) {
        if (move[i].IsPlaying() || alpha[i].IsPlaying()) return false;
    }
    return true;
}

void SelectText2::PlaySe(const std::shared_ptr<platform::AudioClip>& clip) {
    if (platform::AudioSource* source = se.Get(); source && clip) {
        source->PlayOneShot(clip, OlderChoiceWindows::SoundVolume());
    }
}

void SelectText2::Focus(int32_t i) {
    focusedPtr = i;
    if (Cursor* c = cursor.Get()) c->Select(80 * i - 40 * choisePtr - 40);
    for (int32_t k = 0; k < choisePtr; ++k) {
        if (platform::Image* image = selectWindow[static_cast<size_t>(k)].Get()) {
            image->SetSprite(k == i ? focused : notFocused);
        }
    }
    PlaySe(selectSe);
}

void SelectText2::Decide() {
    const auto k = static_cast<size_t>(focusedPtr);
    const int32_t textID = choiceTextId[k];
    if (StoryTrace::Enabled())
        StoryTrace::Write("selecttext2 decide " + std::to_string(focusedPtr));
    if (Backlog* log = Global::instance ? Global::Backlog() : nullptr) log->DecideSelect(textID);
    phase = Phase::Decided;
    MyInput::SetAllowOverride(true);
    if (GlobalData::instance) GlobalData::SetAlreadyRead(textID);
    const int32_t who = choiceLoveWho[k];
    Cursor* c = cursor.Get();
    if (who < 1) {
        if (c) c->ChangeMode(Cursor::Mode::Decided);
        PlaySe(decideSe);
        return;
    }
    effectFrame = 0;
    if (c && who >= 0 && static_cast<size_t>(who) < c->loversColors.size()) {
        OlderChoiceWindows::SetSubColor(selectWindow[k].Get(),
                                        c->loversColors[static_cast<size_t>(who)]);
    }
    if (c) c->DecisionLove(who);
    PlaySe(loveSe);
}

void SelectText2::Update() {
    if (phase == Phase::Hided) return;
    if (effectFrame >= 0 && focusedPtr >= 0) {
        ++effectFrame;
        OlderChoiceWindows::SetRatio(selectWindow[static_cast<size_t>(focusedPtr)].Get(),
                                     static_cast<float>(effectFrame) * 2.0f / EffectFrames - 1.0f);
    }
    for (size_t i = 0; i < SlotCount; ++i) {
        move[i].Update();
        alpha[i].Update();
    }
    if (!AllTweensEnded()) return;
    switch (phase) {
        case Phase::Showing:
            phase = Phase::Showed;
            MyInput::SetAllowOverride(false);
            break;
        case Phase::Showed: {
            MyInputContext& adv = MyInput::Adv();
            if (adv.Up().Push()) {
                Focus(focusedPtr < 0 ? 0 : std::max(0, focusedPtr - 1));
            } else if (adv.Down().Push()) {
                Focus(focusedPtr < 0 ? 0 : std::min(choisePtr - 1, focusedPtr + 1));
            } else if (adv.Ok().Push() && focusedPtr >= 0) {
                Decide();
            }
            break;
        }
        case Phase::Decided:
            if (!cursor || cursor->IsHidden()) {
                phase = Phase::Hiding;
                StartHiding();
            }
            break;
        case Phase::Hiding: {
            const int32_t label =
                focusedPtr >= 0 ? choiceLabel[static_cast<size_t>(focusedPtr)] : 0;
            phase = Phase::Hided;
            ApplyHided();
            choisePtr = 0;
            effectFrame = -1;
            selectWait = false;
            if (IChoiceMenuListener* story = Story(); story && focusedPtr >= 0) {
                story->OnChoiceSelected(label);
            }
            break;
        }
        case Phase::Hided:
            break;
    }
}
