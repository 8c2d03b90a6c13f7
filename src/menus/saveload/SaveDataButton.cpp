/*
 * Connects the named parts of a slot button to the fields that SaveLoadCommonProc::SetupButton
 * reads when it shows a slot.
 */
#include "menus/saveload/SaveDataButton.h"

#include "platform/assets/Binder.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/Text.h"

void SaveDataButton::Bind(platform::Binder& b) {
    b.Ref("dataObj", dataObj);
    b.Ref("noDataObj", noDataObj);
    b.Ref("thumbnailImage", thumbnailImage);
    b.Ref("timeText", timeText);
}
