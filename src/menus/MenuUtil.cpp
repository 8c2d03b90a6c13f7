/*
 * Stateless helpers for menus, which skip missing controls and objects and clear the selection
 * flag once it is used.
 */
#include "menus/MenuUtil.h"

#include <cstdio>

#include "platform/core/SceneObject.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Selectable.h"

std::string MenuUtil::Number(int index) {
    // A sign, ten digits and the terminator need 12 characters. Index 999 gives "1000".
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%03d", index + 1);
    return buffer;
}

void MenuUtil::SetAlpha(platform::Selectable* button, float alpha) {
    if (!button) return;
    if (auto* group = button->Owner()->GetComponent<platform::CanvasGroup>())
        group->SetAlpha(alpha);
}

void MenuUtil::Show(platform::SceneObject* object, bool active) {
    if (object) object->SetActive(active);
}

MenuSe MenuUtil::SelectionSe(bool& externalSelection) {
    if (!externalSelection) return MenuSe::Input;
    externalSelection = false;
    return MenuSe::None;
}
