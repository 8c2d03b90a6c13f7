/*
 * Binds a row's texts, icon and two pictures by name; the row keeps no playing state, so its
 * caller must report each start and stop.
 */
#include "menus/collection/MusicMenuButton.h"

#include "platform/assets/Binder.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

void MusicMenuButton::Bind(platform::Binder& b) {
    b.Ref("numberText", numberText);
    b.Ref("titleText", titleText);
    b.Ref("playIcon", playIcon);
    b.Value("playImage", playImage);
    b.Value("stopImage", stopImage);
}

void MusicMenuButton::SelectButtonPlayIconChange(bool isPlay) {
    if (playIcon) playIcon->SetSprite(isPlay ? stopImage : playImage);
}
