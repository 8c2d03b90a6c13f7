/*
 * Bind fills in the element and its height; Start then rewrites the rectangle, keeping its own x
 * values, and does nothing when rect is empty.
 */
#include "devtools/widgets/TEST.h"

#include "platform/assets/Binder.h"
#include "platform/ui/RectTransform.h"

void TEST::Bind(platform::Binder& b) {
    b.Ref("rect", rect);
    b.Value("startPosY", startPosY);
}

void TEST::Start() {
    platform::RectTransform* r = rect.Get();
    if (!r) return;
    const float px = r->Pivot().x;
    r->SetPivot({px, 1});
    r->SetAnchorMin({px, 1});
    r->SetAnchorMax({px, 1});
    r->SetAnchoredPosition({r->AnchoredPosition().x, startPosY});
}
