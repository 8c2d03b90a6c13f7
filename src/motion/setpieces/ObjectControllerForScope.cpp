/*
 * Switches on one of three bound scope objects, chosen by name through EffectScopeObjectExt.
 */
#include "motion/setpieces/ObjectControllerForScope.h"

#include "motion/setpieces/EffectScopeObjectExt.h"
#include "platform/assets/Binder.h"
#include "platform/core/SceneObject.h"

void ObjectControllerForScope::Bind(platform::Binder& b) {
    b.OptionalRef("scopeOpen", scopeOpen);
    b.OptionalRef("scopeClose", scopeClose);
    b.OptionalRef("vibeImageLoop", vibeImageLoop);
}

void ObjectControllerForScope::SetScopeObject(std::string_view name) {
    // Stays null for an unknown name and for a known one whose object was not bound, so both end
    // without effect.
    platform::SceneObject* target = nullptr;
    switch (EffectScopeObjectExt::GetScopeObjectType(name)) {
        case ScopeObject::ScopeOpen:
            target = scopeOpen;
            break;
        case ScopeObject::ScopeClose:
            target = scopeClose;
            break;
        case ScopeObject::VibeImageLoop:
            target = vibeImageLoop;
            break;
        case ScopeObject::None:
            break;
    }
    // Asking for "ScopeClose" after "ScopeOpen" leaves both objects active.
    if (target) target->SetActive(true);
}
