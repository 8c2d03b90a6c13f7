/*
 * Connects the parts of a chapter entry to the template's objects by name, all as optional
 * references, so code that fills an entry must test a part before using it.
 */
#include "menus/episodes/GameStartMenuEpisodeContent.h"

#include "platform/assets/Binder.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

void GameStartMenuEpisodeContent::Bind(platform::Binder& b) {
    b.OptionalRef("bgImage", bgImage);
    b.OptionalRef("thumbnail", thumbnail);
    b.OptionalRef("newIcon", newIcon);
    b.OptionalRef("characterName", characterName);
    b.OptionalRef("episodeName", episodeName);
    b.OptionalRef("summaryText", summaryText);
    b.OptionalRef("defaultObj", defaultObj);
    b.OptionalRef("unopenObj", unopenObj);
}
